#include "game/save/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/platform/DataFolder.h"
#include "engine/platform/ReadFile.h"

namespace {

// Reads errno, so it has to run right after the failed call. That is why the error paths below
// build their text before calling close, which may set errno itself.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "is not a regular file but a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is not a regular file but a device";
    if (S_ISDIR(mode)) return "is not a regular file but a folder";
    return "is not a regular file";
}

class PosixFileSystem final : public SaveFileSystem {
public:
    FileLook Look(const std::filesystem::path& file) override {
        struct stat info {};
        // stat follows links, so a link whose target is gone counts as Missing, and so does a path
        // whose parent folder does not exist.
        if (::stat(file.c_str(), &info) != 0) {
            if (errno == ENOENT) return {FileKind::Missing, {}};
            return {FileKind::Unknown, SystemError("cannot look at it")};
        }
        if (!S_ISREG(info.st_mode)) return {FileKind::Other, KindOf(info.st_mode)};
        return {FileKind::Regular, {}};
    }

    using SaveFileSystem::ReadAll;
    FileRead ReadAll(const std::filesystem::path& file, std::string& bytes, size_t limit) override {
        FileRead read = engine::platform::ReadFileBounded(file, bytes, limit);
        // The save tells a missing file apart by its status alone.
        if (read.status == ReadStatus::Missing) read.error.clear();
        return read;
    }

    // O_TRUNC empties an existing file at open, so any later failure leaves an empty or partial
    // file here. Callers must write to a temporary path and rename it only after success.
    FsError WriteAll(const std::filesystem::path& file, std::string_view bytes, bool sync) override {
        // Never through a link, never waiting on a FIFO, never into a device.
        int fd = ::open(file.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) return SystemError("cannot create");
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            std::string error = SystemError("cannot look at it");
            ::close(fd);
            return error;
        }
        if (!S_ISREG(info.st_mode)) {
            ::close(fd);
            return KindOf(info.st_mode);
        }
        const char* at = bytes.data();
        size_t left = bytes.size();
        // write may take fewer bytes than offered: if 6000 of 10000 are accepted, the next round
        // offers the remaining 4000. Empty input skips the loop and leaves an empty file.
        while (left > 0) {
            ssize_t n = ::write(fd, at, left);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                std::string error = SystemError("cannot write");
                ::close(fd);
                return error;
            }
            at += n;
            left -= static_cast<size_t>(n);
        }
        // The flush must come before the caller's rename; otherwise a power cut could keep the new
        // name but lose the contents.
        if (sync && ::fsync(fd) != 0) {
            std::string error = SystemError("cannot flush to storage");
            ::close(fd);
            return error;
        }
        // close can report a failed delayed write (NFS, full disk): that is a failed save too.
        if (::close(fd) != 0) return SystemError("cannot close");
        return std::nullopt;
    }

    FsError Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // rename replaces an existing target in one step, but fails across file systems, so both
        // paths must be on the same one.
        if (::rename(from.c_str(), to.c_str()) != 0) return SystemError("cannot rename");
        // Every save ends with this replace (or a delete): then the folder may go to lasting storage.
        engine::platform::DataFolderWritten();
        return std::nullopt;
    }

    FsError Remove(const std::filesystem::path& file) override {
        if (::unlink(file.c_str()) != 0) return SystemError("cannot delete");
        engine::platform::DataFolderWritten();
        return std::nullopt;
    }

    FsError SyncFolder(const std::filesystem::path& folder) override {
        // A bare file name has an empty parent path, which open would reject; it means the current
        // folder.
        int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return SystemError("cannot open folder");
        int rc = ::fsync(fd);
        std::string error = rc != 0 ? SystemError("cannot flush folder") : std::string();
        ::close(fd);
        if (rc != 0) return error;
        return std::nullopt;
    }
};

} // namespace

// Built on the first call and kept until the program exits. Callers may hold the address but must
// not delete it.
SaveFileSystem& RealFileSystem() {
    static PosixFileSystem system;
    return system;
}
