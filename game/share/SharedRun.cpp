#include "game/share/SharedRun.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>

#include "engine/platform/ReadFile.h"

namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr long long kMostSteps = 1LL << 40;

std::string Where(const std::string& name, int line) {
    return name + ":" + std::to_string(line) + ": ";
}

std::string Quote(std::string_view text) {
    return text.size() > 60 ? std::string(text.substr(0, 60)) + "..." : std::string(text);
}

// A whole number that fits its type, nothing before or after it.
template <class N> bool Whole(std::string_view text, N& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// A word of a line: no spaces, at most a screen's width.
bool IsWord(std::string_view text, size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (char c : text)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// What a run's lines have said so far.
struct RunReading {
    SharedRun run;
    bool header = false, build = false, seed = false, level = false;
    long long stepCount = -1;
    int64_t lastStep = -1, lastClick = -1;
    bool ended = false;
};

// The fields of a line after its key, split on single spaces.
std::vector<std::string_view> Fields(std::string_view rest) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at <= rest.size()) {
        size_t space = rest.find(' ', at);
        if (space == std::string_view::npos) space = rest.size();
        out.push_back(rest.substr(at, space - at));
        at = space + 1;
    }
    return out;
}

bool ReadStick(RunReading& r, const std::vector<std::string_view>& f) {
    long long step = 0;
    float x = 0, y = 0;
    if (f.size() != 3 || r.stepCount < 0 || !Whole(f[0], step) || step <= r.lastStep || step >= r.stepCount)
        return false;
    // Floats as the writer wrote them, nine significant digits, read whatever the player's locale.
    std::istringstream values{std::string(f[1]) + " " + std::string(f[2])};
    values.imbue(std::locale::classic());
    std::string rest;
    if (!(values >> x >> y) || (values >> rest) || !(x >= -1 && x <= 1 && y >= -1 && y <= 1)) return false;
    r.run.steps.ChangeAt(step, {x, y});
    r.lastStep = step;
    return true;
}

bool ReadEnd(RunReading& r, const std::vector<std::string_view>& f, std::string_view rest) {
    long long frame = -1;
    if (f.size() < 2 || (f[0] != "won" && f[0] != "lost") || !Whole(f[1], frame) || frame < 0) return false;
    r.run.end.result = std::string(f[0]);
    r.run.end.frame = frame;
    size_t reasonAt = f[0].size() + 1 + f[1].size() + 1;
    r.run.end.reason = reasonAt < rest.size() ? std::string(rest.substr(reasonAt)) : "";
    if (r.run.end.reason.size() > 40) return false;
    r.ended = true;
    return true;
}

// One keyed line; false when its values are not what the key takes.
bool ReadLine(RunReading& r, std::string_view key, std::string_view rest, std::string& why) {
    const std::vector<std::string_view> f = Fields(rest);
    SharedRun& run = r.run;
    if (key == "build") return f.size() == 1 && IsWord(f[0], 64) && (run.build = f[0], r.build = true);
    if (key == "seed") return f.size() == 1 && Whole(f[0], run.seed) && (r.seed = true);
    if (key == "level")
        return f.size() == 1 && Whole(f[0], run.level) && run.level >= 1 && run.level <= 100000 &&
               (r.level = true);
    if (key == "stage") return f.size() == 1 && Whole(f[0], run.stage) && run.stage >= 0 && run.stage <= 100;
    if (key == "carry") {
        if (f.size() != 2 || !IsWord(f[0], 40) || !IsWord(f[1], 40) || run.carry.size() >= 32) return false;
        run.carry.emplace_back(f[0], f[1]);
        return true;
    }
    if (key == "file") {
        if (f.size() != 2 || !IsCarriedFileName(f[0]) || run.files.size() >= 16) return false;
        std::optional<std::string> bytes = Base64Decode(f[1], false);
        if (!bytes || bytes->size() > kMaxRunFileBytes) {
            why = "its contents are not base64 of at most " + std::to_string(kMaxRunFileBytes) + " bytes";
            return false;
        }
        run.files.emplace_back(f[0], std::move(*bytes));
        return true;
    }
    if (key == "battle") return f.size() == 1 && Whole(f[0], run.battleFrame);
    if (key == "steps")
        return f.size() == 1 && r.stepCount < 0 && Whole(f[0], r.stepCount) && r.stepCount < kMostSteps;
    if (key == "s") return ReadStick(r, f);
    if (key == "c" || key == "p") {
        long long frame = 0;
        const size_t fields = key == "c" ? 2 : 3;
        if (f.size() != fields || !Whole(f[0], frame) || frame < r.lastClick ||
            !IsWord(f[1], kMaxRunClickPath))
            return false;
        for (char c : f[1])
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                  c == '_' || c == '-'))
                return false;
        std::string pointer = key == "p" ? std::string(f[2]) : std::string();
        if (key == "p" && pointer != "down" && pointer != "drag" && pointer != "up") return false;
        run.clicks.push_back({frame, std::string(f[1]), std::move(pointer)});
        r.lastClick = frame;
        return true;
    }
    if (key == "end") return ReadEnd(r, f, rest);
    why = "unknown line";
    return false;
}

// The lines a run must have, once the whole text is read.
bool Complete(RunReading& r, const std::string& name, std::string& error) {
    const char* missing = !r.header         ? "\"skyraid-run 1\""
                          : !r.build        ? "\"build\""
                          : !r.seed         ? "\"seed\""
                          : !r.level        ? "\"level\""
                          : r.stepCount < 0 ? "\"steps\""
                          : !r.ended        ? "\"end\" (the run is cut short)"
                                            : nullptr;
    if (missing) {
        error = name + ": no " + missing + " line";
        return false;
    }
    r.run.steps.SetSize(static_cast<size_t>(r.stepCount));
    return true;
}

} // namespace

