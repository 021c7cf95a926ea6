// The desktop's notifications against a real session bus: the test starts its own bus daemon and
// its own notification service (NotificationServer.cpp), and the game's service really sends there.
// Exits with 77 (skipped) where there is no dbus-daemon.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../game/support/TempFolder.h"
#include "engine/platform/Notifications.h"

// Handed to posix_spawn, so children see variables set with setenv before they start. The
// notification server finds the test's bus this way.
extern char** environ;

namespace notify = engine::notifications;
using namespace std::chrono_literals;

namespace {

// Returns the first path that can be executed, or an empty string, which main takes as the sign to
// skip.
std::string FindDbusDaemon() {
    for (const char* path : {"/usr/bin/dbus-daemon", "/bin/dbus-daemon", "/usr/local/bin/dbus-daemon"})
        if (::access(path, X_OK) == 0) return path;
    return {};
}

// The first argument must be a full path, since posix_spawn doesn't search PATH. The pointers
// borrow from args, which outlives the call, and the list has to end in a null. Failure gives -1,
// which Stop ignores.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

void Stop(pid_t& pid) {
    // Needed because kill with 0 or -1 signals a whole group or every process it may reach. It
    // also makes a second Stop harmless, as when a test stops the server and TearDown does so
    // again.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child has been waited for, so its number may be reused and must not be signalled again.
    pid = -1;
}

bool WaitFor(const std::filesystem::path& file) {
    // At most 500 waits of 10 ms, about five seconds.
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(file)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// A file that doesn't exist yet gives an empty list, so tests can ask what was shown before
// anything was. A malformed line throws from parse.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<std::string> Summaries(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> out;
    for (const nlohmann::json& l : lines) out.push_back(l["summary"]);
    return out;
}

// A reminder in the game's default look.
notify::Notification Reminder(std::chrono::seconds delay, std::string title) {
    notify::Notification n;
    n.delay = delay;
    n.title = std::move(title);
    n.message = "Click for details..";
    // In bytes this is 255, 235, 4 and 255, which the server receives as "#ffeb04ff".
    n.smallIconColor = {1, 235.0f / 255, 4.0f / 255, 1};
    n.smallIcon = notify::SmallIcon::Bell;
    return n;
}

// A session bus of the test's own with the test's notification service on it.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    // The order matters: the bus must be listening before its address is exported, and the address
    // must be exported before the server starts and inherits it. With --nofork the daemon stays
    // the process that was spawned, so Stop reaches it by that number.
    void SetUp() override {
        ASSERT_FALSE(tmp.path().empty());
        std::filesystem::path socket = tmp / "bus";
        bus = Spawn({FindDbusDaemon(), "--session", "--nofork", "--nopidfile",
                     "--address=unix:path=" + socket.string()});
        ASSERT_GT(bus, 0);
        ASSERT_TRUE(WaitFor(socket)) << "the bus daemon did not start";
        ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket.string()).c_str(), 1);
        StartServer();
        options.folder = tmp / "data";
        // The service reads time from the fixture, so a test moves hours ahead by changing now,
        // without sleeping.
        options.clock = [this] { return now; };
    }
    void TearDown() override {
        Stop(server);
        Stop(bus);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    // Returns only once the ".ready" file beside the log exists, so a test doesn't send before the
    // server is up.
    void StartServer() {
        server = Spawn({SKYRAID_NOTIFICATION_SERVER, log.string()});
        ASSERT_GT(server, 0);
        ASSERT_TRUE(WaitFor(log.string() + ".ready")) << "the test's notification service did not start";
    }
    // Each call makes a separate service on the same folder. Tests use several to play two
    // processes, or one program closed and started again.
    std::unique_ptr<notify::Service> Service() {
        std::unique_ptr<notify::Service> s = notify::MakeDesktopService(options);
        s->RequestPermission();
        return s;
    }
    std::vector<nlohmann::json> Shown() const { return ReadLines(log); }

    testdata::TempFolder tmp;
    // Built from tmp, so it has to be declared after it.
    std::filesystem::path log = tmp / "notify.jsonl";
    // -1 means not running, so TearDown works even when SetUp stopped halfway.
    pid_t bus = -1, server = -1;
    notify::TimePoint now = notify::TimePoint(std::chrono::hours(24 * 20000));
    notify::DesktopOptions options;
};

