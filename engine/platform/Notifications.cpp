#include "engine/platform/Notifications.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NotificationsStore.h"
#include "engine/platform/ReadFile.h"

namespace engine::notifications {

// --- The installed service -------------------------------------------------------------------------

namespace {
// A local static is built at its first use, so a service can be installed from another file's
// start-up code without depending on initialisation order.
std::shared_ptr<Service>& Installed() {
    static std::shared_ptr<Service> service;
    return service;
}

// Indexed by the value of SmallIcon, so the order must match the enum. The names also go into the
// reminders file: renaming one makes FromJson read older entries as the bell.
constexpr std::array<const char*, 6> kIconNames = {"bell", "clock", "event", "heart", "message", "star"};

void SortByDue(std::vector<Pending>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
}
} // namespace

void SetService(std::shared_ptr<Service> service) {
    Installed() = std::move(service);
}
// The pointer does not own the service. It can dangle after the next SetService, so fetch it again
// instead of keeping it.
Service* CurrentService() {
    return Installed().get();
}

void RequestPermission() {
    if (Service* s = CurrentService()) s->RequestPermission();
}
int32_t Schedule(const Notification& n) {
    Service* s = CurrentService();
    return s ? s->Schedule(n) : 0;
}
void CancelAll() {
    if (Service* s = CurrentService()) s->CancelAll();
}
void ShowDue() {
    if (Service* s = CurrentService()) s->ShowDue();
}
void OpenSettings() {
    if (Service* s = CurrentService()) s->OpenSettings();
}

// A negative value turns into a huge size_t in the cast, so the one comparison catches values on
// both sides of the range.
const char* SmallIconName(SmallIcon icon) {
    auto i = static_cast<size_t>(icon);
    return i < kIconNames.size() ? kIconNames[i] : "bell";
}

// Leaves icon untouched for an unknown name; FromJson therefore sets the bell itself when this
// returns false.
bool ParseSmallIcon(std::string_view name, SmallIcon& icon) {
    for (size_t i = 0; i < kIconNames.size(); ++i)
        if (name == kIconNames[i]) {
            icon = static_cast<SmallIcon>(i);
            return true;
        }
    return false;
}

// --- The in-memory service -------------------------------------------------------------------------

MemoryService::MemoryService(Clock clock) : clock_(std::move(clock)) {}

void MemoryService::RequestPermission() {
    ++permissionRequests;
    permission_ = answer;
}

int32_t MemoryService::Schedule(const Notification& n) {
    asked.push_back(n);
    if (permission_ != Permission::Granted) return 0;
    if (nextId_ == INT32_MAX) nextId_ = 1; // numbers start again rather than run past the largest
    int32_t id = n.id != 0 ? n.id : nextId_++;
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    pending_.push_back({id, clock_() + n.delay, n});
    pending_.back().notification.id = id;
    SortByDue(pending_);
    return id;
}

void MemoryService::CancelAll() {
    ++cancels;
    pending_.clear();
}

std::vector<Pending> MemoryService::PendingList() const {
    return pending_;
}

void MemoryService::ShowDue() {
    TimePoint now = clock_();
    // The list is kept sorted by due time, so the loop can stop at the first entry still to come.
    // An entry due exactly now is shown.
    while (!pending_.empty() && pending_.front().due <= now) {
        shown.push_back(pending_.front());
        pending_.erase(pending_.begin());
    }
}

// --- The stand-in ----------------------------------------------------------------------------------

namespace {
class StandInService final : public Service {
public:
    explicit StandInService(std::string platform) : platform_(std::move(platform)) {}
    void RequestPermission() override { Note(); }
    Permission permission() const override { return Permission::Denied; }
    int32_t Schedule(const Notification&) override {
        Note();
        return 0;
    }
    void CancelAll() override {}
    std::vector<Pending> PendingList() const override { return {}; }
    void ShowDue() override {}
    void OpenSettings() override { Note(); }

private:
    // RequestPermission, Schedule and OpenSettings share this one message; the flag keeps repeated
    // calls from filling the log.
    void Note() {
        if (noted_) return;
        noted_ = true;
        log::Info("notifications: not built for {} yet; reminders are not scheduled", platform_);
    }
    std::string platform_;
    bool noted_ = false;
};
} // namespace

std::unique_ptr<Service> MakeStandInService(std::string platformName) {
    return std::make_unique<StandInService>(std::move(platformName));
}

// --- The file of pending ones ----------------------------------------------------------------------

std::filesystem::path StoreFile(const std::filesystem::path& folder) {
    return folder / "reminders.json";
}

namespace {
using nlohmann::json;

// Fractions of a second are cut off: a due time of 10.9 s is stored as 10 and reads back slightly
// earlier.
int64_t UnixSeconds(TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

json ToJson(const StoredNotification& s) {
    const Notification& n = s.pending.notification;
    json j = {{"id", s.pending.id},
              {"due", UnixSeconds(s.pending.due)},
              {"delay", n.delay.count()},
              {"title", n.title},
              {"message", n.message},
              {"icon", SmallIconName(n.smallIcon)},
              {"color", {n.smallIconColor.r, n.smallIconColor.g, n.smallIconColor.b, n.smallIconColor.a}},
              {"appIcon", n.appIcon},
              {"ticker", n.ticker},
              {"sound", n.sound},
              {"vibration", n.vibration},
              {"lights", n.lights},
              {"largeIcon", n.largeIcon}};
    if (!s.unit.empty()) j["unit"] = s.unit;
    return j;
}

// A whole number of the file within its range; anything else stops the read with the field named.
int64_t Whole(const json& j, const char* key, int64_t low, int64_t high) {
    auto it = j.find(key);
    if (it == j.end()) throw std::runtime_error(std::string("a reminder has no '") + key + "'");
    // The unsigned test must come before the signed reads. 9223372036854775808 fits uint64_t but
    // would wrap to a negative int64_t and could then pass a range that allows negatives. A value
    // such as 3.0 is refused too, being a float in JSON.
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)) ||
        it->get<int64_t>() < low || it->get<int64_t>() > high)
        throw std::runtime_error(std::string("'") + key + "' must be a whole number from " +
                                 std::to_string(low) + " to " + std::to_string(high));
    return it->get<int64_t>();
}

