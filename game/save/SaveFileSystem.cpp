#include "game/save/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

class PosixFileSystem final : public SaveFileSystem {
public:
    bool Exists(const std::filesystem::path& file) override {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0;
    }

    FsError ReadAll(const std::filesystem::path& file, std::string& bytes) override {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return SystemError("cannot open");
        bytes.clear();
        char buffer[16384];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                std::string error = SystemError("cannot read");
                ::close(fd);
                return error;
            }
            if (n == 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        ::close(fd);
        return std::nullopt;
    }

    FsError WriteAll(const std::filesystem::path& file, std::string_view bytes, bool sync) override {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return SystemError("cannot create");
        const char* at = bytes.data();
        size_t left = bytes.size();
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
        if (::rename(from.c_str(), to.c_str()) != 0) return SystemError("cannot rename");
        return std::nullopt;
    }

    FsError Remove(const std::filesystem::path& file) override {
        if (::unlink(file.c_str()) != 0) return SystemError("cannot delete");
        return std::nullopt;
    }

    FsError SyncFolder(const std::filesystem::path& folder) override {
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

SaveFileSystem& RealFileSystem() {
    static PosixFileSystem system;
    return system;
}
