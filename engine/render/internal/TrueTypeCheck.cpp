#include "engine/render/internal/TrueTypeCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::render {
namespace {

// A stretch of the font's bytes (a table, or the whole file); every read is checked against it first.
struct Span {
    const unsigned char* data = nullptr;
    uint64_t size = 0;
    bool Has(uint64_t at, uint64_t count) const { return at <= size && count <= size - at; }
    uint16_t U16(uint64_t at) const { return static_cast<uint16_t>(data[at] << 8 | data[at + 1]); }
    int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }
    uint8_t U8(uint64_t at) const { return data[at]; }
};

constexpr int kDeepestCompound = 16;
constexpr uint64_t kMostPointsInGlyph = uint64_t{1} << 20;

class Checker {
public:
    Checker(const unsigned char* data, std::size_t size) : file_{data, size} {}

    std::string Run() {
        if (Directory() && Header() && Glyphs() && CharacterMap() && Kerning() && Positioning()) return {};
        return error_;
    }

private:
    Span file_;
    std::string error_;
    uint16_t glyphCount_ = 0;
    int locFormat_ = 0;
    Span glyf_, loca_;
    std::vector<std::vector<uint16_t>> parts_; // the glyphs each compound glyph is made of
    std::vector<uint64_t> points_;             // points of each simple glyph

    bool Fail(std::string what) {
        error_ = std::move(what);
        return false;
    }

