/*
 * Runs the road arrows for as long as this object is enabled. Enabling gathers the arrows in the
 * world, starts each one and shows its children; disabling goes through that same list to stop and
 * hide them.
 */
#include "game/tutorial/RoadArrowLesson.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/roads/ArrowPathController.h"

SKY_REGISTER_COMPONENT(RoadArrowLesson) {}

void RoadArrowLesson::OnEnable() {
    arrows.clear();
    for (ArrowPathController* arrow : gameObject().world().FindObjectsOfType<ArrowPathController>(true)) {
        arrow->EnableAnim();
        for (engine::Transform* child : arrow->transform().children()) child->gameObject().SetActive(true);
        arrows.emplace_back(arrow);
    }
}

void RoadArrowLesson::OnDisable() {
    // All children end up hidden, whatever their state was before the lesson: that state is not
    // recorded.
    for (const engine::Ref<ArrowPathController>& ref : arrows) {
        ArrowPathController* arrow = ref.Get();
        if (!arrow) continue; // the level went first
        arrow->DisableAnim();
        // What the animation showed goes with it.
        for (engine::Transform* child : arrow->transform().children()) child->gameObject().SetActive(false);
    }
    arrows.clear();
}
