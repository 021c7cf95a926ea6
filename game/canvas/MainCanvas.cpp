#include "game/canvas/MainCanvas.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/save/SaveManager.h"

using namespace engine;

Ref<MainCanvas> MainCanvas::instance;

namespace {
// Lets a canvas leave out panels it does not use: an empty reference is skipped.
void Show(const Ref<GameObject>& panel, bool visible) {
    if (panel) panel->SetActive(visible);
}
} // namespace

void MainCanvas::OnCreate() {
    instance = this;
}

void MainCanvas::OnStart() {
    StartRoutine(Starting());
}

Routine MainCanvas::Starting() {
    // Copied before the panels are chosen, because both the selection below and the dollar sign in
    // BalanceText depend on it. Without a game manager the authored currency stays.
    if (GameManager::instance) currencyType = GameManager::instance->currencyType;
    // Only the selected currency's panel shows; its label and animation carry the balance. With no
    // panel for the selected currency, the configured label and animation stay in use.
    const size_t selected = static_cast<size_t>(currencyType);
    // The list position is the currency's enum value, so reordering the panels or the enum would
    // show the wrong one. Empty entries keep their place and are skipped.
    for (size_t i = 0; i < currencyPanels.size(); ++i) {
        GameObject* panel = currencyPanels[i].Get();
        if (!panel) continue;
        panel->SetActive(i == selected);
        if (i != selected) continue;
        if (auto* label = panel->GetComponentInChildren<ui::Text>(true)) currencyText = label;
        if (auto* animation = panel->GetComponentInChildren<Animation>(true)) currencyAnimation = animation;
    }
    // The balance is only known once the save file has been read.
    co_await WaitUntil{[] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};
    if (currencyText) currencyText->SetText(BalanceText());
    // Records the loaded balance as the baseline, so a saved balance does not pop up as a gain on
    // the first update.
    shownBalance_ = GameManager::instance ? GameManager::instance->Currency() : 0.0f;
    balanceShown_ = true;
}

void MainCanvas::PanelsVisibility(GameManager::PlayingState playerState) {
    switch (playerState) {
    case GameManager::PlayingState::Losing:
        Show(losingPanel, true);
        Show(winningPanel, false);
        // The battle interface is hidden here and not shown again by any state; it returns with
        // the fresh canvas of the next scene.
        for (const Ref<GameObject>& panel : battleHud) Show(panel, false);
        break;
    case GameManager::PlayingState::Winning:
        Show(winningPanel, true);
        Show(losingPanel, false);
        for (const Ref<GameObject>& panel : battleHud) Show(panel, false);
        break;
    case GameManager::PlayingState::Playing:
        // Leaves the winning and losing panels as they are.
        Show(prestartPanel, false);
        break;
    default:
        break;
    }
}

void MainCanvas::UpdateCurrencyText() {
    if (currencyAnimation) currencyAnimation->Play();
    if (currencyText) currencyText->SetText(BalanceText());
    const float balance = GameManager::instance ? GameManager::instance->Currency() : 0.0f;
    // Only a rise after the first shown balance pops up: going from 100 to 220 gives 120, while
    // spending or an unchanged balance gives nothing. An update that comes before the save has
    // loaded just sets the baseline.
    if (balanceShown_ && balance > shownBalance_) PopUpGain(balance - shownBalance_);
    // Moved on falls too, so after spending from 220 to 50, earning 30 pops up as 30.
    shownBalance_ = balance;
    balanceShown_ = true;
}

// "+120" beside the balance; the pop-up takes itself away.
void MainCanvas::PopUpGain(float gain) {
    // Both the template and its parent are needed; a canvas without either simply shows no
    // pop-ups.
    if (!plusPopup || !plusPopupPanel) return;
    GameObject* o = Instantiate(*plusPopup.ptr, plusPopupPanel.Get());
    auto* label = o ? o->GetComponentInChildren<ui::Text>(true) : nullptr;
    if (!label) return;
    // Rounded the same way as the balance, so a large gain is shortened like the total beside it.
    std::string amount = VariablesExtensions::Rounding(gain);
    label->SetText(currencyType == VariablesExtensions::CurrencyType::Cash ? "+$" + amount : "+" + amount);
}

std::string MainCanvas::BalanceText() const {
    // Reads the live balance instead of shownBalance_, so the text is right even before the
    // baseline is updated. Without a game manager it shows zero.
    float balance = GameManager::instance ? GameManager::instance->Currency() : 0.0f;
    std::string text = VariablesExtensions::Rounding(balance);
    return currencyType == VariablesExtensions::CurrencyType::Cash ? "$" + text : text;
}

void MainCanvas::DisableCurrencyPanels() {
    for (const Ref<GameObject>& panel : currencyPanels) Show(panel, false);
}

void MainCanvas::RestartLevel() {
    if (GameManager::instance) GameManager::instance->RestartFunction();
}

void MainCanvas::RetryLevel() {
    if (!GameManager::instance) return;
    GameManager::instance->RetryFunction();
}

SKY_REGISTER_RECORD(CanvasTypeVariables) {
    r.Field("canvasTypeName", &CanvasTypeVariables::canvasTypeName);
    r.Field("mainPanel", &CanvasTypeVariables::mainPanel);
    r.Field("prestartPanel", &CanvasTypeVariables::prestartPanel);
    r.Field("playingPanel", &CanvasTypeVariables::playingPanel);
}

// The shown balance and its flag are left out because they are running state, rebuilt by Starting
// on each new canvas.
SKY_REGISTER_COMPONENT(MainCanvas) {
    r.Field("canvasTypeVariables", &MainCanvas::canvasTypeVariables);
    r.Field("currencyType", &MainCanvas::currencyType);
    r.Field("prestartPanel", &MainCanvas::prestartPanel);
    r.Field("playingPanel", &MainCanvas::playingPanel);
    r.Field("losingPanel", &MainCanvas::losingPanel);
    r.Field("winningPanel", &MainCanvas::winningPanel);
    r.Field("statsPanel", &MainCanvas::statsPanel);
    r.Field("currencyPanels", &MainCanvas::currencyPanels);
    r.Field("currencyText", &MainCanvas::currencyText);
    r.Field("currencyAnimation", &MainCanvas::currencyAnimation);
    r.Field("healthPanel", &MainCanvas::healthPanel);
    r.Field("RadialBarsPanel", &MainCanvas::RadialBarsPanel);
    r.Field("redFlash", &MainCanvas::redFlash);
    r.Field("indicatorRenderer", &MainCanvas::indicatorRenderer);
    r.Field("fillabeImageController", &MainCanvas::fillabeImageController);
    r.Field("battleHud", &MainCanvas::battleHud);
    r.Field("plusPopup", &MainCanvas::plusPopup);
    r.Field("plusPopupPanel", &MainCanvas::plusPopupPanel);
    // These names are what authored events call, so renaming one breaks the events bound to it.
    r.Action("UpdateCurrencyText", &MainCanvas::UpdateCurrencyText);
    r.Action("DisableCurrencyPanels", &MainCanvas::DisableCurrencyPanels);
    r.Action("RestartLevel", &MainCanvas::RestartLevel);
    r.Action("RetryLevel", &MainCanvas::RetryLevel);
}