    // The first table of that tag, as the rasteriser finds it; empty when there is none.
    Span Find(const char* tag) const {
        uint16_t count = file_.U16(4);
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t at = 12 + 16 * uint64_t{i};
            if (std::memcmp(file_.data + at, tag, 4) == 0) {
                uint32_t offset = file_.U32(at + 8);
                if (offset == 0) return {};
                return {file_.data + offset, file_.U32(at + 12)};
            }
        }
        return {};
    }

    bool Directory() {
        if (!file_.Has(0, 12)) return Fail("too short for a font's table directory");
        uint16_t count = file_.U16(4);
        if (!file_.Has(12, 16 * uint64_t{count}))
            return Fail("the table directory ends past the end of the file");
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t at = 12 + 16 * uint64_t{i};
            if (!file_.Has(file_.U32(at + 8), file_.U32(at + 12)))
                return Fail("the " + std::string(reinterpret_cast<const char*>(file_.data + at), 4) +
                            " table ends past the end of the file");
        }
        return true;
    }

    bool Header() {
        Span head = Find("head"), maxp = Find("maxp"), hhea = Find("hhea"), hmtx = Find("hmtx");
        glyf_ = Find("glyf");
        loca_ = Find("loca");
        if (!glyf_.data || !loca_.data) return Fail("has no TrueType outlines (glyf and loca tables)");
        if (!head.Has(0, 54)) return Fail("the head table is missing or too short");
        if (!maxp.Has(0, 6)) return Fail("the maxp table is missing or too short");
        if (!hhea.Has(0, 36)) return Fail("the hhea table is missing or too short");
        if (!hmtx.data) return Fail("the hmtx table is missing");
        uint16_t unitsPerEm = head.U16(18);
        if (unitsPerEm < 16 || unitsPerEm > 16384)
            return Fail("the head table's units per em are out of range");
        locFormat_ = head.U16(50);
        if (locFormat_ > 1) return Fail("the head table names an unknown glyph index format");
        glyphCount_ = maxp.U16(4);
        if (glyphCount_ == 0) return Fail("holds no glyphs");
        uint16_t metrics = hhea.U16(34);
        if (metrics == 0 || metrics > glyphCount_)
            return Fail("the hhea table's metric count is out of range");
        if (!hmtx.Has(0, 4 * uint64_t{metrics} + 2 * (uint64_t{glyphCount_} - metrics)))
            return Fail("the hmtx table is shorter than its glyphs need");
        if (!loca_.Has(0, (locFormat_ ? 4 : 2) * (uint64_t{glyphCount_} + 1)))
            return Fail("the loca table is shorter than its glyphs need");
        return true;
    }

    uint64_t Location(uint32_t glyph) const {
        return locFormat_ ? loca_.U32(4 * uint64_t{glyph}) : 2 * uint64_t{loca_.U16(2 * uint64_t{glyph})};
    }

    bool Glyphs() {
        parts_.assign(glyphCount_, {});
        points_.assign(glyphCount_, 0);
        for (uint32_t g = 0; g < glyphCount_; ++g) {
            uint64_t from = Location(g), to = Location(g + 1);
            if (to < from || to > glyf_.size)
                return Fail("glyph " + std::to_string(g) + " lies outside the glyf table");
            if (to == from) continue;
            Span glyph{glyf_.data + from, to - from};
            if (!glyph.Has(0, 10)) return Fail("glyph " + std::to_string(g) + " is cut short");
            if (glyph.S16(2) > glyph.S16(6) || glyph.S16(4) > glyph.S16(8))
                return Fail("glyph " + std::to_string(g) + " has a box inside out");
            int16_t contours = glyph.S16(0);
            bool ok = contours >= 0 ? Simple(glyph, contours, points_[g]) : Compound(glyph, parts_[g]);
            if (!ok) return Fail("glyph " + std::to_string(g) + " is damaged (" + error_ + ")");
        }
        std::vector<int> state(glyphCount_, 0); // 0 not seen, 1 being walked, 2 done
        std::vector<uint64_t> total(glyphCount_, 0);
        for (uint32_t g = 0; g < glyphCount_; ++g)
            if (!Walk(g, 0, state, total)) return false;
        return true;
    }

    bool Simple(const Span& glyph, int16_t contours, uint64_t& points) {
        if (contours == 0) return true;
        uint64_t at = 10 + 2 * uint64_t(contours);
        if (!glyph.Has(10, 2 * uint64_t(contours) + 2)) return Fail("its contour list is cut short");
        for (int i = 1; i < contours; ++i)
            if (glyph.U16(10 + 2 * uint64_t(i)) <= glyph.U16(8 + 2 * uint64_t(i)))
                return Fail("its contours are out of order");
        points = uint64_t{glyph.U16(at - 2)} + 1;
        at += 2 + glyph.U16(at); // past the instructions
        uint64_t xBytes = 0, yBytes = 0;
        uint8_t lastFlags = 0;
        for (uint64_t i = 0; i < points;) {
            if (!glyph.Has(at, 1)) return Fail("its flags are cut short");
            uint8_t flags = glyph.U8(at++);
            uint64_t repeat = 1;
            if (flags & 8) {
                if (!glyph.Has(at, 1)) return Fail("its flags are cut short");
                repeat += glyph.U8(at++);
            }
            if (repeat > points - i) repeat = points - i;
            xBytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
            yBytes += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
            i += repeat;
            lastFlags = flags;
        }
        // A last contour of one point off the curve makes the rasteriser look at a point after the end.
        const uint64_t lastStart =
            contours > 1 ? uint64_t{glyph.U16(10 + 2 * uint64_t(contours - 2))} + 1 : 0;
        if (lastStart + 1 == points && !(lastFlags & 1))
            return Fail("its last contour is one point off the curve");
        if (!glyph.Has(at, xBytes + yBytes)) return Fail("its coordinates are cut short");
        return true;
    }

    bool Compound(const Span& glyph, std::vector<uint16_t>& parts) {
        uint64_t at = 10;
        for (bool more = true; more;) {
            if (!glyph.Has(at, 4)) return Fail("its parts are cut short");
            uint16_t flags = glyph.U16(at), part = glyph.U16(at + 2);
            if (!(flags & 2)) return Fail("a part is placed by matching points, which is not read");
            if (part >= glyphCount_) return Fail("a part names a glyph that is not there");
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (at > glyph.size) return Fail("its parts are cut short");
            parts.push_back(part);
            more = (flags & 32) != 0;
        }
        return true;
    }

    // Compound glyphs are drawn by recursion: no cycle, no runaway depth, no runaway point count.
    bool Walk(uint32_t g, int depth, std::vector<int>& state, std::vector<uint64_t>& total) {
        if (state[g] == 2) return true;
        if (state[g] == 1) return Fail("glyph " + std::to_string(g) + " is made of itself");
        if (depth > kDeepestCompound) return Fail("glyph " + std::to_string(g) + " nests too deep");
        state[g] = 1;
        uint64_t sum = points_[g];
        for (uint16_t part : parts_[g]) {
            if (!Walk(part, depth + 1, state, total)) return false;
            sum += total[part];
            if (sum > kMostPointsInGlyph) return Fail("glyph " + std::to_string(g) + " has too many points");
        }
        total[g] = sum;
        state[g] = 2;
        return true;
    }

    bool CharacterMap() {
        Span cmap = Find("cmap");
        if (!cmap.Has(0, 4)) return Fail("the cmap table is missing or too short");
        uint16_t count = cmap.U16(2);
        if (!cmap.Has(4, 8 * uint64_t{count})) return Fail("the cmap table's list is cut short");
        // The rasteriser uses the last Unicode map it finds.
        uint64_t chosen = 0;
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t record = 4 + 8 * uint64_t{i};
            uint16_t platform = cmap.U16(record), encoding = cmap.U16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                chosen = cmap.U32(record + 4);
        }
        if (chosen == 0) return Fail("has no Unicode character map");
        return MapTable(cmap, chosen);
    }

    bool MapTable(const Span& cmap, uint64_t at) {
        if (!cmap.Has(at, 4)) return Fail("the character map is cut short");
        uint16_t format = cmap.U16(at);
        switch (format) {
        case 0:
            if (cmap.U16(at + 2) > 6 && !cmap.Has(at + 6, cmap.U16(at + 2) - 6u))
                return Fail("the character map is cut short");
            return true;
        case 6:
            if (!cmap.Has(at, 10) || !cmap.Has(at + 10, 2 * uint64_t{cmap.U16(at + 8)}))
                return Fail("the character map is cut short");
            return true;
        case 4:
            return SegmentMap(cmap, at);
        case 12:
        case 13:
            if (!cmap.Has(at, 16) || !cmap.Has(at + 16, 12 * uint64_t{cmap.U32(at + 12)}))
                return Fail("the character map is cut short");
            return true;
        default:
            return Fail("its character map has format " + std::to_string(format) + ", which is not read");
        }
    }

    bool SegmentMap(const Span& cmap, uint64_t at) {
        if (!cmap.Has(at, 14)) return Fail("the character map is cut short");
        uint32_t segments = cmap.U16(at + 6) / 2u;
        if (segments == 0 || cmap.U16(at + 6) % 2)
            return Fail("the character map's segment count is damaged");
        if (!cmap.Has(at + 14, 8 * uint64_t{segments} + 2)) return Fail("the character map is cut short");
        // Its search fields steer the rasteriser's binary search: they must be the ones the count implies.
        uint32_t power = 1, log = 0;
        while (power * 2 <= segments) power *= 2, ++log;
        if (cmap.U16(at + 8) != 2 * power || cmap.U16(at + 10) != log ||
            cmap.U16(at + 12) != 2 * (segments - power))
            return Fail("the character map's search fields do not match its segment count");
        uint64_t ends = at + 14, starts = ends + 2 * uint64_t{segments} + 2,
                 offsets = starts + 4 * uint64_t{segments};
        for (uint32_t i = 0; i < segments; ++i) {
            uint16_t end = cmap.U16(ends + 2 * uint64_t{i}), start = cmap.U16(starts + 2 * uint64_t{i}),
                     offset = cmap.U16(offsets + 2 * uint64_t{i});
            if (offset == 0 || start > end) continue;
            if (!cmap.Has(offsets + 2 * uint64_t{i} + offset + 2 * uint64_t(end - start), 2))
                return Fail("the character map points past its end");
        }
        return true;
    }

    bool Kerning() {
        Span kern = Find("kern");
        if (!kern.data) return true;
        if (!kern.Has(0, 4)) return Fail("the kern table is too short");
        if (kern.U16(2) < 1) return true;
        if (!kern.Has(0, 10)) return Fail("the kern table is too short");
        if (kern.U16(8) != 1) return true;
        if (!kern.Has(0, 12) || !kern.Has(18, 6 * uint64_t{kern.U16(10)}))
            return Fail("the kern table is cut short");
        return true;
    }

    // The largest index a coverage table gives (-1 for none), after checking it fits its table.
    bool Coverage(const Span& gpos, uint64_t at, int64_t& largest) {
        largest = -1;
        if (!gpos.Has(at, 2)) return Fail("a GPOS coverage table is cut short");
        uint16_t format = gpos.U16(at);
        if (format != 1 && format != 2) return true; // a kind the rasteriser skips
        if (!gpos.Has(at, 4)) return Fail("a GPOS coverage table is cut short");
        uint16_t count = gpos.U16(at + 2);
        if (format == 1) {
            if (!gpos.Has(at + 4, 2 * uint64_t{count})) return Fail("a GPOS coverage table is cut short");
            largest = int64_t{count} - 1;
        } else if (format == 2) {
            if (!gpos.Has(at + 4, 6 * uint64_t{count})) return Fail("a GPOS coverage table is cut short");
            for (uint32_t i = 0; i < count; ++i) {
                uint64_t range = at + 4 + 6 * uint64_t{i};
                uint16_t start = gpos.U16(range), end = gpos.U16(range + 2);
                if (start <= end && int64_t{gpos.U16(range + 4)} + (end - start) > largest)
                    largest = int64_t{gpos.U16(range + 4)} + (end - start);
            }
        }
        return true;
    }

    bool ClassTable(const Span& gpos, uint64_t at) {
        if (!gpos.Has(at, 2)) return Fail("a GPOS class table is cut short");
        uint16_t format = gpos.U16(at);
        if (format == 1 && !(gpos.Has(at, 6) && gpos.Has(at + 6, 2 * uint64_t{gpos.U16(at + 4)})))
            return Fail("a GPOS class table is cut short");
        if (format == 2 && !(gpos.Has(at, 4) && gpos.Has(at + 4, 6 * uint64_t{gpos.U16(at + 2)})))
            return Fail("a GPOS class table is cut short");
        return true;
    }

    bool PairTable(const Span& gpos, uint64_t at) {
        if (!gpos.Has(at, 4)) return Fail("a GPOS pair table is cut short");
        int64_t largest = -1;
        if (!Coverage(gpos, at + gpos.U16(at + 2), largest)) return false;
        if (largest < 0) return true;
        uint16_t format = gpos.U16(at);
        if (format != 1 && format != 2) return true;
        if (!gpos.Has(at, 8)) return Fail("a GPOS pair table is cut short");
        if (gpos.U16(at + 4) != 4 || gpos.U16(at + 6) != 0) return true; // kinds the rasteriser skips
        if (format == 1) {
            if (!gpos.Has(at, 10)) return Fail("a GPOS pair table is cut short");
            uint64_t sets = std::max<uint64_t>(gpos.U16(at + 8), static_cast<uint64_t>(largest) + 1);
            if (!gpos.Has(at + 10, 2 * sets)) return Fail("a GPOS pair table is cut short");
            for (uint64_t i = 0; i < sets; ++i) {
                uint64_t set = at + gpos.U16(at + 10 + 2 * i);
                if (!gpos.Has(set, 2) || !gpos.Has(set + 2, 4 * uint64_t{gpos.U16(set)}))
                    return Fail("a GPOS pair set is cut short");
            }
            return true;
        }
        if (!gpos.Has(at, 16)) return Fail("a GPOS pair table is cut short");
        if (!ClassTable(gpos, at + gpos.U16(at + 8)) || !ClassTable(gpos, at + gpos.U16(at + 10)))
            return false;
        if (!gpos.Has(at + 16, 2 * uint64_t{gpos.U16(at + 12)} * gpos.U16(at + 14)))
            return Fail("a GPOS pair table is cut short");
        return true;
    }

    bool Positioning() {
        Span gpos = Find("GPOS");
        if (!gpos.data) return true;
        if (!gpos.Has(0, 4)) return Fail("the GPOS table is too short");
        if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return true;
        if (!gpos.Has(0, 10)) return Fail("the GPOS table is too short");
        uint64_t list = gpos.U16(8);
        if (!gpos.Has(list, 2) || !gpos.Has(list + 2, 2 * uint64_t{gpos.U16(list)}))
            return Fail("the GPOS lookup list is cut short");
        for (uint32_t i = 0; i < gpos.U16(list); ++i) {
            uint64_t lookup = list + gpos.U16(list + 2 + 2 * uint64_t{i});
            if (!gpos.Has(lookup, 6)) return Fail("a GPOS lookup is cut short");
            if (gpos.U16(lookup) != 2) continue;
            uint16_t tables = gpos.U16(lookup + 4);
            if (!gpos.Has(lookup + 6, 2 * uint64_t{tables})) return Fail("a GPOS lookup is cut short");
            for (uint32_t t = 0; t < tables; ++t)
                if (!PairTable(gpos, lookup + gpos.U16(lookup + 6 + 2 * uint64_t{t}))) return false;
        }
        return true;
    }
};

} // namespace

std::string CheckTrueType(const unsigned char* data, std::size_t size) {
    return Checker(data, size).Run();
}

} // namespace engine::render
