#pragma once
// The daily battlefield's button on the start panel: shown from the third level on, with a lesson
// card the first time it shows. A press flies today's layout (UTC): the band of layouts of the level
// the player is on, drawn from the date alone. The day's first win pays a level's win reward; a win
// does not move the level reached on. What was paid and whether the lesson was read are kept in a
// small file of their own beside the save.

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/level/DailyBattlefield.h"

struct DailyRecord {
    bool lessonSeen = false;
    int32_t paidDay = 0; // the date key (20270104) of the last daily win paid, 0 before any
};

class DailyPanel : public engine::Component {
public:
    static engine::Ref<DailyPanel> instance;
    // The date the game takes for today; unset: the clock's (UTC). Tests and the sim set it.
    static std::optional<DailyDate> dateOverride;
    static DailyDate Today();
    static constexpr const char* kFileName = "daily.json";
    static DailyRecord ReadRecord();
    static void WriteRecord(const DailyRecord& record);
    // Whether today's win is still to be paid.
    static bool TodayUnpaid();
    // Marks today's reward paid.
    static void MarkPaid();

    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> button;     // shown from daily::kFirstLevel on
    engine::Ref<engine::GameObject> lessonCard; // the first time the button shows
    engine::Ref<engine::ui::Text> captionText;  // "+350 today" or "Paid today"

    // --- Actions ----------------------------------------------------------------------------------
    void PlayDaily(); // before the start screen's own Play: the level picked is today's
    void CloseLesson();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override { instance = this; }
    void OnUpdate() override;
    void OnEnable() override { shownFor_ = -1; } // the start panel back: shown afresh
    void OnDisable() override;                   // the start panel put away: the lesson with it
    // Shows the button, its caption and the lesson for that level reached (each frame does it when
    // the level reached changes).
    void Refresh(int32_t levelReached);

private:
    int32_t shownFor_ = -1; // the level reached the button was last shown for
};
