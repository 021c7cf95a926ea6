/*
 * Once the save is loaded, gives each level indicator its picture and writes the level label;
 * separately, moves a bar with the airship on every update. An indicator's level comes from the
 * text of its child label. Each colouring stores a copy of those texts, and the update compares
 * the copy with the live labels to notice relabelling. The bar does not wait for the save: it
 * needs only the slider and the airship hook.
 */
#include "game/canvas/MainCanvasGroupLevel.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/platform/NumberText.h"
#include "game/save/SaveManager.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {
// Yields a number only if the whole text, less outer spaces and tabs, is one int32_t: " +12 "
// gives 12, while "", "12a" and an overflowing number give nullopt.
std::optional<int32_t> WholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "12a" would pass as 12 without
    // the check on end.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
} // namespace

void MainCanvasGroupLevel::OnStart() {
    StartRoutine(Starting());
}

Routine MainCanvasGroupLevel::Starting() {
    co_await WaitUntil{[] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};
    int32_t levelNo = GameManager::instance ? GameManager::instance->levelNo : 1;
    ColourIndicators(levelNo);
    if (levelText) levelText->SetText("Lv " + platform::IntegerText(levelNo));
    // Set last, so that OnUpdate cannot colour by a level number read before the save is loaded.
    coloured_ = true;
}

std::vector<std::string> MainCanvasGroupLevel::Labels() const {
    std::vector<std::string> labels;
    labels.reserve(levelIndicator.size());
    for (const Ref<GameObject>& indicator : levelIndicator) {
        auto* label = indicator ? indicator->GetComponentInChildren<ui::Text>(true) : nullptr;
        // A missing label still takes a slot, which keeps the list in step with levelIndicator.
        labels.push_back(label ? label->text : std::string());
    }
    return labels;
}

void MainCanvasGroupLevel::ColourIndicators(int32_t levelNo) {
    // Copied before any indicator is skipped, so one without a number does not cause a new
    // colouring on every update.
    colouredLabels_ = Labels();
    for (const Ref<GameObject>& indicator : levelIndicator) {
        if (!indicator) continue;
        auto* label = indicator->GetComponentInChildren<ui::Text>(true);
        std::optional<int32_t> number = label ? WholeNumber(label->text) : std::nullopt;
        if (!number) continue;
        // With levelNo 7, label 6 picks picture 0, label 7 picks 1 and label 8 picks 2.
        size_t which = *number < levelNo ? 0 : *number == levelNo ? 1 : 2;
        auto* image = indicator->GetComponent<ui::Image>();
        if (image && which < levelImages.size()) image->sprite = levelImages[which];
    }
}

// The bar runs over the battlefield the airship is kept over, from its near end to its far end,
// whatever the level's length; without one it keeps its configured range.
void MainCanvasGroupLevel::OnUpdate() {
    if (coloured_ && !levelIndicator.empty() && Labels() != colouredLabels_)
        ColourIndicators(GameManager::instance ? GameManager::instance->levelNo : 1);
    if (!levelBar || !GameHooks::airship) return;
    Transform* airship = GameHooks::airship();
    if (!airship) return;
    float nearZ = 0, farZ = 0;
    // An empty or reversed range is ignored and the slider keeps the one it has.
    if (GameHooks::battlefieldDepth && GameHooks::battlefieldDepth(nearZ, farZ) && farZ > nearZ) {
        levelBar->minValue = nearZ;
        levelBar->maxValue = farZ;
    }
    levelBar->value(airship->position().z);
}

SKY_REGISTER_COMPONENT(MainCanvasGroupLevel) {
    r.Field("levelImages", &MainCanvasGroupLevel::levelImages);
    r.Field("levelIndicator", &MainCanvasGroupLevel::levelIndicator);
    r.Field("levelText", &MainCanvasGroupLevel::levelText);
    r.Field("levelBar", &MainCanvasGroupLevel::levelBar);
    r.Field("scoreText", &MainCanvasGroupLevel::scoreText);
    r.Field("scoreAnimation", &MainCanvasGroupLevel::scoreAnimation);
}
