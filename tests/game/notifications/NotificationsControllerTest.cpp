// The reminders as the player meets them: what a trip to the background leaves pending, what is
// shown while away, and what coming back clears, on a clock the test moves.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Notifications.h"
#include "game/notifications/NotificationsController.h"

namespace notify = engine::notifications;
using namespace std::chrono_literals;

namespace {

constexpr float kFrame = 1.0f / 60;

// One controller in its own world, with an in-memory notification service in place of the device.
// The service reads the time through `this`, so a scene must stay at one address for as long as
// the service is used.
struct ReminderScene {
    // A fixed instant, so results do not depend on when the test runs. `start` copies it and
    // therefore has to be declared after it; later only `now` moves.
    notify::TimePoint now = notify::TimePoint(std::chrono::hours(24 * 20000));
    notify::TimePoint start = now;
    std::shared_ptr<notify::MemoryService> service =
        std::make_shared<notify::MemoryService>([this] { return now; });
    engine::World world;
    NotificationsController* controller = nullptr;

    // The order matters: the controller asks for permission as soon as it is created, so the
    // service must already be installed and know its answer by then.
    explicit ReminderScene(notify::Permission answer = notify::Permission::Granted) {
        service->answer = answer;
        notify::SetService(service);
        engine::CreationScope scope(world);
        controller = world.CreateObject("NotificationsController")->AddComponent<NotificationsController>();
    }
    // The service is global and would otherwise stay in place for the next test, including the one
    // that needs to run without any. This body runs before the members are destroyed, so the
    // service is gone before the world is.
    ~ReminderScene() { notify::SetService(nullptr); }

