#include "game/sim/Replay.h"

#include "engine/platform/ReadFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

std::string Where(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

// Two floats, no padding: a replay keeps every change of the stick, down to the bit (-0 included).
bool SameBits(engine::vec2 a, engine::vec2 b) {
    // Comparing with == would take -0 and 0 for the same value and lose that change.
    return std::memcmp(&a, &b, sizeof a) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

// A line of the file as it may be quoted in a message: never more than a screen's width of it.
std::string Quote(const std::string& text) {
    return text.size() > 80 ? text.substr(0, 80) + "..." : text;
}

constexpr long long kMostSteps = 1LL << 40; // far beyond any run the sim can be asked for

} // namespace

// --- The stick over a run -------------------------------------------------------------------------

StickTrack::StickTrack(std::initializer_list<engine::vec2> values) {
    for (engine::vec2 v : values) push_back(v);
}

void StickTrack::push_back(engine::vec2 value) {
    // The size before the increment is the index of the step being added, so the change has to be
    // entered first.
    ChangeAt(static_cast<int64_t>(size_), value);
    ++size_;
}

void StickTrack::ChangeAt(int64_t step, engine::vec2 value) {
    // Before the first change the stick counts as (0, 0), so a run that starts at rest stores
    // nothing until it moves. The list therefore never holds two neighbours with the same bits,
    // which the comparison of tracks relies on. The length is left alone: push_back and SetSize
    // look after it.
    engine::vec2 held = changes_.empty() ? engine::vec2(0, 0) : changes_.back().value;
    if (!SameBits(held, value)) changes_.push_back({step, value});
}

engine::vec2 StickTrack::operator[](size_t step) const {
    // Finds the first change after the step; the one before it is in force. With changes at steps
    // 0 and 5, step 3 finds 5 and steps back to 0, while step 5 finds the end and steps back to 5,
    // as a change holds from its own step on.
    auto after = std::upper_bound(changes_.begin(), changes_.end(), static_cast<int64_t>(step),
                                  [](int64_t s, const Change& c) { return s < c.step; });
    return after == changes_.begin() ? engine::vec2(0, 0) : std::prev(after)->value;
}

bool StickTrack::operator==(const StickTrack& other) const {
    // Repeated values are never stored, so equal runs have equal lists of changes and there is no
    // need to compare step by step.
    if (size_ != other.size_ || changes_.size() != other.changes_.size()) return false;
    for (size_t i = 0; i < changes_.size(); ++i)
        if (changes_[i].step != other.changes_[i].step ||
            !SameBits(changes_[i].value, other.changes_[i].value))
            return false;
    return true;
}

std::string ReplayEnd::ToString() const {
    std::string out = result + " on frame " + std::to_string(frame);
    if (!reason.empty()) out += " (" + reason + ")";
    return out;
}

// --- The file -------------------------------------------------------------------------------------

bool WriteReplay(const std::filesystem::path& file, const ReplayRecord& record, std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = file.string() + ": cannot open for writing";
        return false;
    }
    // Ample for the longest line: a 64-bit step takes up to 20 characters and each float about 15.
    char line[96];
    // A record without its end (a test's, made by hand) is of the first version, which has none.
    out << "skyraid-replay " << (record.end ? 2 : 1) << "\nseed " << record.seed << "\nlevel " << record.level
        << "\n";
    out << "steps " << record.steps.size() << "\n";
    for (const StickTrack::Change& c : record.steps.changes()) {
        // Nine significant digits bring every float back bit for bit.
        std::snprintf(line, sizeof line, "s %lld %.9g %.9g\n", static_cast<long long>(c.step),
                      static_cast<double>(c.value.x), static_cast<double>(c.value.y));
        out << line;
    }
    for (int64_t frame : record.bombFrames) out << "b " << frame << "\n";
    if (record.end) {
        out << "end " << record.end->result << " " << record.end->frame;
        if (!record.end->reason.empty()) out << " " << record.end->reason;
        out << "\n";
    }
    // Buffered text may fail only when it reaches the disk, so it is pushed out before the stream
    // is tested.
    out.flush();
    if (!out) {
        error = file.string() + ": write failed";
        return false;
    }
    return true;
}

std::optional<ReplayRecord> ReadReplay(const std::filesystem::path& file, std::string& error) {
    std::string all;
    engine::platform::FileRead read = engine::platform::ReadFileBounded(file, all, kMaxReplayBytes);
    if (!read.ok()) {
        error = read.status == engine::platform::ReadStatus::TooLarge
                    ? file.string() + ": too large for a replay (at most " + std::to_string(kMaxReplayBytes) +
                          " bytes)"
                    : engine::platform::FileReadMessage(file, read);
        return std::nullopt;
    }
    return ParseReplay(all, file.string(), error);
}

