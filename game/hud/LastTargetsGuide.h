#pragma once
// Guidance to the end of a level: once few targets remain (`fewCount` or fewer, or `fewShare` of
// the level's targets or fewer), every one still standing is marked over its place when in view and
// pointed at from the screen's edge when not (a unit hit before included), the one nearest the
// airship the largest of them, and the label says how many are left ("2 left"). The same guidance
// comes whenever nothing standing is pointed at any more, so that the way on is never lost; and
// while no target at all is in view (a player who wandered off), the nearest one's arrow is the
// largest, pointing the way back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/Widgets.h"

class LastTargetsGuide : public engine::Component {
public:
    int32_t fewCount = 3;
    float fewShare = 0.15f;
    engine::Ref<engine::ui::Text> leftText;    // "N left"
    engine::Ref<engine::GameObject> leftPanel; // shown with the count (the label's own object when none)
    engine::Color markColor{1, 0.82f, 0.24f, 1};
    float markSize = 44;    // canvas units; the nearest target's mark is half as large again
    float markHeight = 4.5; // world units above the target

    // Whether the guidance shows this frame.
    bool guiding() const { return guiding_; }

    void OnLateUpdate() override;

private:
    engine::ui::Text* Mark(size_t i);
    void Stop();
    void Emphasize(engine::ui::OffScreenIndicator* nearest);
    engine::ui::OffScreenIndicator* Nearest(bool enableAll) const;
    bool AnyInView() const;
    engine::GameObject* Panel() const;
    std::vector<engine::Ref<engine::GameObject>> marks_;
    engine::Ref<engine::ui::OffScreenIndicator> emphasized_;
    bool guiding_ = false;
    size_t shownLeft_ = 0; // the count the label says
    float bob_ = 0;
};
