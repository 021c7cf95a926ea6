#include "game/save/LevelProgress.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "game/save/PlayerSettings.h"

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool Number(std::string_view word, int32_t lo, int32_t hi, int32_t& out) {
    int32_t n = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc() || end != word.data() + word.size() || n < lo || n > hi) return false;
    out = n;
    return true;
}

} // namespace

LevelProgress::Level LevelProgress::Of(int32_t level) const {
    auto it = levels_.find(level);
    return it == levels_.end() ? Level{} : it->second;
}

void LevelProgress::RecordWin(int32_t level, int32_t stage, int32_t stars) {
    if (level < 1 || level > kLastLevel) return;
    Level& l = levels_[level];
    l.stars = std::max(l.stars, std::clamp(stars, 1, kMostStars));
    if (stage == l.stages + 1 && stage <= kStages) l.stages = stage;
    l.stages = std::max(l.stages, 1); // won at all: its first stage is
}

std::string LevelProgress::Write() const {
    std::string text;
    for (const auto& [level, l] : levels_)
        text += fmt::format("level {} stars {} stages {}\n", level, l.stars, l.stages);
    return text;
}

LevelProgress LevelProgress::Read(std::string_view text, std::string* problem) {
    LevelProgress progress;
    int number = 0;
    while (!text.empty()) {
        ++number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::vector<std::string_view> w = Words(line);
        if (w.empty() || w[0].front() == '#') continue;
        int32_t level = 0;
        Level l;
        bool ok = w.size() == 6 && w[0] == "level" && Number(w[1], 1, kLastLevel, level) && w[2] == "stars" &&
                  Number(w[3], 0, kMostStars, l.stars) && w[4] == "stages" &&
                  Number(w[5], 0, kStages, l.stages);
        if (ok) {
            progress.levels_[level] = l;
        } else if (problem && problem->empty()) {
            *problem = fmt::format("line {}: \"{}\" is not \"level N stars S stages T\"", number, line);
        }
    }
    return progress;
}

std::filesystem::path ProgressFilePath(const std::filesystem::path& saveFile) {
    std::filesystem::path file = saveFile;
    file.replace_extension(".progress");
    return file;
}

FsError WriteProgressFile(SaveFileSystem& fs, const std::filesystem::path& file,
                          const LevelProgress& progress) {
    return ReplaceSideFile(fs, file, progress.Write(), "progress file");
}

LevelProgress ReadProgressFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string* error) {
    std::string bytes;
    if (!ReadSideFile(fs, file, kLargestProgressFile, bytes, "progress file", error)) return {};
    std::string problem;
    LevelProgress progress = LevelProgress::Read(bytes, &problem);
    if (error && !problem.empty()) *error = fmt::format("progress file {}: {}", file.string(), problem);
    return progress;
}
