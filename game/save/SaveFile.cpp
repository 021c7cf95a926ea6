#include "game/save/SaveFile.h"

#include <fmt/format.h>

#include <ctime>

#include "game/save/SaveXml.h"

namespace {

// Room left in a 255-byte file name for ".save", ".tmp" and ".bad-<time>-<n>".
constexpr size_t kLongestSaveName = 200;

// Appends to the full name, so "a.save" becomes "a.save.tmp"; replacing the extension would drop
// ".save".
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

// Refuses separators, control characters and two dots in a row anywhere, so "a..b" fails too. The
// length counts bytes: 200 passes, 201 does not.
bool IsPlainSaveName(std::string_view name) {
    if (name.empty() || name.size() > kLongestSaveName) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Where char is signed, bytes above 0x7F are negative and would wrongly count as below
        // 0x20.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::filesystem::path SaveFilePath(const std::filesystem::path& folder,
                                   const std::optional<std::string>& saveName, std::string* note) {
    // An absent name takes the default silently; a refused one takes it too, but also fills the
    // note if the caller passed one.
    std::string name(kDefaultSaveName);
    if (saveName && IsPlainSaveName(*saveName)) {
        name = *saveName;
    } else if (saveName && note) {
        *note = fmt::format("save: the save name {} is not a plain file name; using \"{}\"",
                            QuoteForLog(*saveName), kDefaultSaveName);
    }
    return folder / (name + std::string(kSaveExtension));
}

SaveWriter::SaveWriter(std::filesystem::path saveFile)
    : file(std::move(saveFile)), temporary(WithSuffix(file, ".tmp")), folder(file.parent_path()) {
    bytes.reserve(4096); // a save with a long roster of bunkers is some 2 KB
}

FsError WriteSaveFile(SaveFileSystem& fs, const std::filesystem::path& file, const SaveData& data,
                      bool sync) {
    SaveWriter writer(file);
    return WriteSaveFile(fs, writer, data, sync);
}

FsError WriteSaveFile(SaveFileSystem& fs, SaveWriter& writer, const SaveData& data, bool sync) {
    // The temporary file sits in the same folder so the rename never crosses file systems and
    // replaces the old file in one step: a kill at any moment leaves either the old or the new file.
    const std::filesystem::path& file = writer.file;
    const std::filesystem::path& temporary = writer.temporary;
    FileLook there = fs.Look(file);
    if (there.kind == FileKind::Other)
        return fmt::format("save file {}: {}; it is left as it is", file.string(), there.error);
    if (there.kind == FileKind::Unknown) return fmt::format("save file {}: {}", file.string(), there.error);
    WriteSaveXml(data, writer.bytes);
    if (FsError error = fs.WriteAll(temporary, writer.bytes, sync)) {
        fs.Remove(temporary);
        return fmt::format("save file {}: {}", temporary.string(), *error);
    }
    if (FsError error = fs.Rename(temporary, file)) {
        fs.Remove(temporary);
        return fmt::format("save file {}: {}", file.string(), *error);
    }
    // Some file systems cannot flush a folder; the new file is in place all the same.
    if (sync) fs.SyncFolder(writer.folder);
    return std::nullopt;
}

SaveFileRead ReadSaveFile(SaveFileSystem& fs, const std::filesystem::path& file) {
    SaveFileRead read;
    std::string bytes;
    FileRead got = fs.ReadAll(file, bytes, kLargestSaveFile);
    switch (got.status) {
    case ReadStatus::Read:
        break;
    case ReadStatus::Missing:
        // No file is not treated as an error: the result goes back as constructed, with no
        // message.
        return read;
    // Too large counts as bad content, whereas the failures below say nothing about the content
    // and get a status of their own.
    case ReadStatus::TooLarge:
        read.status = SaveFileStatus::Bad;
        read.error = fmt::format("save file {}: {}; a save file is at most {} bytes", file.string(),
                                 got.error, kLargestSaveFile);
        return read;
    case ReadStatus::NotRegular:
    case ReadStatus::Failed:
        read.status = SaveFileStatus::Unreadable;
        read.error = fmt::format("save file {}: {}", file.string(), got.error);
        return read;
    }
    SaveReadResult parsed = ReadSaveXml(bytes);
    if (!parsed.ok()) {
        read.status = SaveFileStatus::Bad;
        read.error = fmt::format("save file {}: {}", file.string(), *parsed.error);
        return read;
    }
    // Moved in before the values are checked, so that a record with a bad value still reaches the
    // caller, marked by valuesRead. A parse failure returns earlier, without data.
    read.data = std::move(parsed.data);
    if (std::optional<std::string> problem = CheckSaveValues(read.data)) {
        read.status = SaveFileStatus::Bad;
        read.valuesRead = true;
        read.error = fmt::format("save file {}: {}", file.string(), *problem);
        return read;
    }
    read.status = SaveFileStatus::Loaded;
    return read;
}

// Fills the log line in both outcomes, while keptAs is set only when the rename succeeded.
KeptBadFile KeepBadSaveFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string_view problem,
                            std::chrono::system_clock::time_point now) {
    KeptBadFile result;
    // A name nothing has: rename would silently replace a file kept aside before.
    std::filesystem::path aside = WithSuffix(file, ".bad-" + UtcStamp(now));
    FileLook there = fs.Look(aside);
    // Tries the bare stamp first, then the suffixes -2 to -1000, for files kept within the same
    // second. It also stops at Unknown, since a failed look does not prove the name free.
    for (int n = 2; there.kind != FileKind::Missing && there.kind != FileKind::Unknown && n <= 1000; ++n) {
        aside = WithSuffix(file, fmt::format(".bad-{}-{}", UtcStamp(now), n));
        there = fs.Look(aside);
    }
    FsError error;
    if (there.kind == FileKind::Unknown)
        error = there.error;
    else if (there.kind != FileKind::Missing)
        error = "no free name to keep it under";
    else
        error = fs.Rename(file, aside);
    if (error) {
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
