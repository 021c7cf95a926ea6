#include "game/save/PersonalBests.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/save/SaveFile.h"
#include "game/save/SideFile.h"

namespace {

constexpr int kVersion = 1;
constexpr size_t kLongestKey = 64;
constexpr double kLongestSeconds = 24 * 3600; // no battle lasts a day

bool PlainKey(std::string_view key) {
    if (key.empty() || key.size() > kLongestKey) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

bool Plausible(double seconds, int32_t stars) {
    return std::isfinite(seconds) && seconds > 0 && seconds < kLongestSeconds && stars >= 1 && stars <= 3;
}

} // namespace

std::string PersonalBests::LevelKey(int32_t level, int32_t stage) {
    if (stage <= 1) return "level-" + std::to_string(level);
    return "level-" + std::to_string(level) + "-stage-" + std::to_string(stage);
}

std::string PersonalBests::DailyKey(const DailyDate& date) {
    return "daily-" + daily::DateText(date);
}

const PersonalBest* PersonalBests::Find(std::string_view key) const {
    auto it = bests_.find(key);
    return it == bests_.end() ? nullptr : &it->second;
}

BestNews PersonalBests::Record(const std::string& key, double seconds, int32_t stars) {
    BestNews news;
    if (!PlainKey(key) || !Plausible(seconds, stars)) return news;
    auto it = bests_.find(key);
    if (it == bests_.end()) {
        if (bests_.size() >= kMostEntries) return news; // full: the oldest days' keys stay, nothing grows
        news.first = news.quicker = news.moreStars = true;
        news.now = {seconds, stars};
        bests_.emplace(key, news.now);
        return news;
    }
    news.before = it->second;
    news.quicker = seconds < it->second.seconds;
    news.moreStars = stars > it->second.stars;
    if (news.quicker) it->second.seconds = seconds;
    if (news.moreStars) it->second.stars = stars;
    news.now = it->second;
    return news;
}

std::string PersonalBests::ToJson() const {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, best] : bests_) entries[key] = {{"seconds", best.seconds}, {"stars", best.stars}};
    nlohmann::json j{{"version", kVersion}, {"bests", std::move(entries)}};
    return j.dump(1) + "\n";
}

PersonalBests PersonalBests::FromJson(std::string_view text, std::string& error) {
    PersonalBests out;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON (cut short or damaged)";
        return out;
    }
    if (!j.is_object() || !j.contains("version") || !j["version"].is_number_integer() ||
        j["version"].get<int64_t>() != kVersion || !j.contains("bests") || !j["bests"].is_object()) {
        error = "not a bests file of this game (version 1 with its \"bests\")";
        return out;
    }
    const nlohmann::json& entries = j["bests"];
    if (entries.size() > kMostEntries) {
        error = fmt::format("{} bests, more than the {} a file holds", entries.size(), kMostEntries);
        return out;
    }
    for (const auto& [key, value] : entries.items()) {
        const bool shaped = value.is_object() && value.contains("seconds") && value["seconds"].is_number() &&
                            value.contains("stars") && value["stars"].is_number_integer();
        const double seconds = shaped ? value["seconds"].get<double>() : 0;
        const int64_t stars = shaped ? value["stars"].get<int64_t>() : 0;
        if (!PlainKey(key) || !shaped || stars < 1 || stars > 3 ||
            !Plausible(seconds, static_cast<int32_t>(stars))) {
            error = fmt::format("the best \"{:.64}\" is not a time and 1 to 3 stars", key);
            return {};
        }
        out.bests_.emplace(key, PersonalBest{seconds, static_cast<int32_t>(stars)});
    }
    return out;
}

BestsRead ReadBestsFile(SaveFileSystem& fs, const std::filesystem::path& file,
                        std::chrono::system_clock::time_point now) {
    BestsRead read;
    std::string bytes;
    FileRead got = fs.ReadAll(file, bytes, PersonalBests::kLargestFile);
    if (got.status == ReadStatus::Missing) return read;
    std::string problem;
    if (got.status == ReadStatus::Read) {
        read.bests = PersonalBests::FromJson(bytes, problem);
        if (problem.empty()) return read;
    } else if (got.status == ReadStatus::TooLarge) {
        problem = fmt::format("larger than the {} bytes a bests file may be", PersonalBests::kLargestFile);
    } else {
        // Not a regular file, or the system would not give it: left where it is, and not replaced.
        read.writable = false;
        read.logLine =
            fmt::format("bests file {}: {}; the bests are not kept this time", file.string(), got.error);
        return read;
    }
    read.bests = {};
    KeptBadFile kept =
        KeepBadSaveFile(fs, file, fmt::format("bests file {}: {}", file.string(), problem), now);
    read.logLine = kept.logLine;
    if (kept.kept)
        read.keptAs = kept.keptAs;
    else
        read.writable = false; // it could not be moved: it stays as it is for support to look at
    return read;
}

FsError WriteBestsFile(SaveFileSystem& fs, const std::filesystem::path& file, const PersonalBests& bests) {
    return WriteSideFile(fs, file, bests.ToJson());
}

namespace bests {

namespace {

struct Held {
    std::filesystem::path file; // the file read; empty before the first use
    BestsRead read;
};

Held& held() {
    static Held h;
    return h;
}

Held& Loaded() {
    Held& h = held();
    std::filesystem::path file = SideFilePath(PersonalBests::kFileName);
    if (h.file.empty() || file != h.file) {
        h.file = file;
        h.read = file.empty() ? BestsRead{}
                              : ReadBestsFile(RealFileSystem(), file, std::chrono::system_clock::now());
        if (file.empty()) h.read.writable = false;
        if (!h.read.logLine.empty()) engine::log::Warning("{}", h.read.logLine);
    }
    return h;
}

} // namespace

const PersonalBests& Current() {
    return Loaded().read.bests;
}

BestNews RecordWin(const std::string& key, double seconds, int32_t stars) {
    Held& h = Loaded();
    BestNews news = h.read.bests.Record(key, seconds, stars);
    if ((news.quicker || news.moreStars) && h.read.writable)
        if (FsError error = WriteBestsFile(RealFileSystem(), h.file, h.read.bests))
            engine::log::Warning("personal bests not written: {}", *error);
    return news;
}

void Forget() {
    held() = {};
}

std::string SecondsText(double seconds) {
    return fmt::format("{:.1f} s", seconds);
}

} // namespace bests
