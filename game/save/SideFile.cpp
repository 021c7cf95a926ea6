#include "game/save/SideFile.h"

#include <fmt/format.h>

#include "engine/platform/DataFolder.h"

FsError WriteSideFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string_view bytes) {
    FileLook there = fs.Look(file);
    if (there.kind == FileKind::Other)
        return fmt::format("{}: {}; it is left as it is", file.string(), there.error);
    if (there.kind == FileKind::Unknown) return fmt::format("{}: {}", file.string(), there.error);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    if (FsError error = fs.WriteAll(temporary, bytes, true)) {
        fs.Remove(temporary);
        return fmt::format("{}: {}", temporary.string(), *error);
    }
    if (FsError error = fs.Rename(temporary, file)) {
        fs.Remove(temporary);
        return fmt::format("{}: {}", file.string(), *error);
    }
    fs.SyncFolder(file.parent_path());
    engine::platform::DataFolderWritten(); // the browser's folder copied to the page's lasting storage
    return std::nullopt;
}

std::filesystem::path SideFilePath(std::string_view name) {
    engine::platform::DataFolderResult folder = engine::platform::DataFolder();
    if (!folder.ok()) return {};
    return folder.folder / std::string(name);
}
