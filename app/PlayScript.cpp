/*
 * Turns the text of a play script into steps ordered by frame. Reading a file only loads its text
 * and hands it to the parser, with the path as the name that error messages carry. Parsing is all
 * or nothing: the first bad line sets `error` and no steps are returned.
 */
#include "app/PlayScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

std::optional<PlayScript> ParsePlayScript(const std::string& text, const std::string& name,
                                          std::string& error) {
    PlayScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cut before any word is read, so a '#' inside a shot's file name also starts a comment.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string verb;
        ScriptStep step;
        if (!(words >> step.frame)) {
            // Blank and comment-only lines still advance `number`, so errors give the line as an
            // editor counts it.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = name + ":" + std::to_string(number) + ": expected a frame number first";
            return std::nullopt;
        }
        words >> verb;
        bool ok = step.frame > 0;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            step.kind = verb == "down"   ? ScriptStep::Kind::Down
                        : verb == "move" ? ScriptStep::Kind::Move
                        : verb == "up"   ? ScriptStep::Kind::Up
                                         : ScriptStep::Kind::Tap;
            ok = ok && static_cast<bool>(words >> step.x >> step.y);
        } else if (verb == "key" || verb == "shot") {
            step.kind = verb == "key" ? ScriptStep::Kind::Key : ScriptStep::Kind::Shot;
            ok = ok && static_cast<bool>(words >> step.text);
        } else if (verb == "win" || verb == "lose") {
            step.kind = verb == "win" ? ScriptStep::Kind::Win : ScriptStep::Kind::Lose;
        } else {
            ok = false;
        }
        std::string extra;
        // Leftover words are refused too: "120 shot my pic.png" fails on "pic.png", so file names
        // cannot hold spaces.
        if (!ok || words >> extra) {
            error = name + ":" + std::to_string(number) +
                    ": expected 'FRAME down|move|up|tap X Y', 'FRAME key NAME', 'FRAME shot FILE' or 'FRAME "
                    "win|lose'";
            return std::nullopt;
        }
        script.steps.push_back(step);
    }
    // Stable, so steps of one frame keep their order in the file: a down written before an up is
    // played first. ScriptPlayer walks the list once, forwards, and lastFrame() takes the last
    // entry; both need this order.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; });
    return script;
}

std::optional<PlayScript> ReadPlayScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParsePlayScript(text.str(), path, error);
}
