// The desktop's notifications: shown through the freedesktop notification service on the session
// bus (GLib's D-Bus client), kept pending in the data folder, and timed by the user's service manager
// (`systemd-run --user --on-active=...`) where it can run timers, so that they appear when due even
// with the game closed. Without timers they wait in the folder and are shown by the game when it
// runs again, or while it runs, once due. Each is removed from the folder as it is shown: never twice.
//
// Programs are started with their arguments as they stand, never through a shell.
#include "engine/platform/Notifications.h"

#include "engine/core/Log.h"
#include "engine/platform/NotificationsStore.h"

#if SKY_HAVE_GIO

#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <thread>

// POSIX leaves this declaration to the program. RunProgram passes it on so that the child gets the
// game's environment, which `systemd-run --user` needs to find the user's service manager.
extern char** environ;

namespace engine::notifications {

namespace {

// Serves as both the bus name and the interface name in the calls below; the service uses the same
// text for the two.
constexpr const char* kBusName = "org.freedesktop.Notifications";
constexpr const char* kBusPath = "/org/freedesktop/Notifications";
// Calls on the bus block the calling thread, so this is also how long one unanswered notification
// can hold up the game.
constexpr int kCallTimeoutMs = 3000;
constexpr std::chrono::milliseconds kProgramTimeout{5000};
constexpr std::chrono::seconds kRetryAfter{60}; // a notification the desktop would not take

bool FoundOnPath(const std::string& program) {
    if (program.empty()) return false;
    // A name with a slash is a path and is tested as it stands, without a search.
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // An empty PATH entry, as in "/usr/bin::/bin", is skipped; a shell would take it for the
        // current folder.
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Runs a program with exactly these arguments, its output discarded, and waits for it a few seconds
// at most (a program that hangs is killed). The exit status, or -1 when it did not run or finish.
int RunProgram(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // The pointers refer to the strings in args, which must stay unchanged until the program has
    // started. The cast only suits the C signature.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno; anything but 0 means there is no
    // child to wait for.
    int started = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + kProgramTimeout;
    for (;;) {
        int status = 0;
        // WNOHANG makes this a poll: 0 means the program is still running, which leads to the
        // deadline test and a short sleep.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        // A program ended by a signal has no exit status and counts as failed.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        // After the kill, a blocking wait collects the child; without it a zombie would stay
        // behind for as long as the game runs.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The service manager expands `$NAME` and `%x` in the commands it runs: only arguments made of plain
// characters are handed to it, so that no path or name can change what the timer runs.
bool PlainArgument(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        // Lists what is allowed rather than what is refused, so spaces, quotes and non-ASCII bytes
        // fail as well: "/opt/sky/game" passes, "/home/my games/sky" does not.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '.' || c == '_' || c == '-' || c == '+' || c == ',' || c == ':' || c == '=' ||
                     c == '@';
        if (!plain) return false;
    }
    return true;
}

// Fixed width, filled from the right: 42 gives "0000002a". That keeps the unit prefix the same
// length for every folder.
std::string Hex(uint32_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(8, '0');
    for (int i = 7; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

// One folder, one set of timers: the folder's name is in the unit's.
uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    // The cast matters where char is signed: the byte 0xC3 would otherwise be widened to
    // 0xFFFFFFC3 and change the hash. The multiplication is meant to wrap at 32 bits.
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// The desktop's icon names for the small icons.
const char* DesktopIcon(SmallIcon icon) {
    switch (icon) {
    case SmallIcon::Clock:
        return "appointment-soon";
    case SmallIcon::Event:
        return "x-office-calendar";
    case SmallIcon::Heart:
        return "emblem-favorite";
    case SmallIcon::Message:
        return "mail-message-new";
    case SmallIcon::Star:
        return "starred";
    // The bell shares the default, so a number outside the enum still gets an icon.
    case SmallIcon::Bell:
    default:
        return "preferences-system-notifications";
    }
}

std::string ColorText(const Color& c) {
    auto byte = [](float v) {
        // Clamped first so that each channel fits two hex digits: 0.5 becomes 127.5, rounds to 128
        // and prints as 80.
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Exactly enough for '#', eight digits and the closing zero.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// Where the session bus listens, without starting one: the address given, else the user's runtime
// folder's socket. Empty when there is none.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::string socket = std::string(runtime) + "/bus";
        if (::access(socket.c_str(), F_OK) == 0) {
            // A character such as a comma separates keys in a D-Bus address, so the path has to be
            // escaped before it is put into one. The result belongs to the caller and is freed
            // below.
            gchar* escaped = g_dbus_address_escape_value(socket.c_str());
            std::string address = std::string("unix:path=") + escaped;
            g_free(escaped);
            return address;
        }
    }
    return {};
}

class DesktopService final : public Service {
public:
    explicit DesktopService(DesktopOptions options) : o_(std::move(options)) {
        if (!o_.clock) o_.clock = [] { return std::chrono::system_clock::now(); };
        // Built from the folder, so a later run with the same folder makes the same unit names and
        // two folders do not normally stop each other's timers.
        unitPrefix_ = "skyraid-reminder-" + Hex(Fnv1a(o_.folder.string())) + "-";
        StoreLock lock(o_.folder);
        Store store = Read();
        // The store comes sorted, so the front item is the soonest. This lets ShowDue pick up
        // reminders left by an earlier run.
        earliest_ = store.items.empty() ? TimePoint::max() : store.items.front().pending.due;
    }
    // Only the connection is released. Timers are left running, since they are meant to fire with
    // the game closed.
    ~DesktopService() override {
        if (bus_) g_object_unref(bus_);
    }

    void RequestPermission() override {
        // The first answer stands for the life of the object, so repeated calls cost nothing and
        // log nothing.
        if (permission_ != Permission::Unknown) return;
        std::string why;
        permission_ = Connect(why) ? Permission::Granted : Permission::Denied;
        if (permission_ == Permission::Denied)
            log::Info("notifications: off ({}); nothing is scheduled", why);
    }
    Permission permission() const override { return permission_; }

    int32_t Schedule(const Notification& n) override {
        if (permission_ != Permission::Granted) return 0;
        StoreLock lock(o_.folder);
        Store store = Read();
        int32_t id = n.id != 0 ? n.id : TakeId(store);
        if (n.id != 0)
            std::erase_if(store.items, [&](const StoredNotification& s) {
                if (s.pending.id != id) return false;
                StopTimer(s.unit);
                return true;
            });
        StoredNotification s;
        s.pending = {id, o_.clock() + n.delay, n};
        s.pending.notification.id = id;
        s.unit = StartTimer(id, n.delay);
        store.items.push_back(std::move(s));
        Write(store);
        return id;
    }

    void CancelAll() override {
        StoreLock lock(o_.folder);
        bool broken = false;
        Store store = Read(&broken);
        // An unreadable file also yields an empty list, but it must still be replaced, so only a
        // good and empty one ends the call here. No permission is needed to cancel.
        if (store.items.empty() && !broken) return;
        for (const StoredNotification& s : store.items) StopTimer(s.unit);
        store.items.clear();
        Write(store);
    }

    std::vector<Pending> PendingList() const override {
        // ReadPendingFile takes no lock of its own, so it is held here. A failed read gives an
        // empty list.
        StoreLock lock(o_.folder);
        std::string error;
        return ReadPendingFile(o_.folder, &error);
    }

    void ShowDue() override {
        TimePoint now = o_.clock();
        // The usual way out: no lock, no file and no bus until something is due.
        if (now < earliest_) return;
        // Asked only once something is due, and before the lock is taken, so that a slow bus does
        // not keep another process waiting for the folder.
        if (permission_ == Permission::Unknown) RequestPermission();
        if (permission_ != Permission::Granted) {
            earliest_ = TimePoint::max(); // they wait in the folder for a run that can show them
            return;
        }
        // Held while sending, so that another process using this lock cannot read the same entry
        // and show it a second time.
        StoreLock lock(o_.folder);
        Store store = Read();
        bool changed = false, failed = false;
        std::erase_if(store.items, [&](const StoredNotification& s) {
            // After one failure the rest are kept untried, since each attempt could block for the
            // full timeout. With A, B and C due and B refused, A is removed while B and C stay.
            if (s.pending.due > now || failed) return false;
            if (!Send(s.pending.notification)) {
                failed = true;
                return false;
            }
            changed = true;
            return true;
        });
        if (changed) Write(store);
        earliest_ = store.items.empty() ? TimePoint::max() : store.items.front().pending.due;
        // Must come after the line above: the front item is still overdue, and its due time would
        // make every call try again at once.
        if (failed) earliest_ = now + kRetryAfter;
    }

    void OpenSettings() override {
        if (FoundOnPath(o_.settingsProgram)) {
            gchar* argv[] = {const_cast<gchar*>(o_.settingsProgram.c_str()),
                             const_cast<gchar*>("notifications"), nullptr};
            GError* error = nullptr;
            // Does not wait for the program, so the game goes on while the settings are open. GLib
            // sets error only on failure, and it is freed below.
            if (g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error))
                return;
            log::Warning("notifications: {} did not start: {}", o_.settingsProgram, error->message);
            g_error_free(error);
            return;
        }
        log::Info("notifications: this desktop has no notification settings to open");
    }

private:
    Store Read(bool* broken = nullptr) const {
        Store store;
        std::string error;
        bool ok = ReadStore(o_.folder, store, error);
        // The store is empty after a failure, so the next Write replaces the unreadable file.
        if (!ok) log::Error("notifications: {}; it is written afresh at the next change", error);
        if (broken) *broken = !ok;
        return store;
    }
    void Write(const Store& store) {
        std::string error;
        if (!WriteStore(o_.folder, store, error)) log::Error("notifications: {}", error);
        earliest_ = TimePoint::max();
        // Looks at every item because Schedule adds new ones at the end, whatever their due time.
        for (const StoredNotification& s : store.items) earliest_ = std::min(earliest_, s.pending.due);
    }

    bool Connect(std::string& why) {
        std::string address = SessionBusAddress();
        if (address.empty()) {
            why = "no session bus";
            return false;
        }
        GError* error = nullptr;
        // The second flag makes GLib introduce itself to the bus, which a connection opened by
        // address needs before it can call other services.
        auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        bus_ = g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, &error);
        if (!bus_) {
            why = std::string("the session bus does not answer: ") + error->message;
            g_error_free(error);
            return false;
        }
        // The answer is thrown away; the call only shows that somebody provides notifications, as
        // a session bus can run without such a service.
        GVariant* info = g_dbus_connection_call_sync(
            bus_, kBusName, kBusPath, kBusName, "GetServerInformation", nullptr, G_VARIANT_TYPE("(ssss)"),
            G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
        if (!info) {
            why = std::string("no notification service: ") + error->message;
            g_error_free(error);
            return false;
        }
        g_variant_unref(info);
        return true;
    }

    bool Send(const Notification& n) {
        if (!bus_) return false;
        GVariantBuilder hints;
        g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
        // Hints starting with x-skyraid- are the game's own; a desktop that does not know them can
        // ignore them.
        g_variant_builder_add(&hints, "{sv}", "x-skyraid-small-icon",
                              g_variant_new_string(SmallIconName(n.smallIcon)));
        g_variant_builder_add(&hints, "{sv}", "x-skyraid-small-icon-color",
                              g_variant_new_string(ColorText(n.smallIconColor).c_str()));
        if (n.sound)
            g_variant_builder_add(&hints, "{sv}", "sound-name", g_variant_new_string("message-new-instant"));
        else
            g_variant_builder_add(&hints, "{sv}", "suppress-sound", g_variant_new_boolean(TRUE));
        if (!n.ticker.empty())
            g_variant_builder_add(&hints, "{sv}", "x-skyraid-ticker", g_variant_new_string(n.ticker.c_str()));
        if (!n.largeIcon.empty())
            g_variant_builder_add(&hints, "{sv}", "x-skyraid-large-icon",
                                  g_variant_new_string(n.largeIcon.c_str()));
        const char* icon = n.appIcon ? "skyraid" : DesktopIcon(n.smallIcon);
        // Text the desktop cannot take as UTF-8 is sent with its bad bytes replaced.
        gchar* title = g_utf8_make_valid(n.title.c_str(), static_cast<gssize>(n.title.size()));
        gchar* message = g_utf8_make_valid(n.message.c_str(), static_cast<gssize>(n.message.size()));
        // Copies the strings and uses up the hints builder, so both texts can be freed right away.
        // The null stands for an empty list of actions.
        GVariant* args = g_variant_new("(susssasa{sv}i)", o_.appName.c_str(), 0u, icon, title, message,
                                       nullptr, &hints, -1);
        g_free(title);
        g_free(message);
        GError* error = nullptr;
        // Takes over args, which therefore is not released here, and refuses a reply of any type
        // but a single number.
        GVariant* reply = g_dbus_connection_call_sync(bus_, kBusName, kBusPath, kBusName, "Notify", args,
                                                      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                                                      kCallTimeoutMs, nullptr, &error);
        if (!reply) {
            log::Warning("notifications: the desktop did not take \"{}\": {}", n.title, error->message);
            g_error_free(error);
            // False keeps the reminder in the folder for another try.
            return false;
        }
        g_variant_unref(reply);
        return true;
    }

    // A timer of the user's service manager that runs the show-due command after `delay`; its unit
    // name, or empty when there is none (the game then shows it itself when it runs).
    std::string StartTimer(int32_t id, std::chrono::seconds delay) {
        if (o_.showDueCommand.empty() || !timersWork_) return {};
        // Checked before anything is started; one argument that is not plain is enough to do
        // without timers.
        if (!std::all_of(o_.showDueCommand.begin(), o_.showDueCommand.end(), PlainArgument)) {
            NoTimers("the game's path or data folder has characters the service manager would expand");
            return {};
        }
        if (!FoundOnPath(o_.timerProgram)) {
            NoTimers("no " + o_.timerProgram);
            return {};
        }
        // With id 7 this ends in "-7". StopTimer relies on the stored name, so it finds the timer
        // after a restart too.
        std::string unit = unitPrefix_ + std::to_string(id);
        // A delay of 0 or less becomes "1s", and 3600 gives "3600s". --collect clears away a
        // failed unit, so its name can be used again, and AccuracySec narrows the service
        // manager's default leeway of a minute.
        std::vector<std::string> args = {
            o_.timerProgram,
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + unit,
            "--description=" + o_.appName + " reminder",
            "--on-active=" + std::to_string(std::max<int64_t>(1, delay.count())) + "s",
            "--timer-property=AccuracySec=1s"};
        args.insert(args.end(), o_.showDueCommand.begin(), o_.showDueCommand.end());
        if (RunProgram(args) != 0) {
            NoTimers(o_.timerProgram + " --user did not make a timer");
            return {};
        }
        return unit;
    }
    void StopTimer(const std::string& unit) {
        // The name is stored without its suffix, and stopping the timer is enough to keep the
        // command from starting. The exit status is ignored because the timer may have fired
        // already.
        if (!unit.empty()) RunProgram({o_.stopProgram, "--user", "--quiet", "stop", unit + ".timer"});
    }
    void NoTimers(const std::string& why) {
        // Stays off for this object, so later reminders do not repeat the failed attempt or the
        // log line.
        timersWork_ = false;
        log::Info("notifications: no timers ({}); reminders are shown by the game when it runs", why);
    }

    DesktopOptions o_;
    GDBusConnection* bus_ = nullptr;
    Permission permission_ = Permission::Unknown;
    // TimePoint::max() means there is nothing to look for, which makes ShowDue return at its first
    // test.
    TimePoint earliest_ = TimePoint::max();
    bool timersWork_ = true;
    std::string unitPrefix_;
};

} // namespace

bool DesktopServiceBuilt() {
    return true;
}

std::unique_ptr<Service> MakeDesktopService(DesktopOptions options) {
    return std::make_unique<DesktopService>(std::move(options));
}

} // namespace engine::notifications

#else // no session bus on this platform

namespace engine::notifications {

bool DesktopServiceBuilt() {
    return false;
}

std::unique_ptr<Service> MakeDesktopService(DesktopOptions) {
    return MakeStandInService("this platform");
}

} // namespace engine::notifications

#endif
