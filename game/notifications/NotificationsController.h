#pragma once
// Brings the player back with local reminders: whenever the game goes to the background it schedules
// four of them, 1, 12, 24 and 48 hours ahead, and whenever it comes back it cancels every one still
// pending, so at most one set waits at a time. Showing, cancelling and the permission to post are the
// platform's notification service's; this only decides what is scheduled and when.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Notifications.h"
#include "game/notifications/GameNotifications.h"

class NotificationsController : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    std::string _1_HourReminder = "Weapon needs upgrading";
    std::string _12_HoursReminder = "More areas to discover..";
    std::string _24_HoursReminder = "Portal is awaiting..";
    std::string _48_HoursReminder = "More areas to discover..";
    static engine::Ref<NotificationsController> instance;
    bool hasStarted = false; // false only between creation and the first frame
    std::vector<GameNotifications> gameNotifications;

    // --- The default reminders --------------------------------------------------------------------
    void DefualtNotififcation(); // the four reminders, soonest first
    void ScheduleAll();          // the same four
    void CancelAll();

    // --- For configured buttons -------------------------------------------------------------------
    void OpenNotificationSettings();
    void ScheduleSimple(int32_t seconds, const std::string& title); // default message, colour and icon
    void TowHoursReminder();
    void ScheduleNormal(); // the application's icon, after 5 s
    void ScheduleCustom(); // every extra of the custom form, after 5 s
    void AddNotification(const GameNotifications& notification);
    void RemoveNotification(int32_t not_id); // the first with that id, if any

    // What every reminder says under its title, in the yellow of its bell.
    static constexpr const char* kMessage = "Click for details..";
    static constexpr engine::Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
};
