/*
 * Picks the persistent data folder and makes sure it exists. DataFolder resolves a path from the
 * process environment, creates it and reports disk errors as text. The folder given to
 * SetDataFolder is process-wide and read at each resolve, so it must be set before the first use
 * that should see it.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::platform {

namespace {

std::filesystem::path& FlagFolder() {
    static std::filesystem::path folder;
    return folder;
}

// A variable set to an empty string counts as unset, so the next choice applies.
std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

} // namespace

void SetDataFolder(std::filesystem::path folder) {
    FlagFolder() = std::move(folder);
}

std::filesystem::path ResolveDataFolder(const Environment& environment) {
    if (!FlagFolder().empty()) return FlagFolder();
    // Used exactly as given, with no "skyraid" subfolder, whereas an XDG_DATA_HOME of /x gives
    // /x/skyraid.
    if (auto dir = environment("SKYRAID_DATA_DIR"); dir && !dir->empty()) return *dir;
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    if (auto xdg = environment("XDG_DATA_HOME");
        xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "skyraid";
    if (auto home = environment("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / "skyraid";
    return {};
}

DataFolderResult DataFolder() {
    DataFolderResult result;
    result.folder = ResolveDataFolder(ProcessEnvironment);
    if (result.folder.empty()) {
        result.error = "no data folder: neither SKYRAID_DATA_DIR, XDG_DATA_HOME nor HOME is set";
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(result.folder, ec);
    // An existing folder is no error, so ec decides and not the return value. On failure
    // result.folder keeps the path tried, so callers must test ok().
    if (ec) {
        result.error = "data folder " + result.folder.string() + ": cannot create it: " + ec.message();
        return result;
    }
    bool isFolder = std::filesystem::is_directory(result.folder, ec);
    if (ec) {
        result.error = "data folder " + result.folder.string() + ": cannot look at it: " + ec.message();
        return result;
    }
    if (!isFolder) {
        result.error = "data folder " + result.folder.string() + ": exists but is not a folder";
        return result;
    }
    return result;
}

void DataFolderWritten() {
#ifdef __EMSCRIPTEN__
    // web/DataFolder.js; absent when the page did not set it up (node runs of the tools).
    EM_ASM({
        if (Module["skyraidDataWritten"]) Module["skyraidDataWritten"]();
    });
#endif
}

} // namespace engine::platform