// Due times are seconds since 1970, up to the year 2100 (the system clock counts nanoseconds).
constexpr int64_t kLastSecond = 4102444800;

// Strict about id and due, without which an entry cannot be replaced or timed, and about delay
// when it is there. The other fields fall back to a default when missing or of the wrong type, so
// they do not cost the player the whole list.
StoredNotification FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("a reminder must be an object");
    StoredNotification s;
    Notification& n = s.pending.notification;
    s.pending.id = static_cast<int32_t>(Whole(j, "id", INT32_MIN, INT32_MAX));
    n.id = s.pending.id;
    // The upper bound keeps the conversion from overflowing: 4102444800 s is about 4.1e18 ns, and
    // a signed 64-bit count ends near 9.2e18.
    s.pending.due = TimePoint(std::chrono::seconds(Whole(j, "due", 0, kLastSecond)));
    if (j.contains("delay")) n.delay = std::chrono::seconds(Whole(j, "delay", INT32_MIN, INT32_MAX));
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto flag = [&](const char* key, bool otherwise) {
        auto it = j.find(key);
        return it != j.end() && it->is_boolean() ? it->get<bool>() : otherwise;
    };
    n.title = text("title");
    n.message = text("message");
    if (!ParseSmallIcon(text("icon"), n.smallIcon)) n.smallIcon = SmallIcon::Bell;
    // A colour that is not a list of four keeps the default. Within a list of four, numbers are
    // clamped to 0..1 and anything else counts as 1, so [2, "x", 0.5, 1] gives 1, 1, 0.5, 1.
    if (auto c = j.find("color"); c != j.end() && c->is_array() && c->size() == 4) {
        float v[4];
        for (size_t i = 0; i < 4; ++i)
            v[i] =
                (*c)[i].is_number() ? static_cast<float>(std::clamp((*c)[i].get<double>(), 0.0, 1.0)) : 1.0f;
        n.smallIconColor = {v[0], v[1], v[2], v[3]};
    }
    n.appIcon = flag("appIcon", false);
    n.ticker = text("ticker");
    n.sound = flag("sound", true);
    n.vibration = flag("vibration", true);
    n.lights = flag("lights", true);
    n.largeIcon = text("largeIcon");
    s.unit = text("unit");
    return s;
}
} // namespace

