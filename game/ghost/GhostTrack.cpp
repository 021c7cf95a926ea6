#include "game/ghost/GhostTrack.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/save/PersonalBests.h"
#include "game/save/PlayerSettings.h"
#include "game/save/SaveFile.h"

namespace {

constexpr float kTurn = 6.28318530718f;
constexpr float kFarthest = 100000; // no battlefield reaches this far from its middle
constexpr int32_t kMostLevel = 9999;
constexpr int32_t kMostStage = 99;
constexpr int32_t kMostAirship = 99;

bool Whole(const nlohmann::json& j, const char* key, int32_t low, int32_t high, int32_t& out) {
    if (!j.contains(key) || !j[key].is_number_integer()) return false;
    const int64_t v = j[key].get<int64_t>();
    if (v < low || v > high) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool Number(const nlohmann::json& j, const char* key, double low, double high, double& out) {
    if (!j.contains(key) || !j[key].is_number()) return false;
    out = j[key].get<double>();
    return std::isfinite(out) && out > low && out <= high;
}

// One pose: four finite numbers within the battlefield and a heading within a turn either way.
std::optional<GhostPose> PoseOf(const nlohmann::json& p) {
    if (!p.is_array() || p.size() != 4) return std::nullopt;
    float v[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        if (!p[i].is_number()) return std::nullopt;
        const double d = p[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > kFarthest) return std::nullopt;
        v[i] = static_cast<float>(d);
    }
    if (std::abs(v[3]) > kTurn) return std::nullopt;
    return GhostPose{{v[0], v[1], v[2]}, v[3]};
}

// A ghost is kept to the millimetre and the ten-thousandth of a radian: far finer than a screen
// shows, and half the file of every float's last digit.
constexpr double kPlaceStep = 1000;    // steps a unit
constexpr double kHeadingStep = 10000; // steps a radian

// Divided, not multiplied by the step's size: 2729 / 10000 is the double nearest 0.2729, which
// prints as that and nothing longer.
double OnStep(double v, double steps) {
    return std::round(v * steps) / steps;
}

GhostPose Kept(GhostPose p) {
    for (int i = 0; i < 3; ++i) p.position[i] = static_cast<float>(OnStep(p.position[i], kPlaceStep));
    p.heading = static_cast<float>(OnStep(p.heading, kHeadingStep));
    return p;
}

} // namespace

// --- The pose at a moment ---------------------------------------------------------------------------------

float HeadingOf(engine::quat rotation) {
    const engine::vec3 forward = rotation * engine::vec3(0, 0, 1);
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return 0;
    return std::atan2(forward.x, forward.z);
}

engine::quat RotationOf(float heading) {
    return glm::angleAxis(heading, engine::vec3(0, 1, 0));
}

float BlendHeading(float a, float b, float t) {
    float turn = std::fmod(b - a, kTurn);
    if (turn > kTurn / 2) turn -= kTurn;
    if (turn < -kTurn / 2) turn += kTurn;
    float h = a + turn * t;
    if (h > kTurn / 2) h -= kTurn;
    if (h < -kTurn / 2) h += kTurn;
    return h;
}

std::optional<GhostPose> GhostTrack::PoseAt(double t) const {
    if (poses.empty()) return std::nullopt;
    const double at = std::max(0.0, t) * rate;
    const double whole = std::floor(at);
    if (whole >= static_cast<double>(poses.size() - 1)) return poses.back();
    const auto i = static_cast<size_t>(whole);
    const auto f = static_cast<float>(at - whole);
    const GhostPose& a = poses[i];
    const GhostPose& b = poses[i + 1];
    return GhostPose{glm::mix(a.position, b.position, f), BlendHeading(a.heading, b.heading, f)};
}

// --- The file's text
// ----------------------------------------------------------------------------------------

std::string GhostTrack::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const GhostPose& p : poses)
        list.push_back({OnStep(p.position.x, kPlaceStep), OnStep(p.position.y, kPlaceStep),
                        OnStep(p.position.z, kPlaceStep), OnStep(p.heading, kHeadingStep)});
    nlohmann::json j{{"version", kVersion}, {"level", level}, {"stage", stage},          {"airship", airship},
                     {"seconds", seconds},  {"rate", rate},   {"poses", std::move(list)}};
    return j.dump() + "\n";
}

