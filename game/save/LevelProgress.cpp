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

int32_t LevelProgress::Count(int32_t medals) {
    return ((medals & kNoLifeLost) ? 1 : 0) + ((medals & kAboveHalfHealth) ? 1 : 0) +
           ((medals & kUnderTime) ? 1 : 0);
}

int32_t LevelProgress::Level::MedalsOf(int32_t stage) const {
    return stage >= 1 && stage <= kStages ? medals[static_cast<size_t>(stage - 1)] : 0;
}

bool LevelProgress::Level::Open(int32_t stage) const {
    if (stage < 1 || stage > kStages || stages < 1) return false;
    // Only the stage after the last won one can be opened by medals.
    return stage <= stages || (stage == stages + 1 && MedalsOf(stage - 1) == kAllMedals);
}

int32_t LevelProgress::Level::LastOpen() const {
    int32_t last = 0;
    while (last < kStages && Open(last + 1)) ++last;
    return last;
}

LevelProgress::Level LevelProgress::Of(int32_t level) const {
    auto it = levels_.find(level);
    return it == levels_.end() ? Level{} : it->second;
}

void LevelProgress::RecordWin(int32_t level, int32_t stage, int32_t medals) {
    if (level < 1 || level > kLastLevel) return;
    Level& l = levels_[level];
    medals &= kAllMedals;
    l.stars = std::max(l.stars, std::clamp(Count(medals), 1, kMostStars));
    if (stage == l.stages + 1 && stage <= kStages) l.stages = stage;
    l.stages = std::max(l.stages, 1); // won at all: its first stage is
    if (stage >= 1 && stage <= l.stages) l.medals[static_cast<size_t>(stage - 1)] |= medals;
}

std::string LevelProgress::Write() const {
    std::string text;
    for (const auto& [level, l] : levels_) {
        text += fmt::format("level {} stars {} stages {}\n", level, l.stars, l.stages);
        for (int32_t stage = 1; stage <= kStages; ++stage)
            if (int32_t got = l.MedalsOf(stage))
                text += fmt::format("level {} stage {} medals {}\n", level, stage, got);
    }
    return text;
}

namespace {

// `level N stars S stages T`, or `level N stage K medals M`, into `progress`; false when it is neither.
bool ReadLine(const std::vector<std::string_view>& w, std::map<int32_t, LevelProgress::Level>& levels) {
    int32_t level = 0;
    if (w.size() != 6 || w[0] != "level" || !Number(w[1], 1, LevelProgress::kLastLevel, level)) return false;
    if (w[2] == "stars") {
        int32_t stars = 0, stages = 0;
        if (!Number(w[3], 0, LevelProgress::kMostStars, stars) || w[4] != "stages" ||
            !Number(w[5], 0, LevelProgress::kStages, stages))
            return false;
        LevelProgress::Level& l = levels[level];
        l.stars = stars;
        l.stages = stages;
        return true;
    }
    int32_t stage = 0, medals = 0;
    if (w[2] != "stage" || !Number(w[3], 1, LevelProgress::kStages, stage) || w[4] != "medals" ||
        !Number(w[5], 0, LevelProgress::kAllMedals, medals))
        return false;
    levels[level].medals[static_cast<size_t>(stage - 1)] = medals;
    return true;
}

} // namespace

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
        if (!ReadLine(w, progress.levels_) && problem && problem->empty())
            *problem = fmt::format("line {}: \"{}\" is not \"level N stars S stages T\" or "
                                   "\"level N stage K medals M\"",
                                   number, line);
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
