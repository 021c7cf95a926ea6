#pragma once
// The save file on disk: where it lives, how it is replaced without ever leaving a half-written
// file behind, and what happens to a file that cannot be read (it is kept aside, never deleted).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/SaveData.h"
#include "game/save/SaveFileSystem.h"

// --- The file's name ----------------------------------------------------------------------------------
inline constexpr std::string_view kDefaultSaveName = "PlayerSave";
inline constexpr std::string_view kSaveExtension = ".save";

// A name that stays inside the data folder: not empty, no "/" or "\", no "..", no control
// characters, short enough for the file system with the extension and the temporary suffixes.
bool IsPlainSaveName(std::string_view name);

// The file for a record: folder / saveName ".save". A saveName that is absent or not plain is
// replaced by the default name, and `note` (when given) receives a log line saying so.
std::filesystem::path SaveFilePath(const std::filesystem::path& folder,
                                   const std::optional<std::string>& saveName, std::string* note = nullptr);

// --- Writing ------------------------------------------------------------------------------------------
// Writes `data` to a temporary file beside `file`, flushes it to storage (unless `sync` is false:
// benchmarks only) and renames it over `file`. On any failure the old file is left as it was and
// the error names the file and the problem.
FsError WriteSaveFile(SaveFileSystem& fs, const std::filesystem::path& file, const SaveData& data,
                      bool sync = true);

// --- Reading ------------------------------------------------------------------------------------------
enum class SaveFileStatus { Loaded, Missing, Bad };

struct SaveFileRead {
    SaveFileStatus status = SaveFileStatus::Missing;
    SaveData data;     // when Loaded
    std::string error; // when Bad: the file and what is wrong with it
};

SaveFileRead ReadSaveFile(SaveFileSystem& fs, const std::filesystem::path& file);

// --- A file that cannot be read -------------------------------------------------------------------------
struct KeptBadFile {
    bool kept = false;            // false: the file could not be moved and is still in place
    std::filesystem::path keptAs; // "<file>.bad-<UTC time>" when kept
    std::string logLine;          // one line for the log naming the file and the problem
};

// Moves an unreadable file aside so the player's data stays on the device for support to recover,
// and a fresh file can be written in its place.
KeptBadFile KeepBadSaveFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string_view problem,
                            std::chrono::system_clock::time_point now);
