#pragma once
// How the game reads any file it is handed: a save, a font, a model, a content file, a script, a
// replay, the reminders. Only a regular file is read; a FIFO, a device or a folder is refused with a
// message that says what it is, and never waited on. The file is opened without blocking and looked
// at through the open descriptor (so a link swapped under it cannot fool the check), and read up to a
// limit fitted to its kind: past the limit it is refused, never read whole.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::platform {

// --- Limits by kind ---------------------------------------------------------------------------------
inline constexpr size_t kMaxSaveFileBytes = size_t{1} << 20;       // the player's save: 1 MiB
inline constexpr size_t kMaxContentFileBytes = size_t{8} << 20;    // one content JSON file
inline constexpr size_t kMaxFontFileBytes = size_t{16} << 20;      // one TrueType font
inline constexpr size_t kMaxModelFileBytes = size_t{8} << 20;      // one binary glTF model
inline constexpr size_t kMaxScriptFileBytes = size_t{4} << 20;     // a play script
inline constexpr size_t kMaxRemindersFileBytes = size_t{1} << 20;  // the reminders store
inline constexpr size_t kMaxAnalyticsFileBytes = size_t{64} << 20; // the events file, grown by appends

enum class ReadStatus {
    Read,
    Missing,
    NotRegular, // a FIFO, a device, a folder, a socket: refused unread
    TooLarge,   // larger than the limit: refused after reading at most limit + 1 bytes
    Failed,     // the system could not open or read it
};

struct FileRead {
    ReadStatus status = ReadStatus::Read;
    std::string error; // for all but Read: what is wrong ("not a regular file but a FIFO")
    bool ok() const { return status == ReadStatus::Read; }
};

// The whole of the regular file `file` of at most `limit` bytes into `bytes` (emptied on failure).
FileRead ReadFileBounded(const std::filesystem::path& file, std::string& bytes, size_t limit);

// "FILE: WHAT" for a failed read (Missing reads "FILE: does not exist").
std::string FileReadMessage(const std::filesystem::path& file, const FileRead& read);

// Appends `bytes` to the regular file `file` (created when missing, never through a symbolic link and
// never waiting on a FIFO) unless the file would grow past `limit`. Empty on success, else what went wrong.
std::string AppendFileBounded(const std::filesystem::path& file, std::string_view bytes, size_t limit);

// Creates or truncates the regular file `file` and writes every byte of `bytes` (never waiting on a
// FIFO, never writing into a device). Empty on success, else what went wrong ("cannot write: No space
// left on device").
std::string WriteFileWhole(const std::filesystem::path& file, std::string_view bytes);

} // namespace engine::platform
