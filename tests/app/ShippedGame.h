#pragma once
// What the tests of the shipped game share: the source tree's content read once (with the game's
// sounds registered, as the app does), and a save folder of the test's own so a player's save is
// never read or written.

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/platform/DataFolder.h"
#include "game/sound/GameSounds.h"

namespace test {

inline const engine::Content& Shipped() {
    static engine::Content* content = [] {
        RegisterGameSounds();
        auto* c = new engine::Content;
        EXPECT_TRUE(c->LoadDirectory(SKYRAID_CONTENT_DIR)) << c->ErrorReport();
        return c;
    }();
    return *content;
}

// A fresh save folder named after the running test, made empty and set as the data folder.
struct FreshSave {
    std::filesystem::path folder;
    explicit FreshSave(const std::string& prefix) {
        folder = std::filesystem::temp_directory_path() /
                 (prefix + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::platform::SetDataFolder(folder);
    }
    ~FreshSave() {
        engine::platform::SetDataFolder({});
        std::error_code e;
        std::filesystem::remove_all(folder, e);
    }
};

} // namespace test
