#include "engine/content/AssetKinds.h"

#include "engine/anim/Animation.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Widgets.h"

namespace engine::content {

AssetKinds& AssetKinds::Get() {
    static AssetKinds kinds;
    return kinds;
}

const AssetKind* AssetKinds::Find(std::string_view kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? nullptr : &it->second;
}

std::string AssetKinds::Names() const {
    std::string out;
    for (const auto& [name, k] : kinds_) out += (out.empty() ? "" : ", ") + name;
    return out;
}

} // namespace engine::content

// The engine's own asset kinds. A sky material is its zenith `color` over its horizon `secondColor`.
namespace engine {
SKY_REGISTER_RECORD(Material) {
    r.Field("color", &Material::color);
    r.Field("secondColor", &Material::secondColor);
    r.Field("unlit", &Material::unlit);
}
SKY_REGISTER_ASSET_KIND(Material);

// Tracks, keys and events are registered records of the animation library.
SKY_REGISTER_RECORD(AnimationClip) {
    r.Field("length", &AnimationClip::length);
    r.Field("wrapMode", &AnimationClip::wrapMode);
    r.Field("tracks", &AnimationClip::tracks);
    r.Field("events", &AnimationClip::events);
}
SKY_REGISTER_ASSET_KIND(AnimationClip);
} // namespace engine

namespace engine::ui {
SKY_REGISTER_RECORD(Sprite) {
    r.Field("shape", &Sprite::shape);
    r.Field("color", &Sprite::color);
    r.Field("glyph", &Sprite::glyph);
    r.Field("pixelSize", &Sprite::pixelSize);
}
SKY_REGISTER_ASSET_KIND(Sprite);
} // namespace engine::ui
