/*
 * Dumps a save file as JSON, or reads one and writes it out again. Both verbs load through Read,
 * which sends its complaints to standard error, so standard output carries only the JSON. The dump
 * is assembled as text, one field at a time, with a JsonValue overload chosen by each field's
 * type; a rewrite hands the loaded data straight to the save writer.
 */
#include "app/SaveCommand.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/BitCast.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveNumbers.h"

namespace {

constexpr const char* kUsage = "usage: skyraid save show FILE\n"
                               "       skyraid save rewrite FILE OUT\n"
                               "       skyraid save --help\n";

std::string JsonString(std::string_view text) {
    // Bytes that are not UTF-8 are shown as U+FFFD rather than stopping the dump.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Overload resolution in ShowJson picks among these, so a field of a new type needs its own
// overload here.
std::string JsonValue(bool value) {
    return value ? "true" : "false";
}
std::string JsonValue(int32_t value) {
    return FormatSaveInt(value);
}
std::string JsonValue(const std::vector<int32_t>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + FormatSaveInt(list[i]);
    return text + "]";
}
// The save's own text is a valid JSON number for every finite float; INF and NaN become strings.
std::string JsonValue(float value) {
    // The bits tell apart values that compare equal: 0.0 is 0x00000000 and -0.0 is 0x80000000.
    std::string text = FormatSaveFloat(value);
    std::string number = std::isfinite(value) ? text : JsonString(text);
    return fmt::format("{{\"value\": {}, \"bits\": \"0x{:08x}\"}}", number, engine::BitCast<uint32_t>(value));
}

// Written by hand to keep the order in which ForEachField visits the fields; a default
// nlohmann::json object would sort the keys. Field names go in unescaped, so they must need no
// JSON escaping.
std::string ShowJson(const SaveData& data) {
    std::string out = "{\n";
    out += fmt::format("  \"saveName\": {},\n", data.saveName ? JsonString(*data.saveName) : "null");
    if (!data.playerSaveData) return out + "  \"playerSaveData\": null\n}\n";
    out += "  \"playerSaveData\": {\n";
    bool first = true;
    ForEachField(*data.playerSaveData, [&](const char* name, const auto& field) {
        // The separator goes before each field but the first, which leaves no trailing comma.
        out += fmt::format("{}    \"{}\": {}", first ? "" : ",\n", name, JsonValue(field));
        first = false;
    });
    return out + "\n  }\n}\n";
}

// Fills `data` only when it returns true. A bad file whose values could still be read counts as
// success after a warning, so both verbs then go on and can exit with 0.
bool Read(const char* file, SaveData& data) {
    SaveFileRead read = ReadSaveFile(RealFileSystem(), file);
    if (read.status == SaveFileStatus::Missing) {
        fmt::print(stderr, "skyraid save: save file {}: no such file\n", file);
        return false;
    }
    if (read.status == SaveFileStatus::Bad && read.valuesRead) {
        // Shown and rewritten all the same: support needs to see what the player's file holds.
        fmt::print(stderr, "skyraid save: {}; the game would keep this file aside and not load it\n",
                   read.error);
    } else if (read.status != SaveFileStatus::Loaded) {
        fmt::print(stderr, "skyraid save: {}\n", read.error);
        return false;
    }
    data = std::move(read.data);
    return true;
}

} // namespace

int RunSaveCommand(int argc, char** argv) {
    std::string_view verb = argc > 2 ? argv[2] : "";
    if ((verb == "--help" || verb == "-h" || verb == "help") && argc == 3) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The counts include the program and "save", so "show FILE" makes 4. A missing or extra
    // argument falls through to the usage text and exit code 2.
    if (verb == "show" && argc == 4) {
        SaveData data;
        if (!Read(argv[3], data)) return 1;
        std::fputs(ShowJson(data).c_str(), stdout);
        return 0;
    }
    if (verb == "rewrite" && argc == 5) {
        SaveData data;
        if (!Read(argv[3], data)) return 1;
        // The error converts to true only when writing failed, and then holds the message.
        if (FsError error = WriteSaveFile(RealFileSystem(), argv[4], data)) {
            fmt::print(stderr, "skyraid save: {}\n", *error);
            return 1;
        }
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
