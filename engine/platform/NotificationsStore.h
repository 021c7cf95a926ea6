#pragma once
// The desktop's pending notifications, kept in one JSON file of the data folder so that they outlive
// the game: written when scheduled and cancelled, read by whichever process shows them (the game, or
// the command a timer runs), each entry removed once it is shown so that none is shown twice.
//
//     {"nextId": 5, "pending": [{"id": 1, "due": 1766650000, "title": "...", "message": "...",
//      "icon": "bell", "color": [1, 0.92, 0.016, 1], ..., "unit": "skyraid-reminder-1a2b3c-1"}]}
//
// A lock file beside it keeps two processes from editing it at once.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Notifications.h"

namespace engine::notifications {

struct StoredNotification {
    Pending pending;
    std::string unit; // the service manager's timer for it; empty when none was made
};

struct Store {
    int32_t nextId = 1;
    std::vector<StoredNotification> items; // soonest first
};

std::filesystem::path StoreFile(const std::filesystem::path& folder);

// The id for a new reminder: the store's next one, or, when that would run past the largest id or is
// already taken, the lowest id no pending reminder has. Never overflows; every held reminder stays.
int32_t TakeId(Store& store);

// The file's text and back. ParseStore gives false and what is wrong for anything but a list of
// reminders with whole-number ids and due times in range; `store` is then empty.
bool ParseStore(std::string_view text, Store& store, std::string& error);
std::string StoreText(const Store& store);

// A missing file is an empty store. A file that cannot be read or parsed gives false and an error
// naming the file; `store` is then empty.
bool ReadStore(const std::filesystem::path& folder, Store& store, std::string& error);
// Written whole beside the old one and renamed over it, so a crash leaves one or the other.
bool WriteStore(const std::filesystem::path& folder, const Store& store, std::string& error);

// Holds an exclusive lock on folder/reminders.lock while it lives (waits for another holder).
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& folder);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace engine::notifications
