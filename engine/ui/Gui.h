#pragma once
// Immediate-mode drawing: what components' OnDrawGui passes ask to be shown over everything else in
// this frame (developer overlays). Each frame's passes start a fresh list; the renderer draws the
// list of the frame it presents. Rectangles are in screen pixels, origin bottom-left.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

namespace engine::gui {

struct Label {
    vec2 rectMin{0, 0};
    vec2 rectSize{0, 0};
    std::string text;
    int fontSize = 14;
    Color color = Color::White();
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
};

// Adds a label to this frame's list (the frame count tells one frame's passes from the next).
void DrawLabel(Label label);
// The labels drawn in frame `frame`; empty when nothing was drawn in that frame.
const std::vector<Label>& LabelsOf(int64_t frame);

}  // namespace engine::gui
