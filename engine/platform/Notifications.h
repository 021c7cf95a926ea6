#pragma once
// Local notifications: short messages the device shows at a set time, whether or not the game is
// still running then. A service does the showing; callers only say what to show and after how long.
// With no service installed (tools, headless runs) every call does nothing.
//
// Services:
//   - the desktop one: freedesktop notifications over the session bus; pending ones are kept in a
//     file of the data folder and, where the user's service manager runs timers, handed to it so
//     they appear on time with the game closed (NotificationsDesktop.cpp);
//   - a stand-in for platforms without a session bus: schedules nothing, says so once in the log;
//   - the in-memory one, for tests: records what was scheduled, shown and cancelled, on a clock
//     the test moves.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::notifications {

using TimePoint = std::chrono::system_clock::time_point;
using Clock = std::function<TimePoint()>;

// --- What is shown --------------------------------------------------------------------------------
// The small icons every service knows by name.
enum class SmallIcon : int32_t { Bell = 0, Clock = 1, Event = 2, Heart = 3, Message = 4, Star = 5 };
const char* SmallIconName(SmallIcon icon);                   // "bell", "clock", ...
bool ParseSmallIcon(std::string_view name, SmallIcon& icon); // false for an unknown name

struct Notification {
    int32_t id = 0;                // 0: the service gives one; another one replaces a pending namesake
    std::chrono::seconds delay{0}; // from the moment it is scheduled
    std::string title;
    std::string message;
    Color smallIconColor = Color::White();
    SmallIcon smallIcon = SmallIcon::Bell;
    bool appIcon = false; // shows the application's own icon beside the text
    // The custom form's extras.
    std::string ticker; // the one-line text some devices scroll in the status bar
    bool sound = true, vibration = true, lights = true;
    std::string largeIcon; // a resource name of the application's icons; empty: none
};

struct Pending {
    int32_t id = 0;
    TimePoint due;
    Notification notification;
};

enum class Permission { Unknown, Granted, Denied };

// --- Services -------------------------------------------------------------------------------------
class Service {
public:
    virtual ~Service() = default;
    virtual void RequestPermission() = 0;                 // asks the player or the system once
    virtual Permission permission() const = 0;            // the answer so far
    virtual int32_t Schedule(const Notification& n) = 0;  // its id; 0 when nothing was scheduled
    virtual void CancelAll() = 0;                         // every pending notification of the game
    virtual std::vector<Pending> PendingList() const = 0; // soonest first
    virtual void ShowDue() = 0;      // shows what fell due; cheap when nothing did (call it often)
    virtual void OpenSettings() = 0; // the system's notification settings for the game, where it has them
};

// nullptr: no notifications at all (the start-up state).
void SetService(std::shared_ptr<Service> service);
Service* CurrentService();

// The installed service's calls; each does nothing without one.
void RequestPermission();
int32_t Schedule(const Notification& n);
void CancelAll();
void ShowDue();
void OpenSettings();

// --- The in-memory service ------------------------------------------------------------------------
class MemoryService final : public Service {
public:
    explicit MemoryService(Clock clock);

    Permission answer = Permission::Granted; // what the player answers when asked

    // What happened, for tests to read.
    int permissionRequests = 0;
    int cancels = 0;
    std::vector<Notification> asked; // every Schedule call, granted or not
    std::vector<Pending> shown;      // in the order they were shown

    void RequestPermission() override;
    Permission permission() const override { return permission_; }
    int32_t Schedule(const Notification& n) override;
    void CancelAll() override;
    std::vector<Pending> PendingList() const override;
    void ShowDue() override;
    void OpenSettings() override { ++settingsOpened; }
    int settingsOpened = 0;

private:
    Clock clock_;
    Permission permission_ = Permission::Unknown;
    std::vector<Pending> pending_;
    int32_t nextId_ = 1;
};

// --- The stand-in ---------------------------------------------------------------------------------
// For a platform whose notifications are not built yet: schedules nothing, and says so in the log
// the first time it is asked.
std::unique_ptr<Service> MakeStandInService(std::string platformName);

// --- The desktop service --------------------------------------------------------------------------
struct DesktopOptions {
    std::filesystem::path folder;    // the pending ones are kept in folder/reminders.json
    std::string appName = "Skyraid"; // as the desktop names the sender
    Clock clock;                     // empty: the system clock
    // The command that shows what fell due, run by the user's service manager at each due time
    // (an absolute program path first). Empty: no timers; pending ones wait for the game to run.
    std::vector<std::string> showDueCommand;
    std::string timerProgram = "systemd-run"; // found on PATH when not a path
    std::string stopProgram = "systemctl";
    std::string settingsProgram = "gnome-control-center"; // opened on "notifications" when present
};

// True where this build can talk to a session bus; elsewhere MakeDesktopService gives the stand-in.
bool DesktopServiceBuilt();
std::unique_ptr<Service> MakeDesktopService(DesktopOptions options);

// --- The browser page's service ---------------------------------------------------------------------
// Keeps the pending ones in folder/reminders.json as the desktop does; a page cannot show anything at
// a set time, so ShowDue hands those that fell due to `show` (the page's card) and forgets them.
// Asks for no permission. An empty clock is the system clock.
std::unique_ptr<Service> MakePageService(std::filesystem::path folder, Clock clock,
                                         std::function<void(const Notification&)> show);

// The pending ones kept in a folder, read without a service (for listing them).
std::vector<Pending> ReadPendingFile(const std::filesystem::path& folder, std::string* error = nullptr);

} // namespace engine::notifications
