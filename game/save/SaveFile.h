#pragma once
// The save file on disk: where it lives, how it is replaced without ever leaving a half-written
// file behind, and what happens to a file that cannot be read (it is kept aside, never deleted).

#include <chrono>
#include <cstddef>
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
// replaced by the default name; for one that is not plain `note` (when given) receives a log line
// saying so (an absent name is every first start's and needs no line).
std::filesystem::path SaveFilePath(const std::filesystem::path& folder,
                                   const std::optional<std::string>& saveName, std::string* note = nullptr);

// --- Writing ------------------------------------------------------------------------------------------
// Writes `data` to a temporary file beside `file`, flushes it to storage (unless `sync` is false:
// benchmarks only) and renames it over `file`. On any failure the old file is left as it was and
// the error names the file and the problem. Only a regular file is replaced: anything else at
// `file` (a FIFO, a device, a folder) is an error and is left as it is.
FsError WriteSaveFile(SaveFileSystem& fs, const std::filesystem::path& file, const SaveData& data,
                      bool sync = true);

// What writing one file needs besides the record, made once and kept: the file's paths and the
// room its text is written into, so that a save during a battle asks the heap for nothing.
struct SaveWriter {
    explicit SaveWriter(std::filesystem::path saveFile);
    std::filesystem::path file;
    std::filesystem::path temporary; // beside it, renamed over it
    std::filesystem::path folder;
    std::string bytes;
};
FsError WriteSaveFile(SaveFileSystem& fs, SaveWriter& writer, const SaveData& data, bool sync = true);

// --- Reading ------------------------------------------------------------------------------------------
// No save the game writes comes near this; a larger file is refused unread.
inline constexpr size_t kLargestSaveFile = 1 << 20;

enum class SaveFileStatus {
    Loaded,
    Missing,
    Bad,        // what the file holds is wrong: it may be kept aside and replaced
    Unreadable, // the system cannot give it (not a regular file, no permission, an I/O error): leave it be
};

struct SaveFileRead {
    SaveFileStatus status = SaveFileStatus::Missing;
    SaveData data;           // when Loaded, and when Bad with valuesRead
    std::string error;       // when Bad or Unreadable: the file and what is wrong with it
    bool valuesRead = false; // Bad only for values the game cannot play with; `data` holds them
};

SaveFileRead ReadSaveFile(SaveFileSystem& fs, const std::filesystem::path& file);

// --- A file that cannot be read -------------------------------------------------------------------------
struct KeptBadFile {
    bool kept = false;            // false: the file could not be moved and is still in place
    std::filesystem::path keptAs; // "<file>.bad-<UTC time>" when kept
    std::string logLine;          // one line for the log naming the file and the problem
};

// Moves a bad file aside so the player's data stays on the device for support to recover, and a
// fresh file can be written in its place. It never takes the name of a file already there.
KeptBadFile KeepBadSaveFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string_view problem,
                            std::chrono::system_clock::time_point now);
