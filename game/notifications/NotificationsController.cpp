/*
 * Turns app lifecycle events and button actions into calls on the platform's notification service.
 * OnCreate publishes the instance and asks for permission, OnStart opens the gate for scheduling,
 * and from then on OnAppPause switches between DefualtNotififcation and a full cancel. The
 * reminders share one builder, Reminder, while ScheduleNormal and ScheduleCustom fill in their own
 * forms. The gameNotifications list stands apart from this: adding or removing an entry neither
 * schedules nor cancels anything.
 */
#include "game/notifications/NotificationsController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

namespace notify = engine::notifications;

engine::Ref<NotificationsController> NotificationsController::instance;

// --- Authored fields -------------------------------------------------------------------------------

SKY_REGISTER_RECORD(GameNotifications) {
    r.Field("id", &GameNotifications::id);
    r.Field("seconds", &GameNotifications::seconds);
    r.Field("_title", &GameNotifications::_title);
}

// The strings repeat the members' spelling exactly, DefualtNotififcation and TowHoursReminder
// included, so whatever looks an action up by name must use the same spelling.
SKY_REGISTER_COMPONENT(NotificationsController) {
    r.Field("_1_HourReminder", &NotificationsController::_1_HourReminder);
    r.Field("_12_HoursReminder", &NotificationsController::_12_HoursReminder);
    r.Field("_24_HoursReminder", &NotificationsController::_24_HoursReminder);
    r.Field("_48_HoursReminder", &NotificationsController::_48_HoursReminder);
    r.Field("gameNotifications", &NotificationsController::gameNotifications);
    r.Action("DefualtNotififcation", &NotificationsController::DefualtNotififcation);
    r.Action("ScheduleAll", &NotificationsController::ScheduleAll);
    r.Action("CancelAll", &NotificationsController::CancelAll);
    r.Action("OpenNotificationSettings", &NotificationsController::OpenNotificationSettings);
    r.Action("TowHoursReminder", &NotificationsController::TowHoursReminder);
    r.Action("ScheduleNormal", &NotificationsController::ScheduleNormal);
    r.Action("ScheduleCustom", &NotificationsController::ScheduleCustom);
    r.Action("RemoveNotification", &NotificationsController::RemoveNotification);
}

namespace {

// A reminder in the default look: the shared message, the yellow bell.
notify::Notification Reminder(int32_t seconds, const std::string& title) {
    // Fields not set here, such as id and appIcon, keep the defaults of notify::Notification.
    notify::Notification n;
    n.delay = std::chrono::seconds(seconds);
    n.title = title;
    n.message = NotificationsController::kMessage;
    n.smallIconColor = NotificationsController::kYellow;
    n.smallIcon = notify::SmallIcon::Bell;
    return n;
}

} // namespace

// --- Lifecycle ------------------------------------------------------------------------------------

void NotificationsController::OnCreate() {
    instance = this;
    notify::RequestPermission();
}

void NotificationsController::OnStart() {
    hasStarted = true;
}

// Pausing and resuming alternate: what the last pause scheduled is cleared on the way back.
void NotificationsController::OnAppPause(bool paused) {
    if (paused) {
        // A pause that arrives before OnStart has run schedules nothing.
        if (hasStarted) DefualtNotififcation();
    } else {
        // This clears everything pending, not just the four defaults: a reminder from
        // TowHoursReminder is dropped too if the player comes back within its two hours.
        notify::CancelAll();
    }
}

// --- The default reminders ------------------------------------------------------------------------

void NotificationsController::DefualtNotififcation() {
    // Each delay counts from this call, not from the reminder before it: 43200 s is 12 hours after
    // the pause. A player away for 13 hours gets the first two, and the return cancels the other
    // two.
    notify::Schedule(Reminder(3600, _1_HourReminder));
    notify::Schedule(Reminder(43200, _12_HoursReminder));
    notify::Schedule(Reminder(86400, _24_HoursReminder));
    notify::Schedule(Reminder(172800, _48_HoursReminder));
}

void NotificationsController::ScheduleAll() {
    DefualtNotififcation();
}

void NotificationsController::CancelAll() {
    notify::CancelAll();
}

// --- For configured buttons -----------------------------------------------------------------------

void NotificationsController::OpenNotificationSettings() {
    notify::OpenSettings();
}

void NotificationsController::ScheduleSimple(int32_t seconds, const std::string& title) {
    notify::Schedule(Reminder(seconds, title));
}

void NotificationsController::TowHoursReminder() {
    ScheduleSimple(7200, "Weapon needs upgrading");
}

void NotificationsController::ScheduleNormal() {
    notify::Notification n;
    n.delay = std::chrono::seconds(5);
    n.title = "Notification";
    n.message = "Notification with app icon";
    n.smallIconColor = {0, 0.6f, 1, 1};
    n.smallIcon = notify::SmallIcon::Message;
    n.appIcon = true;
    notify::Schedule(n);
}

void NotificationsController::ScheduleCustom() {
    notify::Notification n;
    // Drawn anew on each call, so two custom notifications will hardly ever share an id.
    n.id = engine::SharedRandom().Range(0, 2147483647); // 0 to 2 147 483 646
    n.delay = std::chrono::seconds(5);
    n.title = "Custom notification";
    n.message = "Message";
    n.ticker = "Ticker";
    n.sound = n.vibration = n.lights = true;
    n.smallIcon = notify::SmallIcon::Heart;
    n.smallIconColor = {0, 0.5f, 0, 1};
    n.largeIcon = "app_icon";
    notify::Schedule(n);
}

void NotificationsController::AddNotification(const GameNotifications& notification) {
    gameNotifications.push_back(notification);
}

void NotificationsController::RemoveNotification(int32_t not_id) {
    // Only the first match is erased, so a duplicate id further on survives until the next call;
    // an unknown id leaves the list as it is.
    auto it = std::find_if(gameNotifications.begin(), gameNotifications.end(),
                           [not_id](const GameNotifications& g) { return g.id == not_id; });
    if (it != gameNotifications.end()) gameNotifications.erase(it);
}
