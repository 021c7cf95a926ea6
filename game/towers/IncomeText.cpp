#include "game/towers/IncomeText.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/NumberText.h"
#include "engine/ui/WorldAnchor.h"

void IncomeText::Initlize(float Reward) {
    if (meshProUGUI) {
        // Appended (not `"+" + ...`: GCC 12 warns falsely, -Wrestrict, inside libstdc++'s operator+
        // when a release build inlines it).
        std::string text = "+";
        text += engine::platform::IntegerText(static_cast<int64_t>(std::trunc(Reward)));
        meshProUGUI->SetText(text);
    }
    engine::Destroy(&gameObject(), 2);
}

void IncomeText::FloatFrom(engine::vec3 worldPoint) {
    from_ = worldPoint;
    floating_ = true;
    risen_ = 0;
}

void IncomeText::OnLateUpdate() {
    if (!floating_) return;
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect || !engine::ui::PlaceAtWorldPoint(*rect, from_)) return;
    // The label is put back at its starting point each frame, so the whole rise so far is added,
    // not this frame's share: 40 units after one second at the default speed.
    risen_ += riseSpeed * engine::time::Delta();
    rect->SetCanvasPosition(rect->PivotPoint() + engine::vec2(0, risen_));
}

SKY_REGISTER_COMPONENT(IncomeText) {
    r.Field("meshProUGUI", &IncomeText::meshProUGUI);
    r.Field("riseSpeed", &IncomeText::riseSpeed);
}