namespace {

// What a replay's lines have said so far.
struct ReplayReading {
    ReplayRecord record;
    int version = 0;
    long long stepCount = -1;
    int64_t lastStep = -1, lastBomb = -1;
};

enum class LineRead { Read, ReadWhole, Malformed, Unknown };

// One line after the header, its key read: Read when its values are good (the caller checks nothing
// follows them), ReadWhole when the line's rest was its last value.
LineRead ReadKeyedLine(ReplayReading& r, const std::string& key, std::istringstream& line) {
    bool ok = true;
    if (key == "seed") {
        std::string digits;
        ok = static_cast<bool>(line >> digits);
        const char* end = digits.data() + digits.size();
        auto read = std::from_chars(digits.data(), end, r.record.seed);
        ok = ok && read.ec == std::errc() && read.ptr == end;
    } else if (key == "level") {
        ok = static_cast<bool>(line >> r.record.level) && r.record.level >= 1;
    } else if (key == "steps") {
        ok = r.stepCount < 0 && static_cast<bool>(line >> r.stepCount) && r.stepCount >= 0 &&
             r.stepCount < kMostSteps;
    } else if (key == "s") {
        long long step = 0;
        float x = 0, y = 0;
        ok = r.stepCount >= 0 && static_cast<bool>(line >> step >> x >> y) && step > r.lastStep &&
             step < r.stepCount && x >= -1 && x <= 1 && y >= -1 && y <= 1;
        if (ok) {
            r.record.steps.ChangeAt(step, {x, y});
            r.lastStep = step;
        }
    } else if (key == "b") {
        long long frame = 0;
        ok = static_cast<bool>(line >> frame) && frame > r.lastBomb;
        if (ok) r.record.bombFrames.push_back(r.lastBomb = frame);
    } else if (key == "end" && r.version >= 2) {
        ReplayEnd end;
        long long frame = -1;
        ok = static_cast<bool>(line >> end.result >> frame) && frame >= 0 &&
             (end.result == "won" || end.result == "lost" || end.result == "unfinished");
        std::getline(line >> std::ws, end.reason);
        end.frame = frame;
        if (ok) r.record.end = std::move(end);
        if (ok) return LineRead::ReadWhole; // the reason is the rest of the line
    } else {
        return LineRead::Unknown;
    }
    return ok ? LineRead::Read : LineRead::Malformed;
}

} // namespace

std::optional<ReplayRecord> ParseReplay(std::string_view all, const std::string& file, std::string& error) {
    ReplayReading r;
    int lineNo = 0;
    size_t at = 0;
    while (at < all.size()) {
        size_t newline = all.find('\n', at);
        const bool cut = newline == std::string::npos;
        std::string text(all.substr(at, cut ? std::string::npos : newline - at));
        at = cut ? all.size() : newline + 1;
        ++lineNo;
        if (cut) {
            error = Where(file, lineNo) + "the last line is cut short (the file is truncated)";
            return std::nullopt;
        }
        if (text.empty()) continue;
        if (r.record.end) {
            error = Where(file, lineNo) + "nothing may follow the \"end\" line";
            return std::nullopt;
        }
        std::istringstream line(text);
        std::string key;
        line >> key;
        if (r.version == 0) {
            if (key != "skyraid-replay" || !(line >> r.version) || (r.version != 1 && r.version != 2)) {
                error = Where(file, lineNo) + "not a skyraid replay (expected \"skyraid-replay 2\")";
                return std::nullopt;
            }
            continue;
        }
        const LineRead read = ReadKeyedLine(r, key, line);
        if (read == LineRead::Unknown) {
            error = Where(file, lineNo) + "unknown line \"" + Quote(key) + "\"";
            return std::nullopt;
        }
        std::string rest;
        if (read == LineRead::Malformed || (read == LineRead::Read && (line >> rest))) {
            error = Where(file, lineNo) + "malformed \"" + Quote(key) + "\" line: " + Quote(text);
            return std::nullopt;
        }
    }
    if (r.version == 0) {
        error = file + ": empty file, not a skyraid replay";
        return std::nullopt;
    }
    if (r.stepCount < 0) {
        error = file + ": no \"steps\" line";
        return std::nullopt;
    }
    if (r.version >= 2 && !r.record.end) {
        error = file + ": no \"end\" line (the file is truncated)";
        return std::nullopt;
    }
    r.record.steps.SetSize(static_cast<size_t>(r.stepCount));
    return std::move(r.record);
}

// --- Playing it back ------------------------------------------------------------------------------

engine::vec2 ReplayPilot::Stick(engine::World&, int64_t step) {
    // With 1800 recorded steps, 1799 is the last one answered from the track, 1800 gives (0, 0)
    // uncounted, and 1801 is the first to count as past the end.
    if (step >= 0 && static_cast<size_t>(step) < record_.steps.size())
        return record_.steps[static_cast<size_t>(step)];
    // The value chosen after the last step is never read; anything further is a longer run.
    if (static_cast<size_t>(step) > record_.steps.size()) ++pastEnd_;
    return {0, 0};
}

// Presses whose frame has gone by are dropped first, so one that was never asked for can't hold up
// those after it. A match is used up: asking again for the same frame gives false.
bool ReplayPilot::PressBigBomb(engine::World&, int64_t frame) {
    while (nextBomb_ < record_.bombFrames.size() && record_.bombFrames[nextBomb_] < frame) ++nextBomb_;
    if (nextBomb_ < record_.bombFrames.size() && record_.bombFrames[nextBomb_] == frame) {
        ++nextBomb_;
        return true;
    }
    return false;
}
