#include "game/hud/WorldWidgets.h"

#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/WorldAnchor.h"
#include "engine/ui/Widgets.h"
#include "game/canvas/MainCanvas.h"

engine::GameObject* CreateWorldWidget(const engine::TemplateRef& tmpl, bool shown) {
    if (!tmpl) return nullptr;
    engine::Transform* panel = nullptr;
    if (MainCanvas* canvas = MainCanvas::instance.Get()) panel = canvas->healthPanel.Get();
    engine::GameObject* widget = engine::Instantiate(*tmpl.ptr, panel);
    if (!widget) return nullptr;
    widget->transform().SetAsFirstSibling();
    widget->SetActive(shown);
    return widget;
}

namespace {
// The main camera, looked up once a frame however many widgets follow their owners.
engine::Camera* FrameCamera() {
    // Kept for the whole run on purpose: a handle destroyed at exit would outlive the handle pool.
    static auto* camera = new engine::Ref<engine::Camera>();
    static int64_t frame = -1;
    static const engine::World* world = nullptr;
    engine::World& current = engine::World::Current();
    bool gone = camera->Raw() && !*camera;  // the camera found earlier was destroyed
    if (gone || frame != current.clock().frameCount || world != &current) {
        frame = current.clock().frameCount;
        world = &current;
        *camera = engine::Camera::main();
    }
    return camera->Get();
}
}  // namespace

void PlaceWorldWidget(engine::GameObject* widget, engine::vec3 worldPoint) {
    if (!widget) return;
    engine::Camera* camera = FrameCamera();
    if (!camera) return;
    if (auto* rect = widget->GetComponent<engine::ui::RectTransform>()) engine::ui::PlaceAtWorldPoint(*rect, *camera, worldPoint);
}
