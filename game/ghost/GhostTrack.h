#pragma once
// A won run's flight, kept to be flown again as a ghost beside the player: where the airship was and
// which way it headed, a few times a second from the first steer to the win, and how long the run
// took. The ghost follows it by blending the two samples around the moment asked for; nothing of
// the battle is simulated again, so the ghost costs a lookup a frame and can change nothing.
//
// Kept in a file of its own in the data folder for every level (and stage flown again), the name from
// the level and stage ("ghost-level-3.json", "ghost-level-3-stage-2.json"):
//
//     {"version": 1, "level": 3, "stage": 1, "airship": 0, "seconds": 41.25, "rate": 5,
//      "poses": [[x, y, z, heading], ...]}       (pose i at i / rate seconds after the first steer)
//
// Replaced as the save is (a temporary file renamed over it), read with the save's bounded reader;
// a file that cannot be understood is kept aside and the level has no ghost until it is won again.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/save/SaveFileSystem.h"

struct GhostPose {
    engine::vec3 position{0, 0, 0};
    float heading = 0; // radians about the vertical, 0 facing +z, a quarter turn facing +x
    bool operator==(const GhostPose&) const = default;
};

struct GhostTrack {
    static constexpr int kVersion = 1;
    static constexpr double kLongestSeconds = 3600; // no battle lasts an hour
    static constexpr double kMostRate = 60;         // never more often than a frame
    static constexpr size_t kMostPoses = 36000;     // an hour at ten a second

    int32_t level = 1;
    int32_t stage = 1;   // 1: the level's own first win
    int32_t airship = 0; // the airship type flown (0: the first)
    double seconds = 0;  // from the first steer to the win
    double rate = 5;     // poses a second
    std::vector<GhostPose> poses;

    // The pose `t` seconds after the first steer: blended between the samples around it, the last one
    // held after it; the first one before the start. None without poses.
    std::optional<GhostPose> PoseAt(double t) const;
    bool operator==(const GhostTrack&) const = default;

    std::string ToJson() const;
    // The track, or none with `error` saying why the text is not a ghost's.
    static std::optional<GhostTrack> FromJson(std::string_view text, std::string& error);
};

// The heading of a rotation's forward direction, in radians (see GhostPose).
float HeadingOf(engine::quat rotation);
engine::quat RotationOf(float heading);
// From `a` to `b` by `t`, the shorter way round.
float BlendHeading(float a, float b, float t);

// --- Recording ----------------------------------------------------------------------------------------
// Takes the airship's pose every frame of play and keeps one at every 1 / rate seconds, blended
// between the frames either side, so the samples sit on the clock whatever the frame times were.
class GhostRecorder {
public:
    explicit GhostRecorder(double rate = 5);
    void Start(int32_t level, int32_t stage, int32_t airship); // forgets anything recorded before
    // The pose `t` seconds after the first steer; calls come with t rising.
    void Take(double t, GhostPose pose);
    // The run ended at `seconds`: the track as it was flown.
    GhostTrack Finish(double seconds) const;
    const GhostTrack& track() const { return track_; }

private:
    GhostTrack track_;
    double lastTime_ = -1;
    GhostPose last_;
};

// --- The file -----------------------------------------------------------------------------------------
inline constexpr size_t kLargestGhostFile = size_t{4} << 20; // an hour of poses fits well within
std::string GhostFileName(int32_t level, int32_t stage);

struct GhostRead {
    std::optional<GhostTrack> track;             // none when missing or unreadable
    std::string logLine;                         // when something was wrong: the file and the problem
    std::optional<std::filesystem::path> keptAs; // a damaged file moved aside
};
// The ghost in `file`; a file that is not one (cut short, damaged, another level's) is moved aside.
// Anything but a regular file is left where it is.
GhostRead ReadGhostFile(SaveFileSystem& fs, const std::filesystem::path& file, int32_t level, int32_t stage,
                        std::chrono::system_clock::time_point now);
FsError WriteGhostFile(SaveFileSystem& fs, const std::filesystem::path& file, const GhostTrack& track);