    void Frame() { world.RunFrame(kFrame); }
    void Away() { world.SendAppPause(true); }
    void Back() { world.SendAppPause(false); }
    // Time passes; the device shows whatever falls due meanwhile.
    void Wait(std::chrono::seconds span) {
        // The clock moves first because ShowDue compares due times with it. A long wait is a
        // single jump: after 100 h everything that fell due on the way is shown in one go.
        now += span;
        service->ShowDue();
    }
    // Due times are measured from `start`, not from the last pause: a one-hour reminder set after
    // a 2 h absence reads 3 h.
    std::vector<std::chrono::seconds> PendingFromStart() const {
        std::vector<std::chrono::seconds> due;
        for (const notify::Pending& p : service->PendingList())
            due.push_back(std::chrono::duration_cast<std::chrono::seconds>(p.due - start));
        return due;
    }
    std::vector<std::string> ShownTitles() const {
        std::vector<std::string> titles;
        for (const notify::Pending& p : service->shown) titles.push_back(p.notification.title);
        return titles;
    }
};

// Named steps let each case below be written as plain data, with the switch in the test turning
// them into calls on the scene.
enum class Step { Frame, Away, Back, Wait30Min, Wait2Hours, Wait100Hours };

struct Absence {
    const char* name;
    notify::Permission answer;
    std::vector<Step> steps;
    std::vector<std::chrono::seconds> pending; // due, counted from the start
    std::vector<std::string> shown;
};

TEST(NotificationsControllerTest, TripsToTheBackground) {
    // The first case in numbers: pausing at 0 plans 1, 12, 24 and 48 h. At 2 h the first has been
    // shown, coming back cancels the other three, and the new pause plans 3, 14, 26 and 50 h. The
    // 100 h wait is past the longest delay of 48 h, so nothing can still be pending after it. A
    // pause before the first frame plans nothing, because the controller has not started yet.
    const std::vector<Absence> cases = {
        {"away, back after 2 hours, away again: one fresh set from the second time",
         notify::Permission::Granted,
         {Step::Frame, Step::Away, Step::Wait2Hours, Step::Back, Step::Away},
         {2h + 1h, 2h + 12h, 2h + 24h, 2h + 48h},
         {"Weapon needs upgrading"}},
        {"back after 30 minutes: nothing is ever shown for that absence",
         notify::Permission::Granted,
         {Step::Frame, Step::Away, Step::Wait30Min, Step::Back, Step::Wait100Hours},
         {},
         {}},
        {"away for good: all four, in their order",
         notify::Permission::Granted,
         {Step::Frame, Step::Away, Step::Wait100Hours},
         {},
         {"Weapon needs upgrading", "More areas to discover..", "Portal is awaiting..",
          "More areas to discover.."}},
        {"away before the first frame schedules nothing",
         notify::Permission::Granted,
         {Step::Away, Step::Wait100Hours, Step::Frame},
         {},
         {}},
        {"permission denied: nothing pending, nothing shown",
         notify::Permission::Denied,
         {Step::Frame, Step::Away, Step::Wait100Hours},
         {},
         {}},
        {"two pauses without a return in between: the second set stands beside the first",
         notify::Permission::Granted,
         {Step::Frame, Step::Away, Step::Away},
         {1h, 1h, 12h, 12h, 24h, 24h, 48h, 48h},
         {}},
    };
    for (const Absence& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case puts the clock, the service and the controller back to their
        // first state.
        ReminderScene scene(c.answer);
        for (Step step : c.steps) {
            switch (step) {
            case Step::Frame:
                scene.Frame();
                break;
            case Step::Away:
                scene.Away();
                break;
            case Step::Back:
                scene.Back();
                break;
            case Step::Wait30Min:
                scene.Wait(30min);
                break;
            case Step::Wait2Hours:
                scene.Wait(2h);
                break;
            case Step::Wait100Hours:
                scene.Wait(100h);
                break;
            }
        }
        // Whole lists are compared, so order and duplicates count: two pauses in a row must give 1
        // h twice, then 12 h twice, and so on.
        EXPECT_EQ(scene.PendingFromStart(), c.pending);
        EXPECT_EQ(scene.ShownTitles(), c.shown);
    }
}

// One title is changed before the pause to show that the reminders use the controller's field and
// not a fixed text; the other three keep their defaults.
TEST(NotificationsControllerTest, DefaultRemindersCarryTheirTitlesMessageYellowAndBell) {
    ReminderScene scene;
    scene.controller->_24_HoursReminder = "The portal misses you";
    scene.Frame();
    scene.Away();
    const std::vector<std::pair<std::chrono::seconds, std::string>> expected = {
        {3600s, "Weapon needs upgrading"},
        {43200s, "More areas to discover.."},
        {86400s, "The portal misses you"},
        {172800s, "More areas to discover.."}};
    // Stops the test on a different count, since the loop indexes `asked` by the size of
    // `expected`.
    ASSERT_EQ(scene.service->asked.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const notify::Notification& n = scene.service->asked[i];
        EXPECT_EQ(n.delay, expected[i].first);
        EXPECT_EQ(n.title, expected[i].second);
        EXPECT_EQ(n.message, "Click for details..");
        EXPECT_EQ(n.smallIcon, notify::SmallIcon::Bell);
        EXPECT_FLOAT_EQ(n.smallIconColor.r, 1);
        // Colour channels as fractions of 255: 235 / 255 for green and 4 / 255 for blue, compared
        // with a small tolerance for rounding.
        EXPECT_NEAR(n.smallIconColor.g, 0.92156863f, 1e-6);
        EXPECT_NEAR(n.smallIconColor.b, 0.015686275f, 1e-6);
        EXPECT_FLOAT_EQ(n.smallIconColor.a, 1);
    }
}

// Creation and start are two stages: permission is requested and `instance` is set without a
// frame, while hasStarted waits for the first one.
TEST(NotificationsControllerTest, AsksForPermissionWhenCreatedAndRegistersItself) {
    ReminderScene scene;
    EXPECT_EQ(scene.service->permissionRequests, 1);
    EXPECT_EQ(NotificationsController::instance.Get(), scene.controller);
    EXPECT_FALSE(scene.controller->hasStarted);
    scene.Frame();
    EXPECT_TRUE(scene.controller->hasStarted);
}

// Plays the same script under both answers and compares the results, so a refusal may change what
// is shown and nothing else.
TEST(NotificationsControllerTest, PermissionDeniedChangesNothingElse) {
    // The results are held by value because the scene they are read from ends with the lambda.
    struct Outcome {
        size_t asked, shown;
        int cancels;
        bool started;
        std::vector<GameNotifications> kept;
    };
    auto play = [](notify::Permission answer) {
        ReminderScene scene(answer);
        scene.Frame();
        scene.controller->AddNotification({7, 60, "kept"});
        scene.Away();
        // Of the four reminders planned by the pause, the one-hour one alone falls due within 2 h,
        // hence one shown when permission is granted.
        scene.Wait(2h);
        scene.Back();
        return Outcome{scene.service->asked.size(), scene.service->shown.size(), scene.service->cancels,
                       scene.controller->hasStarted, scene.controller->gameNotifications};
    };
    Outcome granted = play(notify::Permission::Granted), denied = play(notify::Permission::Denied);
    EXPECT_EQ(granted.shown, 1u);
    EXPECT_EQ(denied.shown, 0u);
    // The service records a request even when it is refused, so the controller needs no separate
    // path for a denied permission.
    EXPECT_EQ(denied.asked, granted.asked); // the same requests, to no visible effect
    EXPECT_EQ(denied.cancels, granted.cancels);
    EXPECT_EQ(denied.started, granted.started);
    // The controller's own list is separate from what the service has pending: the entry survives
    // the cancelling on return.
    ASSERT_EQ(denied.kept.size(), 1u);
    EXPECT_EQ(denied.kept[0]._title, "kept");
}

TEST(NotificationsControllerTest, ComingBackCancelsEveryNotificationOfTheGame) {
    ReminderScene scene;
    scene.Frame();
    scene.controller->TowHoursReminder();
    scene.Away();
    // The four reminders of the pause plus the one asked for by hand. Returning must clear that
    // one too, though no pause created it.
    EXPECT_EQ(scene.service->PendingList().size(), 5u);
    scene.Back();
    EXPECT_TRUE(scene.service->PendingList().empty());
}

// Calls each operation once. `asked` keeps the order of the calls, so the indices below depend on
// it.
TEST(NotificationsControllerTest, OperationsForConfiguredButtons) {
    ReminderScene scene;
    scene.Frame();
    NotificationsController& c = *scene.controller;

    c.ScheduleSimple(90, "Ninety seconds");
    c.TowHoursReminder();
    c.ScheduleNormal();
    c.ScheduleCustom();
    c.OpenNotificationSettings();
    // Five calls but four requests: opening the settings asks for no notification and is counted
    // separately at the end.
    ASSERT_EQ(scene.service->asked.size(), 4u);

    const notify::Notification& simple = scene.service->asked[0];
    EXPECT_EQ(simple.delay, 90s);
    EXPECT_EQ(simple.title, "Ninety seconds");
    EXPECT_EQ(simple.message, "Click for details..");
    EXPECT_EQ(simple.smallIconColor, NotificationsController::kYellow);

    const notify::Notification& two = scene.service->asked[1];
    // Two hours in seconds; the title is the one used by the one-hour reminder.
    EXPECT_EQ(two.delay, 7200s);
    EXPECT_EQ(two.title, "Weapon needs upgrading");
    EXPECT_EQ(two.smallIcon, notify::SmallIcon::Bell);

    const notify::Notification& normal = scene.service->asked[2];
    EXPECT_EQ(normal.delay, 5s);
    EXPECT_EQ(normal.title, "Notification");
    EXPECT_EQ(normal.message, "Notification with app icon");
    EXPECT_EQ(normal.smallIcon, notify::SmallIcon::Message);
    EXPECT_EQ(normal.smallIconColor, engine::Color(0, 0.6f, 1, 1));
    EXPECT_TRUE(normal.appIcon);

    const notify::Notification& custom = scene.service->asked[3];
    // The id is not a fixed value, so its range is checked: from zero up to one less than the
    // largest 32-bit signed integer.
    EXPECT_GE(custom.id, 0);
    EXPECT_LE(custom.id, 2147483646);
    EXPECT_EQ(custom.delay, 5s);
    EXPECT_EQ(custom.title, "Custom notification");
    EXPECT_EQ(custom.message, "Message");
    EXPECT_EQ(custom.ticker, "Ticker");
    EXPECT_TRUE(custom.sound && custom.vibration && custom.lights);
    EXPECT_EQ(custom.smallIcon, notify::SmallIcon::Heart);
    EXPECT_EQ(custom.smallIconColor, engine::Color(0, 0.5f, 0, 1));
    EXPECT_EQ(custom.largeIcon, "app_icon");

    EXPECT_EQ(scene.service->settingsOpened, 1);
}

// Ids need not be unique. Removing id 1 from a, b, c takes "a", the earliest match, and leaves "c"
// with the same id; the rest keep their order. No frame is run, so the list works before the
// controller has started.
TEST(NotificationsControllerTest, RemoveNotificationTakesTheFirstWithThatIdOnly) {
    ReminderScene scene;
    NotificationsController& c = *scene.controller;
    c.AddNotification({1, 10, "a"});
    c.AddNotification({2, 20, "b"});
    c.AddNotification({1, 30, "c"});
    c.RemoveNotification(1);
    ASSERT_EQ(c.gameNotifications.size(), 2u);
    EXPECT_EQ(c.gameNotifications[0]._title, "b");
    EXPECT_EQ(c.gameNotifications[1]._title, "c");
    c.RemoveNotification(99); // none: nothing changes
    EXPECT_EQ(c.gameNotifications.size(), 2u);
}

// Built without ReminderScene, which would install a service. Creation, pause, return and a direct
// request must all pass without one, and the controller still starts.
TEST(NotificationsControllerTest, WithoutAServiceNothingHappens) {
    engine::World world;
    NotificationsController* c = nullptr;
    {
        engine::CreationScope scope(world);
        c = world.CreateObject("NotificationsController")->AddComponent<NotificationsController>();
    }
    world.RunFrame(kFrame);
    world.SendAppPause(true);
    world.SendAppPause(false);
    c->ScheduleCustom();
    EXPECT_TRUE(c->hasStarted);
}

// The shipped main scene carries the controller with its four titles.
TEST(NotificationsControllerTest, MainSceneAuthorsTheFourTitles) {
    std::ifstream in(std::string(SKYRAID_CONTENT_DIR) + "/scenes/main.json");
    // A missing or unreadable file ends the test here, before the parser sees an empty stream.
    ASSERT_TRUE(in);
    nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json* found = nullptr;
    // Objects may lack "components", so the key is tested before it is read: on a const json
    // value, operator[] with a missing key is undefined behaviour. `found` points into `scene` and
    // is valid as long as that lives.
    for (const nlohmann::json& object : scene["objects"])
        if (object.contains("components") && object["components"].contains("NotificationsController"))
            found = &object["components"]["NotificationsController"];
    ASSERT_NE(found, nullptr);
    // The keys are spelled like the controller's fields, so renaming a field means changing the
    // scene data with it.
    EXPECT_EQ((*found)["_1_HourReminder"], "Weapon needs upgrading");
    EXPECT_EQ((*found)["_12_HoursReminder"], "More areas to discover..");
    EXPECT_EQ((*found)["_24_HoursReminder"], "Portal is awaiting..");
    EXPECT_EQ((*found)["_48_HoursReminder"], "More areas to discover..");
}

} // namespace