TEST_F(DesktopNotificationsTest, RemindersReachTheDesktopWhenDue) {
    auto service = Service();
    ASSERT_EQ(service->permission(), notify::Permission::Granted);
    for (auto [delay, title] :
         std::vector<std::pair<std::chrono::seconds, std::string>>{{3600s, "Weapon needs upgrading"},
                                                                   {43200s, "More areas to discover.."},
                                                                   {86400s, "Portal is awaiting.."},
                                                                   {172800s, "More areas to discover.."}})
        EXPECT_GT(service->Schedule(Reminder(delay, title)), 0);
    EXPECT_EQ(service->PendingList().size(), 4u);

    // One second short of the first delay nothing may appear; at exactly 3600 s the reminder is
    // due.
    now += 3599s;
    service->ShowDue();
    EXPECT_TRUE(Shown().empty());
    now += 1s;
    service->ShowDue();
    std::vector<nlohmann::json> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["app"], "Skyraid");
    EXPECT_EQ(shown[0]["summary"], "Weapon needs upgrading");
    EXPECT_EQ(shown[0]["body"], "Click for details..");
    EXPECT_EQ(shown[0]["hints"]["x-skyraid-small-icon"], "bell");
    EXPECT_EQ(shown[0]["hints"]["x-skyraid-small-icon-color"], "#ffeb04ff");
    EXPECT_EQ(service->PendingList().size(), 3u);

    // This passes the longest delay, 48 hours, so one call shows the three left over, earliest
    // first.
    now += 100h;
    service->ShowDue();
    EXPECT_EQ(Summaries(Shown()),
              (std::vector<std::string>{"Weapon needs upgrading", "More areas to discover..",
                                        "Portal is awaiting..", "More areas to discover.."}));
    EXPECT_TRUE(service->PendingList().empty());
}

// The game and a timer's command both look at the same folder: each reminder is shown once.
TEST_F(DesktopNotificationsTest, TwoProcessesNeverShowOneReminderTwice) {
    auto game = Service();
    game->Schedule(Reminder(3600s, "once"));
    // Made after the reminder was scheduled, so it can only know of it through the folder. Once it
    // has shown the reminder, the service that scheduled it must notice and stay silent.
    auto timer = Service();
    now += 2h;
    timer->ShowDue();
    game->ShowDue();
    timer->ShowDue();
    EXPECT_EQ(Summaries(Shown()), std::vector<std::string>{"once"});
}

TEST_F(DesktopNotificationsTest, OverdueOnesAreShownAtTheNextStart) {
    // The temporary service is gone at the end of this statement; only what it wrote to the folder
    // remains.
    Service()->Schedule(Reminder(3600s, "while you were away"));
    now += 5h; // the game was closed all along
    auto next = Service();
    // Starting and asking for permission show nothing by themselves; it takes ShowDue.
    EXPECT_TRUE(Shown().empty());
    next->ShowDue();
    EXPECT_EQ(Summaries(Shown()), std::vector<std::string>{"while you were away"});
}

TEST_F(DesktopNotificationsTest, CancellingRemovesEveryPendingOne) {
    auto service = Service();
    service->Schedule(Reminder(3600s, "a"));
    service->Schedule(Reminder(7200s, "b"));
    service->CancelAll();
    EXPECT_TRUE(service->PendingList().empty());
    now += 100h;
    service->ShowDue();
    // A new service reads the folder afresh, which shows that the reminders were removed there and
    // not just from the first service's memory.
    Service()->ShowDue();
    EXPECT_TRUE(Shown().empty());
}

// A damaged file in the data folder costs the reminders it held, never the next ones.
TEST_F(DesktopNotificationsTest, ADamagedFileIsWrittenAfreshAtTheNextStart) {
    std::filesystem::create_directories(options.folder);
    std::ofstream(options.folder / "reminders.json") << "{ half a file";
    auto service = Service();
    service->ShowDue();
    service->CancelAll(); // what the game does as it starts
    std::ifstream in(options.folder / "reminders.json");
    EXPECT_TRUE(nlohmann::json::accept(in));
    EXPECT_GT(service->Schedule(Reminder(60s, "next")), 0);
    EXPECT_EQ(service->PendingList().size(), 1u);
}

TEST_F(DesktopNotificationsTest, TextTheDesktopCannotTakeIsMadeValid) {
    auto service = Service();
    // The byte 0xff can't occur in UTF-8, which D-Bus requires of its strings. Only the readable
    // part is checked below, so how the bad byte is replaced is left open.
    service->Schedule(Reminder(1s, std::string("bad \xff byte")));
    now += 1s;
    service->ShowDue();
    std::vector<nlohmann::json> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0]["summary"].get<std::string>().find("bad"), std::string::npos);
}