std::optional<GhostTrack> GhostTrack::FromJson(std::string_view text, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON (cut short or damaged)";
        return std::nullopt;
    }
    GhostTrack t;
    int32_t version = 0;
    if (!j.is_object() || !Whole(j, "version", kVersion, kVersion, version)) {
        error = fmt::format("not a ghost of this game (version {})", kVersion);
        return std::nullopt;
    }
    if (!Whole(j, "level", 1, kMostLevel, t.level) || !Whole(j, "stage", 1, kMostStage, t.stage) ||
        !Whole(j, "airship", 0, kMostAirship, t.airship)) {
        error = "its level, stage or airship is not a whole number the game has";
        return std::nullopt;
    }
    if (!Number(j, "seconds", 0, kLongestSeconds, t.seconds) || !Number(j, "rate", 0, kMostRate, t.rate)) {
        error = "its time or its poses a second are not a number the game can fly";
        return std::nullopt;
    }
    if (!j.contains("poses") || !j["poses"].is_array() || j["poses"].empty() ||
        j["poses"].size() > kMostPoses) {
        error = fmt::format("its poses are not a list of 1 to {}", kMostPoses);
        return std::nullopt;
    }
    t.poses.reserve(j["poses"].size());
    for (const nlohmann::json& p : j["poses"]) {
        std::optional<GhostPose> pose = PoseOf(p);
        if (!pose) {
            error =
                fmt::format("pose {} is not a place on the battlefield and a heading", t.poses.size() + 1);
            return std::nullopt;
        }
        t.poses.push_back(*pose);
    }
    return t;
}

// --- Recording
// ----------------------------------------------------------------------------------------------

GhostRecorder::GhostRecorder(double rate) {
    track_.rate = std::clamp(rate, 0.5, GhostTrack::kMostRate);
}

void GhostRecorder::Start(int32_t level, int32_t stage, int32_t airship) {
    const double rate = track_.rate;
    track_ = {};
    track_.rate = rate;
    track_.level = level;
    track_.stage = stage;
    track_.airship = airship;
    // Ten minutes of poses held ready: a battle's recording asks the heap for nothing.
    track_.poses.reserve(static_cast<size_t>(track_.rate * 600));
    lastTime_ = -1;
}

void GhostRecorder::Take(double t, GhostPose pose) {
    if (t < lastTime_ || track_.poses.size() >= GhostTrack::kMostPoses) return;
    // Every sample's moment passed since the last frame, blended between that frame's pose and this one.
    for (double due = static_cast<double>(track_.poses.size()) / track_.rate;
         due <= t && track_.poses.size() < GhostTrack::kMostPoses;
         due = static_cast<double>(track_.poses.size()) / track_.rate) {
        if (lastTime_ < 0 || t <= lastTime_) {
            track_.poses.push_back(Kept(pose));
            continue;
        }
        const auto f = static_cast<float>(std::clamp((due - lastTime_) / (t - lastTime_), 0.0, 1.0));
        track_.poses.push_back(
            Kept({glm::mix(last_.position, pose.position, f), BlendHeading(last_.heading, pose.heading, f)}));
    }
    lastTime_ = t;
    last_ = pose;
}

GhostTrack GhostRecorder::Finish(double seconds) const {
    GhostTrack done = track_;
    done.seconds = std::clamp(seconds, 0.0, GhostTrack::kLongestSeconds);
    // The pose the run ended in, as the sample after the last when the clock has not reached it.
    if (lastTime_ >= 0 &&
        (done.poses.empty() || lastTime_ > static_cast<double>(done.poses.size() - 1) / done.rate) &&
        done.poses.size() < GhostTrack::kMostPoses)
        done.poses.push_back(Kept(last_));
    return done;
}

// --- The file ---------------------------------------------------------------------------------------------

std::string GhostFileName(int32_t level, int32_t stage) {
    return "ghost-" + PersonalBests::LevelKey(level, stage) + ".json"; // named as the best it is
}

GhostRead ReadGhostFile(SaveFileSystem& fs, const std::filesystem::path& file, int32_t level, int32_t stage,
                        std::chrono::system_clock::time_point now) {
    GhostRead read;
    std::string bytes;
    FileRead got = fs.ReadAll(file, bytes, kLargestGhostFile);
    if (got.status == ReadStatus::Missing) return read;
    std::string problem;
    if (got.status == ReadStatus::Read) {
        read.track = GhostTrack::FromJson(bytes, problem);
        if (read.track && (read.track->level != level || read.track->stage != stage)) {
            problem = fmt::format("the ghost of level {} stage {}, not of level {} stage {}",
                                  read.track->level, read.track->stage, level, stage);
            read.track.reset();
        }
        if (read.track) return read;
    } else if (got.status == ReadStatus::TooLarge) {
        problem = fmt::format("larger than the {} bytes a ghost may be", kLargestGhostFile);
    } else {
        // Not a regular file, or the system would not give it: left where it is.
        read.logLine =
            fmt::format("ghost file {}: {}; this level flies without its ghost", file.string(), got.error);
        return read;
    }
    KeptBadFile kept =
        KeepBadSaveFile(fs, file, fmt::format("ghost file {}: {}", file.string(), problem), now);
    read.logLine = kept.logLine;
    if (kept.kept) read.keptAs = kept.keptAs;
    return read;
}

FsError WriteGhostFile(SaveFileSystem& fs, const std::filesystem::path& file, const GhostTrack& track) {
    if (FsError error = ReplaceSideFile(fs, file, track.ToJson(), "ghost file")) return error;
    fs.SyncFolder(file.parent_path());
    return std::nullopt;
}
