#include "game/sim/Replay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string Where(const std::filesystem::path& file, int line) {
    return file.string() + ":" + std::to_string(line) + ": ";
}

} // namespace

bool WriteReplay(const std::filesystem::path& file, const ReplayRecord& record, std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = file.string() + ": cannot open for writing";
        return false;
    }
    char line[96];
    out << "skyraid-replay 1\nseed " << record.seed << "\nlevel " << record.level << "\n";
    out << "steps " << record.steps.size() << "\n";
    for (size_t i = 0; i < record.steps.size(); ++i) {
        engine::vec2 v = record.steps[i];
        if (i > 0 && v == record.steps[i - 1]) continue;
        // Nine significant digits bring every float back bit for bit.
        std::snprintf(line, sizeof line, "s %zu %.9g %.9g\n", i, static_cast<double>(v.x),
                      static_cast<double>(v.y));
        out << line;
    }
    for (int64_t frame : record.bombFrames) out << "b " << frame << "\n";
    out.flush();
    if (!out) {
        error = file.string() + ": write failed";
        return false;
    }
    return true;
}

std::optional<ReplayRecord> ReadReplay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot open";
        return std::nullopt;
    }
    ReplayRecord record;
    std::string text;
    int lineNo = 0;
    bool header = false;
    long long stepCount = -1;
    int64_t lastStep = -1, lastBomb = -1;
    engine::vec2 held{0, 0};
    while (std::getline(in, text)) {
        ++lineNo;
        if (text.empty()) continue;
        std::istringstream line(text);
        std::string key;
        line >> key;
        if (!header) {
            int version = 0;
            if (key != "skyraid-replay" || !(line >> version) || version != 1) {
                error = Where(file, lineNo) + "not a skyraid replay (expected \"skyraid-replay 1\")";
                return std::nullopt;
            }
            header = true;
            continue;
        }
        bool ok = true;
        if (key == "seed")
            ok = static_cast<bool>(line >> record.seed);
        else if (key == "level")
            ok = static_cast<bool>(line >> record.level) && record.level >= 1;
        else if (key == "steps")
            ok = static_cast<bool>(line >> stepCount) && stepCount >= 0 && stepCount < (1LL << 31);
        else if (key == "s") {
            long long step = 0;
            float x = 0, y = 0;
            ok = stepCount >= 0 && static_cast<bool>(line >> step >> x >> y) && step > lastStep &&
                 step < stepCount && x >= -1 && x <= 1 && y >= -1 && y <= 1;
            if (ok) {
                record.steps.resize(static_cast<size_t>(step), held);
                held = {x, y};
                record.steps.push_back(held);
                lastStep = step;
            }
        } else if (key == "b") {
            long long frame = 0;
            ok = static_cast<bool>(line >> frame) && frame > lastBomb;
            if (ok) record.bombFrames.push_back(lastBomb = frame);
        } else {
            error = Where(file, lineNo) + "unknown line \"" + key + "\"";
            return std::nullopt;
        }
        std::string rest;
        if (!ok || (line >> rest)) {
            error = Where(file, lineNo) + "malformed \"" + key + "\" line: " + text;
            return std::nullopt;
        }
    }
    if (!header) {
        error = file.string() + ": empty file, not a skyraid replay";
        return std::nullopt;
    }
    if (stepCount < 0) {
        error = file.string() + ": no \"steps\" line";
        return std::nullopt;
    }
    record.steps.resize(static_cast<size_t>(stepCount), held);
    return record;
}

engine::vec2 ReplayPilot::Stick(engine::World&, int64_t step) {
    if (step >= 0 && static_cast<size_t>(step) < record_.steps.size())
        return record_.steps[static_cast<size_t>(step)];
    // The value chosen after the last step is never read; anything further is a longer run.
    if (static_cast<size_t>(step) > record_.steps.size()) ++pastEnd_;
    return {0, 0};
}

bool ReplayPilot::PressBigBomb(engine::World&, int64_t frame) {
    while (nextBomb_ < record_.bombFrames.size() && record_.bombFrames[nextBomb_] < frame) ++nextBomb_;
    if (nextBomb_ < record_.bombFrames.size() && record_.bombFrames[nextBomb_] == frame) {
        ++nextBomb_;
        return true;
    }
    return false;
}
