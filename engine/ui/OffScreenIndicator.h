#pragma once
// Off-screen indicators: an arrow at the edge of the screen for every enabled indicator whose object
// is out of the main camera's view, on the line from the screen's middle toward it. A switched-off
// indicator (or one on an inactive object) is not pointed at. The renderer sits on a full-screen
// rectangle of a canvas and draws the arrows as its own child labels, made once and reused.
// The arrows stay wholly inside the free area that the four margins leave, so that the screen's
// fixed pieces at its edges (bars, buttons, columns) are never drawn over.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class OffScreenIndicator : public Component {
public:
    Color color{1, 0.82f, 0.24f, 1};
    Color warningColor{1, 0.27f, 0.22f, 1};
    bool warning = false;    // drawn in the warning colour and larger
    bool emphasized = false; // drawn larger still, before every other arrow
    float height = 2;        // world units above the object's origin

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<OffScreenIndicator*>& Enabled(); // in the order they were switched on
};

class OffScreenIndicatorRenderer : public Component {
public:
    // Canvas units between each edge of the screen and the free area the arrows stay inside.
    float margin = 40;       // right edge
    float leftMargin = 40;   // left edge
    float topMargin = 210;   // top edge (the head-up bar lives there)
    float bottomMargin = 40; // bottom edge
    float size = 54;         // the arrow's glyph size, canvas units; warnings are a third larger
    // At most this many arrows show (0: no limit), nearest first; arrows closer together than
    // `clusterSpan` glyph sizes are one arrow carrying how many it stands for.
    int maxArrows = 5;
    float clusterSpan = 1.2f;

    // One arrow drawn this frame: where it stands (canvas units) and the way it points from the free
    // area's middle, as a player reads it.
    struct Shown {
        OffScreenIndicator* indicator = nullptr;
        vec2 at{0, 0};
        vec2 direction{0, 0}; // unit length, canvas axes (y up)
        int count = 1;        // the indicators this arrow stands for
    };

    void OnLateUpdate() override;
    int shownCount() const { return shown_; }
    const std::vector<Shown>& shown() const { return shownList_; }

private:
    struct Candidate {
        OffScreenIndicator* indicator;
        vec2 way;  // from the free area's middle toward the object, canvas units
        float far; // how far that is; points behind the camera count as farthest
        int rank;  // emphasized 0, warning 1, others 2
    };
    void Collect(const Camera& camera, const Canvas& canvas, vec2 lo, vec2 hi);
    Text* Arrow(size_t i);
    std::vector<Candidate> candidates_;
    std::vector<int> counts_;
    std::vector<Ref<GameObject>> arrows_;
    std::vector<Shown> shownList_;
    int shown_ = 0;
};

} // namespace engine::ui
