#pragma once
// The app's persistent data folder: where the game keeps what must outlive a run (the save file).
// $XDG_DATA_HOME/skyraid, else ~/.local/share/skyraid; the environment variable SKYRAID_DATA_DIR
// and the app's --data-dir flag (SetDataFolder) take its place, the flag first.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine::platform {

// --- Choosing the folder ----------------------------------------------------------------------------
// Set by the app's --data-dir flag; an empty path goes back to the usual folder.
void SetDataFolder(std::filesystem::path folder);

// Where the folder is, without touching the disk. `environment` looks up a variable (nullopt when
// unset); tests pass their own. Empty when not even a home folder is known.
using Environment = std::function<std::optional<std::string>(const char* name)>;
std::filesystem::path ResolveDataFolder(const Environment& environment);

// --- Using it -------------------------------------------------------------------------------------------
struct DataFolderResult {
    std::filesystem::path folder; // created when it was missing
    std::string error;            // empty on success, else the folder and what went wrong
    bool ok() const { return error.empty(); }
};

// Resolves the folder from the process environment and creates it when missing.
DataFolderResult DataFolder();

// Called when a write into the data folder is complete (a file replaced, added to or deleted). In the
// browser the folder lives in memory and is copied to the page's lasting storage from here; elsewhere
// the file system already keeps it and this does nothing.
void DataFolderWritten();

} // namespace engine::platform
