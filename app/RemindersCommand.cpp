// `skyraid reminders`: what the game has left for its player, and the commands the desktop's timers run.
//     skyraid reminders [list]    the pending reminders, soonest first
//     skyraid reminders show-due  shows those that fell due (what each timer runs)
//     skyraid reminders cancel    cancels every pending one
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/Reminders.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Notifications.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace notify = engine::notifications;

namespace {

// The command is this program's own path plus the folder in use, so that a timer started outside
// the game looks at the same reminders. Without timers, or when the path cannot be read,
// showDueCommand stays as it was constructed.
notify::DesktopOptions Options(const std::filesystem::path& folder, bool timers) {
    notify::DesktopOptions o;
    o.folder = folder;
    std::error_code error;
    // The link gives the running binary's full path, which holds whatever directory a timer starts
    // in. The error_code overload reports failure without throwing.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (timers && !error)
        o.showDueCommand = {exe.string(), "reminders", "show-due", "--data-dir", folder.string()};
    return o;
}

// Uses UTC, so the text does not depend on the machine's time zone. The result is 23 characters
// for a four-digit year, which fits the buffer with its terminator.
std::string UtcText(notify::TimePoint t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// "in 11 h 59 min", "in 40 s", "overdue by 3 min".
std::string FromNow(notify::TimePoint due, notify::TimePoint now) {
    // The cast drops fractions toward zero, so half a second overdue still reads "in 0 s". Smaller
    // units are cut, not rounded: 43199 s gives 11 h and 3599 / 60 = 59 min, and -200 s gives
    // "overdue by 3 min".
    long long s = std::chrono::duration_cast<std::chrono::seconds>(due - now).count();
    bool late = s < 0;
    if (late) s = -s;
    std::string span = s >= 3600 ? std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min"
                       : s >= 60 ? std::to_string(s / 60) + " min"
                                 : std::to_string(s) + " s";
    return (late ? "overdue by " : "in ") + span;
}

// Reads the pending file directly and makes no service, so listing neither shows nor cancels a
// reminder. Rows are printed in the order the file reader returns them.
int List(const std::filesystem::path& folder) {
    std::string error;
    std::vector<notify::Pending> pending = notify::ReadPendingFile(folder, &error);
    if (!error.empty()) {
        std::fprintf(stderr, "skyraid reminders: %s\n", error.c_str());
        return 1;
    }
    if (pending.empty()) {
        std::printf("no reminders pending\n");
        return 0;
    }
    std::printf("%zu reminder%s pending:\n", pending.size(), pending.size() == 1 ? "" : "s");
    // Taken once, so every row is measured against the same moment.
    auto now = std::chrono::system_clock::now();
    for (const notify::Pending& p : pending)
        std::printf("  #%d  %s  %-20s  \"%s\"  %s\n", p.id, UtcText(p.due).c_str(),
                    FromNow(p.due, now).c_str(), p.notification.title.c_str(),
                    p.notification.message.c_str());
    return 0;
}

} // namespace

ReminderService::ReminderService(bool timers) {
    engine::platform::DataFolderResult folder = engine::platform::DataFolder();
    if (!folder.ok()) {
        notify::SetService(notify::MakeStandInService("a run without a data folder"));
        return;
    }
#ifdef __EMSCRIPTEN__
    // The page shows what fell due in a card of its own (web/index.html).
    (void)timers;
    std::shared_ptr<notify::Service> service =
        notify::MakePageService(folder.folder, {}, [](const notify::Notification& n) {
            EM_ASM(
                {
                    if (Module["skyraidShowReminder"])
                        Module["skyraidShowReminder"](UTF8ToString($0), UTF8ToString($1));
                },
                n.title.c_str(), n.message.c_str());
        });
#else
    std::shared_ptr<notify::Service> service = notify::MakeDesktopService(Options(folder.folder, timers));
#endif
    service->ShowDue();
    service->CancelAll();
    notify::SetService(std::move(service));
}

// The installed service is shared by the whole process, so keep one ReminderService alive at a
// time: the end of either would affect both.
ReminderService::~ReminderService() {
    notify::SetService(nullptr);
}

// The last action named wins: "list cancel" cancels. Bad arguments return 2 and help returns 0 as
// soon as they are met, before the data folder is looked up.
int RunRemindersCommand(int argc, char** argv) {
    std::string_view action = "list";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A trailing --data-dir with no value fails this test and ends in the usage error below.
        if (arg == "--data-dir" && i + 1 < argc)
            ++i; // taken by main
        else if (arg.starts_with("--data-dir="))
            continue;
        else if (arg == "list" || arg == "show-due" || arg == "cancel")
            action = arg;
        else if (arg == "--help" || arg == "-h") {
            std::printf("usage: skyraid reminders [list | show-due | cancel] [--data-dir DIR]\n");
            return 0;
        } else {
            std::fprintf(stderr, "usage: skyraid reminders [list | show-due | cancel] [--data-dir DIR]\n");
            return 2;
        }
    }
    engine::platform::DataFolderResult folder = engine::platform::DataFolder();
    if (!folder.ok()) {
        std::fprintf(stderr, "skyraid reminders: %s\n", folder.error.c_str());
        return 1;
    }
    if (action == "list") return List(folder.folder);
    std::unique_ptr<notify::Service> service = notify::MakeDesktopService(Options(folder.folder, false));
    if (action == "cancel") {
        service->CancelAll();
        std::printf("every pending reminder cancelled\n");
        return 0;
    }
    service->ShowDue();
    return 0;
}
