#pragma once
// A world with the input and interface services and one screen canvas at the reference size
// (720 x 1280 window, one canvas unit per pixel), and a short way to add widgets to it.

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace test {

struct UiScene {
    engine::World world;
    engine::input::InputSystem input{world};
    engine::ui::UiSystem ui{world};
    engine::GameObject* canvasObject = world.CreateObject("Canvas");
    engine::ui::Canvas* canvas = canvasObject->AddComponent<engine::ui::Canvas>();

    UiScene() {
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        input.EnableTouch();
    }

    // A widget anchored at the middle of its parent: its centre at `centre` from the parent's
    // centre, `size` canvas units.
    engine::ui::RectTransform* Widget(const std::string& name, engine::vec2 centre, engine::vec2 size,
                                      engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = o->AddComponent<engine::ui::RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return rt;
    }
    template <class T> T* With(engine::ui::RectTransform* rt) { return rt->gameObject().AddComponent<T>(); }
    // Window pixels of a canvas point relative to the screen centre (one unit per pixel here).
    static engine::vec2 Px(float x, float y) { return {360 + x, 640 + y}; }
    void Frame() { world.RunFrame(1.0f / 60); }
};

} // namespace test
