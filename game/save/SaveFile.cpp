#include "game/save/SaveFile.h"

#include <fmt/format.h>

#include <ctime>

#include "game/save/SaveXml.h"

namespace {

// Room left in a 255-byte file name for ".save", ".tmp" and ".bad-<time>-<n>".
constexpr size_t kLongestSaveName = 200;

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

bool IsPlainSaveName(std::string_view name) {
    if (name.empty() || name.size() > kLongestSaveName) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::filesystem::path SaveFilePath(const std::filesystem::path& folder,
                                   const std::optional<std::string>& saveName, std::string* note) {
    std::string name(kDefaultSaveName);
    if (saveName && IsPlainSaveName(*saveName)) {
        name = *saveName;
    } else if (note) {
        *note = saveName ? fmt::format("save: the save name \"{}\" is not a plain file name; using \"{}\"",
                                       *saveName, kDefaultSaveName)
                         : fmt::format("save: the record has no save name; using \"{}\"", kDefaultSaveName);
    }
    return folder / (name + std::string(kSaveExtension));
}

FsError WriteSaveFile(SaveFileSystem& fs, const std::filesystem::path& file, const SaveData& data,
                      bool sync) {
    // The temporary file sits in the same folder so the rename never crosses file systems and
    // replaces the old file in one step: a kill at any moment leaves either the old or the new file.
    std::filesystem::path temporary = WithSuffix(file, ".tmp");
    std::string bytes = WriteSaveXml(data);
    if (FsError error = fs.WriteAll(temporary, bytes, sync)) {
        fs.Remove(temporary);
        return fmt::format("save file {}: {}", temporary.string(), *error);
    }
    if (FsError error = fs.Rename(temporary, file)) {
        fs.Remove(temporary);
        return fmt::format("save file {}: {}", file.string(), *error);
    }
    // Some file systems cannot flush a folder; the new file is in place all the same.
    if (sync) fs.SyncFolder(file.parent_path());
    return std::nullopt;
}

SaveFileRead ReadSaveFile(SaveFileSystem& fs, const std::filesystem::path& file) {
    SaveFileRead read;
    if (!fs.Exists(file)) return read;
    std::string bytes;
    if (FsError error = fs.ReadAll(file, bytes)) {
        read.status = SaveFileStatus::Bad;
        read.error = fmt::format("save file {}: {}", file.string(), *error);
        return read;
    }
    SaveReadResult parsed = ReadSaveXml(bytes);
    if (!parsed.ok()) {
        read.status = SaveFileStatus::Bad;
        read.error = fmt::format("save file {}: {}", file.string(), *parsed.error);
        return read;
    }
    read.status = SaveFileStatus::Loaded;
    read.data = std::move(parsed.data);
    return read;
}

KeptBadFile KeepBadSaveFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string_view problem,
                            std::chrono::system_clock::time_point now) {
    KeptBadFile result;
    std::filesystem::path aside = WithSuffix(file, ".bad-" + UtcStamp(now));
    for (int n = 2; fs.Exists(aside) && n < 1000; ++n)
        aside = WithSuffix(file, fmt::format(".bad-{}-{}", UtcStamp(now), n));
    if (FsError error = fs.Rename(file, aside)) {
        result.logLine =
            fmt::format("{}; could not keep it aside ({}), so it will not be written over", problem, *error);
        return result;
    }
    result.kept = true;
    result.keptAs = aside;
    result.logLine =
        fmt::format("{}; kept it as {} and going on from the game's own record", problem, aside.string());
    return result;
}
