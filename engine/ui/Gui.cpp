#include "engine/ui/Gui.h"

#include "engine/core/World.h"

namespace engine::gui {

namespace {
struct FrameLabels {
    int64_t frame = -1;
    std::vector<Label> labels;
};
FrameLabels& Current() {
    static FrameLabels current;
    return current;
}
}  // namespace

void DrawLabel(Label label) {
    FrameLabels& c = Current();
    int64_t frame = World::HasCurrent() ? World::Current().clock().frameCount : 0;
    if (c.frame != frame) {
        c.labels.clear();
        c.frame = frame;
    }
    c.labels.push_back(std::move(label));
}

const std::vector<Label>& LabelsOf(int64_t frame) {
    static const std::vector<Label> kNone;
    const FrameLabels& c = Current();
    return c.frame == frame ? c.labels : kNone;
}

}  // namespace engine::gui
