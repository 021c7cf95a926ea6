// The file of pending reminders in the data folder: what it accepts, and what it refuses with the
// field named, as a damaged or hand-edited file would have it.
#include <gtest/gtest.h>

#include <string>

#include "../../game/support/TempFolder.h"
#include "engine/platform/NotificationsStore.h"

namespace notify = engine::notifications;

namespace {

// Checks the reminder file in both directions: literal JSON goes through ParseStore, and a filled
// store goes through WriteStore and ReadStore in a temporary folder. Refused text must name its
// fault and leave the store without items, so a caller never sees half a list. Accepted text shows
// which fields may be absent.
TEST(NotificationsStoreTest, RefusesAnythingButReminders) {
    struct Case {
        const char* text;
        // Otherwise a fragment searched for anywhere in the error, so the words around it are free
        // to change.
        const char* problem; // empty: accepted
    };
    // The accepted rows show that both top-level fields and the title are optional, and that a
    // negative id and a due time of 0 are valid. The large numbers sit just past a limit:
    // 4294967296 is 2^32, too big for a 32-bit id, and 18446744073709551615 is 2^64 - 1, too big
    // for a signed 64-bit time. 1e300 is a number in JSON but is not parsed as an integer.
    const Case cases[] = {
        {R"({"nextId": 2, "pending": [{"id": 1, "due": 1766650000, "title": "t"}]})", ""},
        {R"({})", ""},
        {R"({"pending": [{"id": -5, "due": 0}]})", ""},
        {"{ not json", "parse error"},
        {R"([1, 2])", "an object at the top"},
        {R"({"pending": {"id": 1}})", "'pending' must be a list"},
        {R"({"pending": [7]})", "a reminder must be an object"},
        {R"({"pending": [{"due": 5}]})", "no 'id'"},
        {R"({"pending": [{"id": 1.5, "due": 5}]})", "'id' must be a whole number"},
        {R"({"pending": [{"id": 4294967296, "due": 5}]})", "'id' must be a whole number"},
        {R"({"pending": [{"id": 1, "due": -1}]})", "'due' must be a whole number"},
        {R"({"pending": [{"id": 1, "due": 1e300}]})", "'due' must be a whole number"},
        {R"({"pending": [{"id": 1, "due": 18446744073709551615}]})", "'due' must be a whole number"},
        {R"({"nextId": 0})", "'nextId' must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each row, so neither items nor an error from an earlier row can satisfy the
        // checks.
        notify::Store store;
        std::string error;
        bool ok = notify::ParseStore(c.text, store, error);
        EXPECT_EQ(ok, std::string(c.problem).empty()) << error;
        if (!ok) {
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
            EXPECT_TRUE(store.items.empty());
        }
    }
}

// A store whose next id is the largest there is (or one already taken) numbers the new reminder with
// the lowest id free: nothing overflows, and every reminder it held is still there.
TEST(NotificationsStoreTest, ANewIdPastTheLargestTakesTheLowestFreeOneAndKeepsEveryReminder) {
    notify::Store store;
    auto hold = [&](int32_t id) {
        notify::StoredNotification s;
        s.pending.id = id;
        store.items.push_back(s);
        return id;
    };
    for (int32_t id : {1, 2, 4, INT32_MAX - 1}) hold(id);
    store.nextId = INT32_MAX;
    EXPECT_EQ(hold(notify::TakeId(store)), 3);
    EXPECT_EQ(store.nextId, 4);
    EXPECT_EQ(hold(notify::TakeId(store)), 5); // 4 is taken
    EXPECT_EQ(store.nextId, 6);
    store.nextId = INT32_MAX - 2;
    EXPECT_EQ(hold(notify::TakeId(store)), INT32_MAX - 2);
    EXPECT_EQ(store.nextId, INT32_MAX - 1);
    EXPECT_EQ(hold(notify::TakeId(store)), 6); // INT32_MAX - 1 is taken, and INT32_MAX is never handed out
    EXPECT_EQ(store.items.size(), 8u);
    testdata::TempFolder folder;
    std::string error;
    ASSERT_TRUE(notify::WriteStore(folder.path(), store, error)) << error;
    notify::Store back;
    ASSERT_TRUE(notify::ReadStore(folder.path(), back, error)) << error;
    EXPECT_EQ(back.items.size(), 8u);
}

TEST(NotificationsStoreTest, WrittenRemindersReadBackSoonestFirst) {
    testdata::TempFolder folder;
    notify::Store store;
    store.nextId = 9;
    // Ids 3, 1, 2 get due times 1766650300, 1766650100 and 1766650200, so soonest first reads back
    // as 1, 2, 3.
    for (int32_t id : {3, 1, 2}) {
        notify::StoredNotification s;
        s.pending.id = id;
        s.pending.due = notify::TimePoint(std::chrono::seconds(1766650000 + 100 * id));
        s.pending.notification.title = "title " + std::to_string(id);
        s.pending.notification.smallIcon = notify::SmallIcon::Star;
        s.pending.notification.smallIconColor = {0, 0.5f, 0, 1};
        // Only id 2 has a unit; finding it at index 1 afterwards shows that it moved with its
        // reminder.
        s.unit = id == 2 ? "skyraid-reminder-00000000-2" : "";
        store.items.push_back(s);
    }
    std::string error;
    ASSERT_TRUE(notify::WriteStore(folder.path(), store, error)) << error;
    notify::Store back;
    ASSERT_TRUE(notify::ReadStore(folder.path(), back, error)) << error;
    EXPECT_EQ(back.nextId, 9);
    ASSERT_EQ(back.items.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.items[static_cast<size_t>(i)].pending.id, i + 1);
        EXPECT_EQ(back.items[static_cast<size_t>(i)].pending.notification.title,
                  "title " + std::to_string(i + 1));
        EXPECT_EQ(back.items[static_cast<size_t>(i)].pending.notification.smallIcon, notify::SmallIcon::Star);
    }
    EXPECT_EQ(back.items[1].unit, "skyraid-reminder-00000000-2");
    EXPECT_FLOAT_EQ(back.items[0].pending.notification.smallIconColor.g, 0.5f);
    // A successful write may leave no companion with the .new suffix beside the store.
    EXPECT_FALSE(std::filesystem::exists(notify::StoreFile(folder.path()).string() + ".new"));
}

} // namespace
