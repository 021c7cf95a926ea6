#pragma once
// The real file system with switches that make one operation fail, the way a killed app or a full
// storage would: the write stops half way, or the rename never happens.

#include <string>

#include "game/save/SaveFileSystem.h"

namespace testdata {

class FaultyFileSystem final : public SaveFileSystem {
public:
    bool failWriteHalfWay = false;
    bool failRename = false;
    bool failRemove = false;
    int writes = 0;
    int renames = 0;

    bool Exists(const std::filesystem::path& file) override { return RealFileSystem().Exists(file); }
    FsError ReadAll(const std::filesystem::path& file, std::string& bytes) override {
        return RealFileSystem().ReadAll(file, bytes);
    }
    FsError WriteAll(const std::filesystem::path& file, std::string_view bytes, bool sync) override {
        ++writes;
        if (failWriteHalfWay) {
            RealFileSystem().WriteAll(file, bytes.substr(0, bytes.size() / 2), false);
            return std::string("cannot write: No space left on device");
        }
        return RealFileSystem().WriteAll(file, bytes, sync);
    }
    FsError Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        ++renames;
        if (failRename) return std::string("cannot rename: Input/output error");
        return RealFileSystem().Rename(from, to);
    }
    FsError Remove(const std::filesystem::path& file) override {
        if (failRemove) return std::string("cannot delete: Input/output error");
        return RealFileSystem().Remove(file);
    }
    FsError SyncFolder(const std::filesystem::path& folder) override {
        return RealFileSystem().SyncFolder(folder);
    }
};

} // namespace testdata