int32_t TakeId(Store& store) {
    auto taken = [&](int32_t id) {
        return std::any_of(store.items.begin(), store.items.end(),
                           [id](const StoredNotification& s) { return s.pending.id == id; });
    };
    if (store.nextId >= 1 && store.nextId < INT32_MAX && !taken(store.nextId)) return store.nextId++;
    int32_t id = 1; // at most one more step than there are reminders
    while (taken(id)) ++id;
    store.nextId = id + 1;
    return id;
}

bool ParseStore(std::string_view text, Store& store, std::string& error) {
    store = Store{};
    try {
        json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("expected an object at the top");
        if (j.contains("nextId")) store.nextId = static_cast<int32_t>(Whole(j, "nextId", 1, INT32_MAX));
        auto pending = j.find("pending");
        if (pending != j.end()) {
            if (!pending->is_array()) throw std::runtime_error("'pending' must be a list");
            for (const json& item : *pending) store.items.push_back(FromJson(item));
        }
    } catch (const std::exception& e) {
        // Entries read before the failure are dropped as well, so a caller gets the complete list
        // or an empty store, never a part of it.
        store = Store{};
        error = e.what();
        return false;
    }
    // Callers take the front item as the soonest, so the order is restored here whatever the file
    // holds.
    std::stable_sort(store.items.begin(), store.items.end(),
                     [](const auto& a, const auto& b) { return a.pending.due < b.pending.due; });
    return true;
}

std::string StoreText(const Store& store) {
    json items = json::array();
    for (const StoredNotification& s : store.items) items.push_back(ToJson(s));
    json j = {{"nextId", store.nextId}, {"pending", items}};
    // Text that is not UTF-8 is written with its bad bytes replaced rather than lost with the rest.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool ReadStore(const std::filesystem::path& folder, Store& store, std::string& error) {
    store = Store{};
    std::filesystem::path file = StoreFile(folder);
    std::string text;
    platform::FileRead read = platform::ReadFileBounded(file, text, platform::kMaxRemindersFileBytes);
    if (read.status == platform::ReadStatus::Missing) return true;
    if (!read.ok()) {
        error = platform::FileReadMessage(file, read);
        return false;
    }
    std::string problem;
    if (!ParseStore(text, store, problem)) {
        error = file.string() + ": not a list of reminders (" + problem + ")";
        return false;
    }
    return true;
}

bool WriteStore(const std::filesystem::path& folder, const Store& store, std::string& error) {
    std::filesystem::path file = StoreFile(folder), temp = file;
    temp += ".new";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Never waiting on a FIFO or writing into a device left at the temporary name.
    if (std::string problem = platform::WriteFileWhole(temp, StoreText(store)); !problem.empty()) {
        error = temp.string() + ": cannot be written (" + problem + ")";
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": cannot be replaced (" + ec.message() + ")";
        return false;
    }
    platform::DataFolderWritten();
    return true;
}

std::vector<Pending> ReadPendingFile(const std::filesystem::path& folder, std::string* error) {
    Store store;
    std::string problem;
    // A failed read leaves the store empty, so the list is empty too. This takes no lock; a caller
    // that needs one holds it already.
    if (!ReadStore(folder, store, problem) && error) *error = problem;
    std::vector<Pending> list;
    for (const StoredNotification& s : store.items) list.push_back(s.pending);
    return list;
}

StoreLock::StoreLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The lock has its own file because WriteStore replaces reminders.json, and a lock on that
    // would stay with the replaced file. O_CLOEXEC keeps started programs from inheriting the
    // descriptor and holding the lock on.
    fd_ = ::open((folder / "reminders.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Waits until the lock is free. Each StoreLock opens the file anew, so a second one for the
    // same folder in the same thread would wait for the first forever: do not nest them.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_); // closing lets the lock go
}

} // namespace engine::notifications
