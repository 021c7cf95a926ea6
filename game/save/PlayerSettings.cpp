#include "game/save/PlayerSettings.h"

#include <array>
#include <utility>

#include <fmt/format.h>

namespace {

using Switch = bool PlayerSettings::*;
constexpr std::array<std::pair<std::string_view, Switch>, 4> kSwitches{{
    {"music", &PlayerSettings::music},
    {"cameraShake", &PlayerSettings::cameraShake},
    {"screenFlash", &PlayerSettings::screenFlash},
    {"ghost", &PlayerSettings::ghost},
}};

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// One line; false when it names a switch with neither "on" nor "off".
bool ReadLine(std::string_view line, PlayerSettings& settings) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') return true;
    size_t space = line.find_first_of(" \t");
    std::string_view name = line.substr(0, space);
    std::string_view value =
        space == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(space));
    for (const auto& [known, field] : kSwitches) {
        if (name != known) continue;
        if (value != "on" && value != "off") return false;
        settings.*field = value == "on";
    }
    return true; // a switch of another version of the game
}

} // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& saveFile) {
    std::filesystem::path file = saveFile;
    file.replace_extension(".settings");
    return file;
}

std::string WriteSettingsText(const PlayerSettings& settings) {
    std::string text;
    for (const auto& [name, field] : kSwitches)
        text += fmt::format("{} {}\n", name, settings.*field ? "on" : "off");
    return text;
}

void ReadSettingsText(std::string_view text, PlayerSettings& settings, std::string* problem) {
    int number = 0;
    while (!text.empty()) {
        ++number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!ReadLine(line, settings) && problem && problem->empty())
            *problem = fmt::format("line {}: \"{}\" is not a switch set on or off", number, Trimmed(line));
    }
}

FsError ReplaceSideFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string_view text,
                        std::string_view what) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    if (FileLook there = fs.Look(file); there.kind == FileKind::Other || there.kind == FileKind::Unknown)
        return fmt::format("{} {}: {}; it is left as it is", what, file.string(), there.error);
    if (FsError error = fs.WriteAll(temporary, text, true)) {
        fs.Remove(temporary);
        return fmt::format("{} {}: {}", what, temporary.string(), *error);
    }
    if (FsError error = fs.Rename(temporary, file)) {
        fs.Remove(temporary);
        return fmt::format("{} {}: {}", what, file.string(), *error);
    }
    return std::nullopt;
}

bool ReadSideFile(SaveFileSystem& fs, const std::filesystem::path& file, size_t limit, std::string& bytes,
                  std::string_view what, std::string* error) {
    FileRead got = fs.ReadAll(file, bytes, limit);
    if (got.ok()) return true;
    if (got.status != ReadStatus::Missing && error)
        *error = fmt::format("{} {}: {}; the game goes on without it", what, file.string(), got.error);
    return false;
}

FsError WriteSettingsFile(SaveFileSystem& fs, const std::filesystem::path& file,
                          const PlayerSettings& settings) {
    return ReplaceSideFile(fs, file, WriteSettingsText(settings), "settings file");
}

PlayerSettings ReadSettingsFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string* error) {
    PlayerSettings settings;
    std::string bytes;
    if (!ReadSideFile(fs, file, kLargestSettingsFile, bytes, "settings file", error)) return settings;
    std::string problem;
    ReadSettingsText(bytes, settings, &problem);
    if (error && !problem.empty()) *error = fmt::format("settings file {}: {}", file.string(), problem);
    return settings;
}
