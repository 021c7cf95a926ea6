#pragma once
// The few file operations a save needs, behind an interface so that tests can make a write or a
// rename fail half way and show that the player's old file survives.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Empty when the operation worked, otherwise what went wrong (the system's own words).
using FsError = std::optional<std::string>;

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    // --- Looking ------------------------------------------------------------------------------------
    virtual bool Exists(const std::filesystem::path& file) = 0;
    virtual FsError ReadAll(const std::filesystem::path& file, std::string& bytes) = 0;

    // --- Changing -----------------------------------------------------------------------------------
    // Creates or truncates `file`, writes every byte, and with `sync` waits until the bytes are on
    // the storage (fsync) before closing.
    virtual FsError WriteAll(const std::filesystem::path& file, std::string_view bytes, bool sync) = 0;
    virtual FsError Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual FsError Remove(const std::filesystem::path& file) = 0;
    // Makes a rename inside `folder` survive a power cut.
    virtual FsError SyncFolder(const std::filesystem::path& folder) = 0;
};

// The device's real file system (POSIX calls).
SaveFileSystem& RealFileSystem();
