/*
 * Checks how the folder for the game's data is chosen, created and refused. The choice is tested
 * through made-up environments passed to ResolveDataFolder, while DataFolder is run against real
 * paths in the temporary directory. A folder given to SetDataFolder stays in force for later
 * calls, so each test that sets one clears it again before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/DataFolder.h"

namespace engine::platform {
namespace {

using Variables = std::map<std::string, std::string>;

// The lambda holds its own copy of the map. A missing name gives nullopt, while a name set to ""
// gives an empty string, so the two can be tested apart.
Environment Fake(Variables variables) {
    return [variables](const char* name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataFolder, ChosenByFlagThenVariableThenXdgThenHome) {
    struct Case {
        Variables variables;
        const char* folder;
    };
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME. SKYRAID_DATA_DIR is used
    // as it stands, with no "skyraid" added, and no variables at all give an empty path.
    const Case cases[] = {
        {{{"HOME", "/home/pilot"}}, "/home/pilot/.local/share/skyraid"},
        {{{"HOME", "/home/pilot"}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/skyraid"},
        {{{"HOME", "/home/pilot"}, {"XDG_DATA_HOME", "relative/xdg"}}, "/home/pilot/.local/share/skyraid"},
        {{{"HOME", "/home/pilot"}, {"XDG_DATA_HOME", ""}}, "/home/pilot/.local/share/skyraid"},
        {{{"HOME", "/home/pilot"}, {"XDG_DATA_HOME", "/xdg"}, {"SKYRAID_DATA_DIR", "/tests/run1"}},
         "/tests/run1"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveDataFolder(Fake(c.variables)), c.folder);

    SetDataFolder("/from/flag");
    EXPECT_EQ(ResolveDataFolder(Fake({{"SKYRAID_DATA_DIR", "/tests/run1"}})), "/from/flag");
    SetDataFolder({});
    EXPECT_EQ(ResolveDataFolder(Fake({{"SKYRAID_DATA_DIR", "/tests/run1"}})), "/tests/run1");
}

TEST(DataFolder, IsCreatedWhenMissing) {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("skyraid-folder-" + std::to_string(::getpid()));
    std::filesystem::path folder = root / "nested" / "skyraid";
    std::filesystem::remove_all(root);
    SetDataFolder(folder);
    DataFolderResult result = DataFolder();
    // Cleared before the checks, so a failing one can't leave the folder set for the next test.
    SetDataFolder({});
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.folder, folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(root);
}

TEST(DataFolder, AFileInTheWayIsAClearError) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("skyraid-notafolder-" + std::to_string(::getpid()));
    {
        // Creates an empty file exactly where the folder should be.
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    SetDataFolder(file);
    DataFolderResult result = DataFolder();
    SetDataFolder({});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    std::filesystem::remove(file);
}

} // namespace
} // namespace engine::platform
