#pragma once
// The head-up interface of a level: switches the pre-start, winning and losing panels as the
// playing state changes, shows the cash balance in the selected currency's panel, offers the
// restart, and holds the containers other parts put their world-anchored widgets into.
// A new canvas comes with every scene; the last one created is the instance. The end panels put
// the battle's own interface away.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Widgets.h"
#include "game/state/GameManager.h"
#include "game/state/VariablesExtensions.h"

// A designer's note of one canvas layout; nothing reads it.
struct CanvasTypeVariables {
    std::string canvasTypeName;
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> prestartPanel;
    engine::Ref<engine::GameObject> playingPanel;
};

class MainCanvas : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<MainCanvas> instance;
    std::vector<CanvasTypeVariables> canvasTypeVariables;
    VariablesExtensions::CurrencyType currencyType = VariablesExtensions::CurrencyType::Cash;
    engine::Ref<engine::GameObject> prestartPanel;
    engine::Ref<engine::GameObject> playingPanel;
    engine::Ref<engine::GameObject> losingPanel;
    engine::Ref<engine::GameObject> winningPanel;
    engine::Ref<engine::GameObject> statsPanel;
    std::vector<engine::Ref<engine::GameObject>> currencyPanels; // one per CurrencyType, in value order
    engine::Ref<engine::ui::Text> currencyText;
    engine::Ref<engine::Animation> currencyAnimation;
    engine::Ref<engine::Transform> healthPanel;             // parent of health bars, line markers, pop-ups
    engine::Ref<engine::Transform> RadialBarsPanel;         // parent of the wave countdown's radial bar
    engine::Ref<engine::Animation> redFlash;                // an enemy reached the end of its road
    engine::Ref<engine::GameObject> indicatorRenderer;      // off-screen indicators; not driven by code
    engine::Ref<engine::GameObject> fillabeImageController; // the end-of-level image; not driven by code
    // The battle's own interface (stick, progress, hearts, bomb button, the bars over the
    // battlefield): put away when the winning or losing panel comes up, so the end panel stands
    // alone and a hand still on the stick lets go of it.
    std::vector<engine::Ref<engine::GameObject>> battleHud;
    // Every rise of the balance pops up "+amount" out of the balance for a moment: an instance of
    // `plusPopup` (a short-lived plus pop-up, gone by itself) under `plusPopupPanel`, its label
    // reading the gain.
    engine::TemplateRef plusPopup;
    engine::Ref<engine::Transform> plusPopupPanel;

    // --- Operations -------------------------------------------------------------------------------
    void PanelsVisibility(GameManager::PlayingState playerState);
    void UpdateCurrencyText(); // plays the balance animation, then shows the balance
    void DisableCurrencyPanels();
    void RestartLevel();
    void RetryLevel(); // the level again at once, past the start screen
    // The balance as shown: "$1.5K" for cash, "1.5K" for the other currencies.
    std::string BalanceText() const;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine Starting();
    void PopUpGain(float gain);
    float shownBalance_ = 0;
    bool balanceShown_ = false;
};