// No notification service on the bus, or no bus at all: nothing is scheduled and nothing is written.
TEST_F(DesktopNotificationsTest, WithoutANotificationServiceNothingIsScheduled) {
    Stop(server);
    // The first pass has a running bus with the server stopped; the second points the address at a
    // socket that doesn't exist.
    for (bool busAtAll : {true, false}) {
        SCOPED_TRACE(busAtAll ? "a bus without the service" : "no bus");
        if (!busAtAll)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (tmp / "nothing-here").string()).c_str(), 1);
        auto service = Service();
        EXPECT_EQ(service->permission(), notify::Permission::Denied);
        // An id of 0 means nothing was scheduled; real ids are greater than 0.
        EXPECT_EQ(service->Schedule(Reminder(3600s, "unseen")), 0);
        EXPECT_TRUE(service->PendingList().empty());
        EXPECT_FALSE(std::filesystem::exists(options.folder / "reminders.json"));
        now += 2h;
        // Neither call has a result to check: with nothing stored and nobody to send to, they just
        // have to return.
        service->ShowDue();
        service->CancelAll();
    }
}

// The service manager's programs get their arguments one by one, never through a shell, and only a
// command made of plain characters is handed to a timer at all.
TEST_F(DesktopNotificationsTest, TimersAreMadeWithPlainArgumentsOnly) {
    std::filesystem::path calls = tmp / "calls.txt";
    for (const char* name : {"fake-systemd-run", "fake-systemctl"}) {
        std::ofstream script(tmp / name);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\" >> '" << calls.string()
               << "'; done\necho >> '" << calls.string() << "'\n";
        // Writes out the buffered text before the script can be run.
        script.close();
        std::filesystem::permissions(tmp / name, std::filesystem::perms::owner_all);
    }
    options.timerProgram = (tmp / "fake-systemd-run").string();
    options.stopProgram = (tmp / "fake-systemctl").string();
    options.showDueCommand = {"/opt/skyraid/skyraid", "reminders", "show-due", "--data-dir",
                              "/home/p/.skyraid"};

    auto service = Service();
    // The title holds shell substitutions and a systemd specifier. If it reached a command line,
    // "pwned" would turn up in the recorded call.
    int id = service->Schedule(Reminder(3600s, "$(touch /tmp/pwned); `id` %h"));
    service->CancelAll();
    std::ifstream in(calls);
    std::string make, stop;
    // The first recorded call makes the timer and the second, from CancelAll, stops it.
    std::getline(in, make);
    std::getline(in, stop);
    EXPECT_NE(make.find("--user|"), std::string::npos) << make;
    EXPECT_NE(make.find("|--on-active=3600s|"), std::string::npos) << make;
    EXPECT_NE(make.find("|/opt/skyraid/skyraid|reminders|show-due|--data-dir|/home/p/.skyraid|"),
              std::string::npos)
        << make;
    EXPECT_EQ(make.find("pwned"), std::string::npos) << "the title never reaches a command line";
    // Skips the seven characters of "--unit=" and cuts at the next "|", leaving the bare unit
    // name. It ends in the reminder's id, and stopping uses the same name with ".timer" added, as
    // systemd-run names its timers.
    std::string unit = make.substr(make.find("--unit=") + 7);
    unit = unit.substr(0, unit.find('|'));
    EXPECT_TRUE(unit.ends_with("-" + std::to_string(id))) << unit;
    EXPECT_EQ(stop, "--user|--quiet|stop|" + unit + ".timer|");

    // A data folder with characters the service manager would expand makes no timer.
    std::filesystem::remove(calls);
    // The service takes the options when it is made, so the change needs a new one. The "$" and
    // the space rule out a timer, but the reminder is still stored and shown as pending. With the
    // record file removed above, its absence proves that neither program ran.
    options.showDueCommand.back() = "/home/p/$HOME dir";
    auto odd = Service();
    EXPECT_GT(odd->Schedule(Reminder(60s, "kept in the folder")), 0);
    EXPECT_FALSE(std::filesystem::exists(calls));
    EXPECT_EQ(odd->PendingList().size(), 1u);
}

} // namespace

int main(int argc, char** argv) {
    // Checked before any test runs, because every fixture here starts the daemon in SetUp and
    // would fail without it.
    if (FindDbusDaemon().empty()) {
        std::printf("no dbus-daemon on this machine: skipped\n");
        return 77;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
