#pragma once
// The winning panel's progress bar: it starts from the saved fraction, fills by what the level added
// and saves the new fraction; a full bar starts over from empty.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class FillabeImageController : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _back;
    engine::Ref<engine::ui::Image> _fore; // drawn filled to the shown fraction
    engine::Ref<engine::ui::Text> _foreText;
    engine::Ref<engine::GameObject> collection;
    float fillValue = 0;                          // the target fraction
    engine::Ref<engine::Animation> _animation;    // played when shown
    engine::Ref<engine::Animation> _Winanimation; // played when finished
    std::vector<engine::ui::Sprite*> sprites;
    bool canstart = false; // the fill is running
    float curr = 0;        // the shown fraction
    float rate = 0.1f;     // fractions per second

    // Fills from the saved fraction by `value`; a target past full stops at full.
    void FillObject(float value);
    void TurnOff(); // saves the shown fraction (a full bar as empty)
    bool Full() const { return curr == 1; }

    void OnUpdate() override;

private:
    engine::Routine Starting();
    engine::Routine Finishing();
    void Show();
};

// "40%" for 0.4: the fraction in whole percent, rounded.
std::string PercentText(float fraction);
