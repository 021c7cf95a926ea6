#include "game/share/RunLink.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kPrefix = "run=1.";

// --- Compression ------------------------------------------------------------------------------------
// A stream of tokens. A byte below 0x80 is a run of that many + 1 literal bytes, which follow it;
// a byte from 0x80 is a copy of (byte - 0x80) + kShortestMatch bytes from earlier output, at the
// distance that follows as a varint (1 is the byte just written). Matches are found through a hash
// of the next three bytes and a short chain of earlier places with the same hash.
constexpr size_t kShortestMatch = 4;
constexpr size_t kLongestMatch = 127 + kShortestMatch;
constexpr size_t kWindow = size_t{1} << 16;
constexpr size_t kHashBits = 15;
constexpr int kChainSteps = 16;

uint32_t Hash4(const unsigned char* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return (v * 2654435761u) >> (32 - kHashBits);
}

void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>(0x80 | (v & 0x7f));
        v >>= 7;
    }
    out += static_cast<char>(v);
}

bool GetVarint(std::string_view in, size_t& at, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= in.size()) return false;
        auto byte = static_cast<uint8_t>(in[at++]);
        v |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

void FlushLiterals(std::string& out, std::string_view bytes, size_t from, size_t to) {
    while (from < to) {
        size_t n = std::min<size_t>(to - from, 128);
        out += static_cast<char>(n - 1);
        out.append(bytes.substr(from, n));
        from += n;
    }
}

// CRC-32 (the one zip and PNG use) of the run's text: a changed character is caught even where the
// text would still read.
uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes) c = table[(c ^ static_cast<uint8_t>(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace

std::string CompressRunBytes(std::string_view bytes) {
    std::string out;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    std::vector<int64_t> head(size_t{1} << kHashBits, -1);
    std::vector<int64_t> previous(n, -1);
    size_t literalsFrom = 0, at = 0;
    auto insert = [&](size_t p) {
        if (p + kShortestMatch > n) return;
        uint32_t h = Hash4(data + p);
        previous[p] = head[h];
        head[h] = static_cast<int64_t>(p);
    };
    while (at < n) {
        size_t bestLength = 0, bestDistance = 0;
        if (at + kShortestMatch <= n) {
            int64_t candidate = head[Hash4(data + at)];
            for (int step = 0; candidate >= 0 && step < kChainSteps; ++step) {
                auto c = static_cast<size_t>(candidate);
                if (at - c > kWindow) break;
                size_t length = 0;
                while (length < kLongestMatch && at + length < n && data[c + length] == data[at + length])
                    ++length;
                if (length > bestLength) bestLength = length, bestDistance = at - c;
                candidate = previous[c];
            }
        }
        if (bestLength >= kShortestMatch) {
            FlushLiterals(out, bytes, literalsFrom, at);
            out += static_cast<char>(0x80 + (bestLength - kShortestMatch));
            PutVarint(out, bestDistance);
            for (size_t k = 0; k < bestLength; ++k) insert(at + k);
            at += bestLength;
            literalsFrom = at;
        } else {
            insert(at);
            ++at;
        }
    }
    FlushLiterals(out, bytes, literalsFrom, n);
    return out;
}

std::optional<std::string> DecompressRunBytes(std::string_view packed, size_t most) {
    std::string out;
    size_t at = 0;
    while (at < packed.size()) {
        auto token = static_cast<uint8_t>(packed[at++]);
        if (token < 0x80) {
            size_t count = size_t{token} + 1;
            if (at + count > packed.size() || out.size() + count > most) return std::nullopt;
            out.append(packed.substr(at, count));
            at += count;
            continue;
        }
        size_t length = size_t{token} - 0x80 + kShortestMatch;
        uint64_t distance = 0;
        if (!GetVarint(packed, at, distance) || distance == 0 || distance > out.size() ||
            out.size() + length > most)
            return std::nullopt;
        size_t from = out.size() - static_cast<size_t>(distance);
        for (size_t k = 0; k < length; ++k) out += out[from + k]; // a copy may run into what it writes
    }
    return out;
}

std::string RunLinkFragment(const SharedRun& run) {
    const std::string text = WriteRunText(run);
    std::string payload;
    PutVarint(payload, text.size());
    const uint32_t crc = Crc32(text);
    for (int shift = 0; shift < 32; shift += 8) payload += static_cast<char>((crc >> shift) & 0xff);
    payload += CompressRunBytes(text);
    return std::string(kPrefix) + Base64Encode(payload, true);
}

std::optional<SharedRun> RunFromLinkFragment(std::string_view fragment, std::string_view thisBuild,
                                             std::string& error) {
    const std::string damaged = "This run's link is damaged (it may have been cut short when it was copied)";
    if (fragment.size() > kMaxRunLinkChars) {
        error = "This run's link is too long to be a Skyraid run (" + std::to_string(fragment.size()) +
                " characters; at most " + std::to_string(kMaxRunLinkChars) + ")";
        return std::nullopt;
    }
    if (!fragment.starts_with(kPrefix)) {
        error = fragment.starts_with("run=")
                    ? "This run's link is from a newer Skyraid: this one cannot read it"
                    : "This link holds no Skyraid run";
        return std::nullopt;
    }
    std::optional<std::string> payload = Base64Decode(fragment.substr(kPrefix.size()), true);
    uint64_t length = 0;
    size_t at = 0;
    if (!payload || !GetVarint(*payload, at, length) || at + 4 > payload->size()) {
        error = damaged;
        return std::nullopt;
    }
    if (length > kMaxRunBytes) {
        error = "This run's link holds a run too large to play (" + std::to_string(length) +
                " bytes; at most " + std::to_string(kMaxRunBytes) + ")";
        return std::nullopt;
    }
    uint32_t crc = 0;
    for (int shift = 0; shift < 32; shift += 8)
        crc |= static_cast<uint32_t>(static_cast<uint8_t>((*payload)[at++])) << shift;
    std::optional<std::string> text =
        DecompressRunBytes(std::string_view(*payload).substr(at), static_cast<size_t>(length));
    if (!text || text->size() != length || Crc32(*text) != crc) {
        error = damaged;
        return std::nullopt;
    }
    std::string why;
    std::optional<SharedRun> run = ParseRunText(*text, "the link", why);
    if (!run) {
        error = damaged + " (" + why + ")";
        return std::nullopt;
    }
    if (run->build != thisBuild) {
        error = "This run was recorded by another version of Skyraid (" + run->build + "); this is " +
                std::string(thisBuild) + ", which would play it differently";
        return std::nullopt;
    }
    return run;
}
