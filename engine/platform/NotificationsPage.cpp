// The browser page's reminders. A web page cannot have the device show something at a set time
// without a push server, and the game has none: the reminders wait in the data folder (the same
// file as the desktop's), and those that fell due while the player was away are shown by the page
// when the player is back, in a card of its own. Nothing is asked of the player for it.
#include "engine/platform/Notifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NotificationsStore.h"

namespace engine::notifications {

namespace {

class PageService final : public Service {
public:
    PageService(std::filesystem::path folder, Clock clock, std::function<void(const Notification&)> show)
        : folder_(std::move(folder)), clock_(std::move(clock)), show_(std::move(show)) {
        if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
        Remember(Read());
    }

    // The card needs no permission: nothing to ask.
    void RequestPermission() override {}
    Permission permission() const override { return Permission::Granted; }

    int32_t Schedule(const Notification& n) override {
        Store store = Read();
        int32_t id = n.id != 0 ? n.id : store.nextId++;
        store.nextId = std::max(store.nextId, id + 1);
        std::erase_if(store.items, [id](const StoredNotification& s) { return s.pending.id == id; });
        StoredNotification item;
        item.pending = Pending{id, clock_() + n.delay, n};
        item.pending.notification.id = id;
        store.items.push_back(std::move(item));
        std::stable_sort(store.items.begin(), store.items.end(),
                         [](const StoredNotification& a, const StoredNotification& b) {
                             return a.pending.due < b.pending.due;
                         });
        Write(store);
        return id;
    }

    void CancelAll() override {
        Store store = Read();
        if (store.items.empty()) return;
        store.items.clear();
        Write(store);
    }

    std::vector<Pending> PendingList() const override {
        std::vector<Pending> list;
        for (const StoredNotification& s : Read().items) list.push_back(s.pending);
        return list;
    }

    void ShowDue() override {
        TimePoint now = clock_();
        if (now < earliest_) return;
        Store store = Read();
        std::vector<StoredNotification> due;
        std::erase_if(store.items, [&](StoredNotification& s) {
            if (s.pending.due > now) return false;
            due.push_back(std::move(s));
            return true;
        });
        Write(store); // gone from the folder before they show: never twice
        for (const StoredNotification& s : due)
            if (show_) show_(s.pending.notification);
    }

    void OpenSettings() override {}

private:
    Store Read() const {
        Store store;
        std::string error;
        if (!ReadStore(folder_, store, error))
            log::Error("reminders: {}; it is written afresh at the next change", error);
        return store;
    }
    void Write(const Store& store) {
        std::string error;
        if (!WriteStore(folder_, store, error)) log::Error("reminders: {}", error);
        platform::DataFolderWritten();
        Remember(store);
    }
    void Remember(const Store& store) {
        earliest_ = TimePoint::max();
        for (const StoredNotification& s : store.items) earliest_ = std::min(earliest_, s.pending.due);
    }

    std::filesystem::path folder_;
    Clock clock_;
    std::function<void(const Notification&)> show_;
    TimePoint earliest_ = TimePoint::max();
};

} // namespace

std::unique_ptr<Service> MakePageService(std::filesystem::path folder, Clock clock,
                                         std::function<void(const Notification&)> show) {
    return std::make_unique<PageService>(std::move(folder), std::move(clock), std::move(show));
}

} // namespace engine::notifications
