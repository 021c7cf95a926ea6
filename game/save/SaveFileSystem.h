#pragma once
// The few file operations a save needs, behind an interface so that tests can make a write or a
// rename fail half way and show that the player's old file survives. Only regular files are read,
// written or renamed over: a FIFO, a device or a folder at a save path is refused, never blocked
// on and never replaced.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/ReadFile.h"

// Empty when the operation worked, otherwise what went wrong (the system's own words).
using FsError = std::optional<std::string>;

// What is at a path, following symbolic links.
enum class FileKind {
    Missing,
    Regular,
    Other,   // a FIFO, a device, a folder, a socket
    Unknown, // the system would not say (the folder cannot be searched, an I/O error)
};
struct FileLook {
    FileKind kind = FileKind::Missing;
    std::string error; // for Other: what it is; for Unknown: the system's reason
};

// Reading is the platform's one rule for every file the game reads.
using ReadStatus = engine::platform::ReadStatus;
using FileRead = engine::platform::FileRead;

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    // --- Looking ------------------------------------------------------------------------------------
    virtual FileLook Look(const std::filesystem::path& file) = 0;
    // The whole of a regular file of at most `limit` bytes.
    virtual FileRead ReadAll(const std::filesystem::path& file, std::string& bytes, size_t limit) = 0;
    FileRead ReadAll(const std::filesystem::path& file, std::string& bytes) {
        return ReadAll(file, bytes, std::numeric_limits<size_t>::max());
    }

    // --- Changing -----------------------------------------------------------------------------------
    // Creates or truncates the regular file `file` (never through a symbolic link), writes every
    // byte, and with `sync` waits until the bytes are on the storage (fsync) before closing.
    virtual FsError WriteAll(const std::filesystem::path& file, std::string_view bytes, bool sync) = 0;
    virtual FsError Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual FsError Remove(const std::filesystem::path& file) = 0;
    // Makes a rename inside `folder` survive a power cut.
    virtual FsError SyncFolder(const std::filesystem::path& folder) = 0;
};

// The device's real file system (POSIX calls).
SaveFileSystem& RealFileSystem();
