// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/content/ContentTypes.h"

#include "engine/content/AssetKinds.h"

namespace engine {
// Static: a list line declares the registering function in the namespace around it.
static void RegisterEngineAssetKinds() {
    SKY_RECORD(Material);
    SKY_ASSET_KIND(Material);
    SKY_RECORD(AnimationClip);
    SKY_ASSET_KIND(AnimationClip);
}
} // namespace engine

namespace engine::ui {
// Static: a list line declares the registering function in the namespace around it.
static void RegisterUiAssetKinds() {
    SKY_RECORD(Sprite);
    SKY_ASSET_KIND(Sprite);
}
} // namespace engine::ui

namespace engine::content {

void RegisterContentTypes() {
    ::engine::RegisterEngineAssetKinds();
    ::engine::ui::RegisterUiAssetKinds();
}

} // namespace engine::content
