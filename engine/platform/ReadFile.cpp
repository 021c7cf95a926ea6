#include "engine/platform/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine::platform {
namespace {

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "not a regular file but a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file but a device";
    if (S_ISDIR(mode)) return "not a regular file but a folder";
    if (S_ISSOCK(mode)) return "not a regular file but a socket";
    return "not a regular file";
}

// Closes a descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string LimitText(size_t limit) {
    if (limit >= (size_t{1} << 20) && limit % (size_t{1} << 20) == 0)
        return std::to_string(limit >> 20) + " MiB";
    return std::to_string(limit) + " bytes";
}

// Writes every byte to an open regular file and closes it; the close reports a failed delayed write.
std::string WriteAndClose(Descriptor& d, std::string_view bytes) {
    const char* at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(d.fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return SystemError("cannot write");
        at += n;
        left -= static_cast<size_t>(n);
    }
    int fd = d.fd;
    d.fd = -1;
    if (::close(fd) != 0) return SystemError("cannot close");
    return {};
}

} // namespace

FileRead ReadFileBounded(const std::filesystem::path& file, std::string& bytes, size_t limit) {
    bytes.clear();
    // Opening without blocking and looking at what was opened before reading: a FIFO with no
    // writer or a device would otherwise hold the game, or feed it without end.
    Descriptor d{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (d.fd < 0) {
        if (errno == ENOENT) return {ReadStatus::Missing, "does not exist"};
        if (errno == ENXIO || errno == ENODEV) return {ReadStatus::NotRegular, "not a regular file"};
        return {ReadStatus::Failed, SystemError("cannot open")};
    }
    struct stat info {};
    if (::fstat(d.fd, &info) != 0) return {ReadStatus::Failed, SystemError("cannot look at it")};
    if (!S_ISREG(info.st_mode)) return {ReadStatus::NotRegular, KindOf(info.st_mode)};
    FileRead tooLarge{ReadStatus::TooLarge, "larger than " + LimitText(limit)};
    if (static_cast<uintmax_t>(info.st_size) > limit) return tooLarge;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(d.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return {ReadStatus::Failed, SystemError("cannot read")};
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<size_t>(n) > limit - bytes.size()) {
            bytes.clear();
            return tooLarge;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return {};
}

std::string FileReadMessage(const std::filesystem::path& file, const FileRead& read) {
    return file.string() + ": " + (read.error.empty() ? std::string("cannot be read") : read.error);
}

std::string AppendFileBounded(const std::filesystem::path& file, std::string_view bytes, size_t limit) {
    Descriptor d{::open(
        file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644)};
    if (d.fd < 0) {
        if (errno == ENXIO) return "not a regular file but a FIFO";
        if (errno == ELOOP) return "a symbolic link";
        return SystemError("cannot open");
    }
    struct stat info {};
    if (::fstat(d.fd, &info) != 0) return SystemError("cannot look at it");
    if (!S_ISREG(info.st_mode)) return KindOf(info.st_mode);
    if (static_cast<uintmax_t>(info.st_size) + bytes.size() > limit)
        return "full (at most " + LimitText(limit) + ")";
    return WriteAndClose(d, bytes);
}

std::string WriteFileWhole(const std::filesystem::path& file, std::string_view bytes) {
    // Looked at before it is truncated: what is not a regular file is left as it is.
    Descriptor d{::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644)};
    if (d.fd < 0) {
        if (errno == ENXIO) return "not a regular file but a FIFO";
        return SystemError("cannot open");
    }
    struct stat info {};
    if (::fstat(d.fd, &info) != 0) return SystemError("cannot look at it");
    if (!S_ISREG(info.st_mode)) return KindOf(info.st_mode);
    if (::ftruncate(d.fd, 0) != 0) return SystemError("cannot empty it");
    return WriteAndClose(d, bytes);
}

} // namespace engine::platform
