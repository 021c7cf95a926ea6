// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/ui/UiTypes.h"

#include "engine/core/Reflect.h"
#include "engine/ui/LandscapeRect.h"
#include "engine/ui/ScreenRegion.h"

namespace engine::ui {

void RegisterUiTypes() {
    SKY_COMPONENT(OffScreenIndicator);
    SKY_COMPONENT(OffScreenIndicatorRenderer);
    SKY_COMPONENT(PointerEvents);
    SKY_ENUM(TextAnchor);
    SKY_ENUM(FillMethod);
    SKY_ENUM(ImageShape);
    SKY_COMPONENT(RectTransform);
    SKY_ENUM(ScreenMatchMode);
    SKY_COMPONENT(Canvas);
    SKY_COMPONENT(Text);
    SKY_COMPONENT(Image);
    SKY_COMPONENT(Slider);
    SKY_COMPONENT(Button);
    SKY_ENUM(ScreenRegionKind);
    SKY_RECORD(ScreenRegionSizes);
    SKY_COMPONENT(ScreenRegion);
    SKY_COMPONENT(LandscapeRect);
}

} // namespace engine::ui