std::string SharedRun::Carried(std::string_view name) const {
    for (const auto& [key, value] : carry)
        if (key == name) return value;
    return {};
}

bool IsCarriedFileName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '_' || c == '-'))
            return false;
    return true;
}

std::string WriteRunText(const SharedRun& run) {
    std::ostringstream out;
    out << "skyraid-run 1\nbuild " << run.build << "\nseed " << run.seed << "\nlevel " << run.level
        << "\nstage " << run.stage << "\n";
    for (const auto& [key, value] : run.carry) out << "carry " << key << " " << value << "\n";
    for (const auto& [file, bytes] : run.files)
        out << "file " << file << " " << Base64Encode(bytes, false) << "\n";
    out << "battle " << run.battleFrame << "\nsteps " << run.steps.size() << "\n";
    char line[96];
    for (const StickTrack::Change& c : run.steps.changes()) {
        // Nine significant digits bring every float back bit for bit.
        std::snprintf(line, sizeof line, "s %lld %.9g %.9g\n", static_cast<long long>(c.step),
                      static_cast<double>(c.value.x), static_cast<double>(c.value.y));
        out << line;
    }
    for (const RunClick& c : run.clicks)
        out << (c.pointer.empty() ? "c " : "p ") << c.frame << " " << c.path
            << (c.pointer.empty() ? "" : " " + c.pointer) << "\n";
    out << "end " << run.end.result << " " << run.end.frame;
    if (!run.end.reason.empty()) out << " " << run.end.reason;
    out << "\n";
    return out.str();
}

std::optional<SharedRun> ParseRunText(std::string_view text, const std::string& name, std::string& error) {
    if (text.size() > kMaxRunBytes) {
        error = name + ": too large for a run (at most " + std::to_string(kMaxRunBytes) + " bytes)";
        return std::nullopt;
    }
    RunReading r;
    int lineNo = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t newline = text.find('\n', at);
        ++lineNo;
        if (newline == std::string_view::npos) {
            error = Where(name, lineNo) + "the last line is cut short (the run is truncated)";
            return std::nullopt;
        }
        std::string_view line = text.substr(at, newline - at);
        at = newline + 1;
        if (r.ended) {
            error = Where(name, lineNo) + "nothing may follow the \"end\" line";
            return std::nullopt;
        }
        if (!r.header) {
            if (line != "skyraid-run 1") {
                error = Where(name, lineNo) + "not a skyraid run (expected \"skyraid-run 1\")";
                return std::nullopt;
            }
            r.header = true;
            continue;
        }
        size_t space = line.find(' ');
        std::string_view key = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        std::string why;
        if (!ReadLine(r, key, rest, why)) {
            error = Where(name, lineNo) + (why == "unknown line" ? "unknown line \"" + Quote(key) + "\""
                                                                 : "malformed \"" + Quote(key) + "\" line" +
                                                                       (why.empty() ? "" : ": " + why));
            return std::nullopt;
        }
    }
    if (!Complete(r, name, error)) return std::nullopt;
    return std::move(r.run);
}

bool WriteRunFile(const std::filesystem::path& file, const SharedRun& run, std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = file.string() + ": cannot open for writing";
            return false;
        }
        out << WriteRunText(run);
        out.flush();
        if (!out) {
            error = file.string() + ": write failed";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = file.string() + ": cannot be replaced (" + ec.message() + ")";
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<SharedRun> ReadRunFile(const std::filesystem::path& file, std::string& error) {
    std::string all;
    engine::platform::FileRead read = engine::platform::ReadFileBounded(file, all, kMaxRunBytes);
    if (!read.ok()) {
        error =
            read.status == engine::platform::ReadStatus::TooLarge
                ? file.string() + ": too large for a run (at most " + std::to_string(kMaxRunBytes) + " bytes)"
                : engine::platform::FileReadMessage(file, read);
        return std::nullopt;
    }
    return ParseRunText(all, file.string(), error);
}

// --- Base64 -----------------------------------------------------------------------------------------

std::string Base64Encode(std::string_view bytes, bool urlSafe) {
    const std::string_view alphabet = urlSafe ? kUrlSafe : kStandard;
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16 |
                     static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8 |
                     static_cast<uint8_t>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += alphabet[(n >> shift) & 63];
    }
    if (size_t left = bytes.size() - i; left > 0) {
        uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
        if (left == 2) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        if (left == 2) out += alphabet[(n >> 6) & 63];
        if (!urlSafe) out.append(3 - left, '=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text, bool urlSafe) {
    const std::string_view alphabet = urlSafe ? kUrlSafe : kStandard;
    std::array<int, 256> value{};
    value.fill(-1);
    for (size_t i = 0; i < alphabet.size(); ++i)
        value[static_cast<uint8_t>(alphabet[i])] = static_cast<int>(i);
    if (!urlSafe) {
        if (text.size() % 4 != 0) return std::nullopt;
        size_t pad = 0;
        while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
        text.remove_suffix(pad);
    }
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t n = 0;
    int bits = 0;
    for (char c : text) {
        int v = value[static_cast<uint8_t>(c)];
        if (v < 0) return std::nullopt;
        n = (n << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((n >> bits) & 0xff);
        }
    }
    // The bits left over must be zero: one text for one content, nothing smuggled in the padding.
    if ((n & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}
