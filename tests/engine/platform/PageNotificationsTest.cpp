// The browser page's reminders: kept in the data folder while the player is away, and on return the
// ones that fell due are handed to the page's card, once each, soonest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../game/support/TempFolder.h"
#include "engine/platform/Notifications.h"

namespace notify = engine::notifications;
using namespace std::chrono_literals;

namespace {

struct PageFixture : ::testing::Test {
    testdata::TempFolder folder;
    notify::TimePoint now = notify::TimePoint(1766650000s);
    std::vector<std::string> shown;
    std::unique_ptr<notify::Service> Make() {
        return notify::MakePageService(
            folder.path(), [this] { return now; },
            [this](const notify::Notification& n) { shown.push_back(n.title); });
    }
    static notify::Notification Reminder(std::chrono::seconds delay, const char* title) {
        notify::Notification n;
        n.delay = delay;
        n.title = title;
        n.message = "Click for details..";
        return n;
    }
};

TEST_F(PageFixture, ShowsOnReturnWhatFellDueWhileAwayOnceEach) {
    auto page = Make();
    page->RequestPermission();
    EXPECT_EQ(page->permission(), notify::Permission::Granted); // nothing was asked of the player
    page->Schedule(Reminder(3600s, "Weapon needs upgrading"));
    page->Schedule(Reminder(43200s, "More areas to discover.."));
    page->Schedule(Reminder(86400s, "Portal is awaiting.."));
    now += 30min;
    page->ShowDue();
    EXPECT_TRUE(shown.empty()); // back after half an hour: nothing had fallen due

    now += 12h;
    auto reopened = Make(); // the tab was closed meanwhile: the folder kept them
    reopened->ShowDue();
    EXPECT_EQ(shown, (std::vector<std::string>{"Weapon needs upgrading", "More areas to discover.."}));
    reopened->ShowDue();
    EXPECT_EQ(shown.size(), 2u);
    ASSERT_EQ(reopened->PendingList().size(), 1u);
    reopened->CancelAll();
    EXPECT_TRUE(reopened->PendingList().empty());
}

} // namespace
