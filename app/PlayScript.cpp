#include "app/PlayScript.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/ReadFile.h"

std::optional<PlayScript> ParsePlayScript(const std::string& text, const std::string& name,
                                          std::string& error) {
    PlayScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string verb;
        ScriptStep step;
        if (!(words >> step.frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = name + ":" + std::to_string(number) + ": expected a frame number first";
            return std::nullopt;
        }
        words >> verb;
        if (step.frame < 1 || step.frame > kLastScriptFrame) {
            error = name + ":" + std::to_string(number) + ": frame " + std::to_string(step.frame) +
                    " is out of range (frames run from 1 to " + std::to_string(kLastScriptFrame) + ")";
            return std::nullopt;
        }
        bool ok = true;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            step.kind = verb == "down"   ? ScriptStep::Kind::Down
                        : verb == "move" ? ScriptStep::Kind::Move
                        : verb == "up"   ? ScriptStep::Kind::Up
                                         : ScriptStep::Kind::Tap;
            ok = ok && static_cast<bool>(words >> step.x >> step.y);
        } else if (verb == "key" || verb == "shot") {
            step.kind = verb == "key" ? ScriptStep::Kind::Key : ScriptStep::Kind::Shot;
            ok = ok && static_cast<bool>(words >> step.text);
        } else if (verb == "keep") {
            step.kind = ScriptStep::Kind::Keep;
            ok = ok && static_cast<bool>(words >> step.count) && step.count >= 0 && step.count <= 100000;
        } else if (verb == "win" || verb == "lose") {
            step.kind = verb == "win" ? ScriptStep::Kind::Win : ScriptStep::Kind::Lose;
            // A loss may name what ended it, as the losing panel tells it.
            if (verb == "lose" && words >> step.text)
                ok = step.text == "airship" || step.text == "lives" || step.text == "base" ||
                     step.text == "zone";
        } else {
            ok = false;
        }
        std::string extra;
        if (!ok || words >> extra) {
            error = name + ":" + std::to_string(number) +
                    ": expected 'FRAME down|move|up|tap X Y', 'FRAME key NAME', 'FRAME shot FILE', 'FRAME "
                    "keep N', "
                    "'FRAME win' or 'FRAME lose [airship|lives|base|zone]'";
            return std::nullopt;
        }
        script.steps.push_back(step);
    }
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; });
    return script;
}

std::optional<PlayScript> ReadPlayScript(const std::string& path, std::string& error) {
    std::string text;
    engine::platform::FileRead read =
        engine::platform::ReadFileBounded(path, text, engine::platform::kMaxScriptFileBytes);
    if (!read.ok()) {
        error = engine::platform::FileReadMessage(path, read);
        return std::nullopt;
    }
    return ParsePlayScript(text, path, error);
}
