#include "engine/render/Font.h"

#include "engine/platform/ReadFile.h"
#include "engine/render/internal/TrueTypeCheck.h"
#include "engine/render/internal/Utf8.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>

namespace engine::render {

struct Font::State {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0; // font units
    int glyphCount = 0;
    int Glyph(char32_t code) const;
};

// Defaulted here rather than in the header because unique_ptr needs the complete State to delete
// it.
Font::Font() = default;
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

bool Font::Load(const std::string& path, std::string& error) {
    _state.reset();
    std::string bytes;
    platform::FileRead read = platform::ReadFileBounded(path, bytes, platform::kMaxFontFileBytes);
    if (!read.ok()) {
        error = "font " + platform::FileReadMessage(path, read) +
                (read.status == platform::ReadStatus::Missing
                     ? " (the game's fonts ship in the content folder's fonts/)"
                     : "");
        return false;
    }
    return LoadBytes(std::move(bytes), path, error);
}

bool Font::LoadBytes(std::string bytes, const std::string& path, std::string& error) {
    _state.reset();
    auto state = std::make_unique<State>();
    state->data.assign(bytes.begin(), bytes.end());
    const auto& data = state->data;
    // The first four bytes say what kind of file this is; only TrueType outlines are read.
    static const unsigned char kTrueType[4] = {0, 1, 0, 0};
    if (data.size() < 12 ||
        (std::memcmp(data.data(), kTrueType, 4) != 0 && std::memcmp(data.data(), "true", 4) != 0)) {
        error = "font " + path + ": not a TrueType font (expected the 0x00010000 or 'true' signature)";
        return false;
    }
    // The rasteriser trusts every offset in the file: a damaged font is refused before it sees one.
    std::string damage = CheckTrueType(data.data(), data.size());
    if (!damage.empty()) {
        error = "font " + path + ": damaged: " + damage;
        return false;
    }
    if (!stbtt_InitFont(&state->info, state->data.data(), 0)) {
        error = "font " + path + ": the TrueType tables are missing or damaged";
        return false;
    }
    state->glyphCount = state->info.numGlyphs;
    state->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&state->info, 1.0f);
    stbtt_GetFontVMetrics(&state->info, &state->ascent, &state->descent, &state->lineGap);
    _state = std::move(state);
    return true;
}

int Font::State::Glyph(char32_t code) const {
    int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(code));
    // A character map may name a glyph the font does not hold: it draws as the missing-glyph box.
    return glyph >= 0 && glyph < glyphCount ? glyph : 0;
}

bool Font::Loaded() const {
    return _state != nullptr;
}

float Font::Ascent(float size) const {
    return _state ? static_cast<float>(_state->ascent) * size / _state->unitsPerEm : 0.0f;
}

float Font::Descent(float size) const {
    // Font files count descent as negative below the baseline; the sign is turned to make it a
    // positive distance.
    return _state ? -static_cast<float>(_state->descent) * size / _state->unitsPerEm : 0.0f;
}

float Font::LineHeight(float size) const {
    if (!_state) return 0.0f;
    // Subtracting the negative descent adds it. With ascent 1900, descent -480, gap 0 and 2048
    // units per em, size 32 gives 2380 * 32 / 2048, about 37.2 pixels.
    return static_cast<float>(_state->ascent - _state->descent + _state->lineGap) * size / _state->unitsPerEm;
}

float Font::Advance(char32_t code, float size) const {
    if (!_state) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_state->info, _state->Glyph(code), &advance, &bearing);
    return static_cast<float>(advance) * size / _state->unitsPerEm;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!_state) return 0.0f;
    int kern = stbtt_GetGlyphKernAdvance(&_state->info, _state->Glyph(left), _state->Glyph(right));
    return static_cast<float>(kern) * size / _state->unitsPerEm;
}

bool Font::HasGlyph(char32_t code) const {
    return _state && _state->Glyph(code) != 0;
}

GlyphBitmap Font::Sdf(char32_t code, float size, int padding) const {
    GlyphBitmap glyph;
    if (!_state) return glyph;
    float scale = size / _state->unitsPerEm;
    int w = 0, h = 0, x = 0, y = 0;
    // A glyph far larger than its size (a damaged box) is drawn as nothing rather than a huge bitmap.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_state->info, _state->Glyph(code), scale, scale, &x0, &y0, &x1, &y1);
    const int most = static_cast<int>(size) * 8 + 64;
    if (x1 - x0 > most || y1 - y0 > most || x1 < x0 || y1 < y0) return glyph;
    unsigned char* pixels = stbtt_GetGlyphSDF(&_state->info, scale, _state->Glyph(code), padding, 128,
                                              128.0f / static_cast<float>(padding), &w, &h, &x, &y);
    if (!pixels) return glyph; // a space: nothing to draw
    glyph.width = w;
    glyph.height = h;
    glyph.offsetX = static_cast<float>(x);
    glyph.offsetY = static_cast<float>(y);
    glyph.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_FreeSDF(pixels, nullptr);
    return glyph;
}

bool FontSet::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    // Stops at the first failure, so the error names that file; a regular face already loaded
    // stays loaded when the bold one fails.
    return _faces[static_cast<int>(FontFace::Regular)].Load(regularPath, error) &&
           _faces[static_cast<int>(FontFace::Bold)].Load(boldPath, error);
}

bool FontSet::LoadFolder(const std::string& folder, std::string& error) {
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return Load(base + kRegularFile, base + kBoldFile, error);
}

float FontSet::LineWidth(const std::vector<char32_t>& line, float size, FontFace face) const {
    const Font& font = Face(face);
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += font.Advance(line[i], size);
        // Kerning belongs to a pair, so the last letter adds none.
        if (i + 1 < line.size()) width += font.Kerning(line[i], line[i + 1], size);
    }
    return width;
}

// Fills lines greedily and appends them to the list, adding at least one line per paragraph. Each
// round takes one word with the spaces before it and either joins it to the open line, closes that
// line, or splits the word.
void FontSet::Wrap(const std::vector<char32_t>& paragraph, float size, FontFace face, float wrapWidth,
                   std::vector<TextLine>& lines) const {
    auto push = [&](std::vector<char32_t> codes) {
        // Measured before the move below empties codes.
        float width = LineWidth(codes, size, face);
        lines.push_back({std::move(codes), width});
    };
    if (wrapWidth <= 0) {
        push(paragraph);
        return;
    }
    auto from = paragraph.begin();
    std::size_t n = paragraph.size(), i = 0, before = lines.size();
    std::vector<char32_t> line;
    while (i < n) {
        std::size_t wordStart = i;
        while (wordStart < n && paragraph[wordStart] == U' ') ++wordStart;
        std::size_t end = wordStart;
        while (end < n && paragraph[end] != U' ') ++end;
        // Spaces before a word stay only when the word joins a line already begun.
        std::vector<char32_t> candidate = line;
        // In "ab  cd" the second round has i = 2 and wordStart = 4: joining the open line adds "
        // cd", while starting a new one adds just "cd".
        auto first = static_cast<std::ptrdiff_t>(line.empty() ? wordStart : i);
        candidate.insert(candidate.end(), from + first, from + static_cast<std::ptrdiff_t>(end));
        if (LineWidth(candidate, size, face) <= wrapWidth) {
            line.swap(candidate);
            i = end;
        } else if (!line.empty()) {
            push(std::move(line));
            line.clear();
            // Drops the spaces at the break; the same word is tried again on an empty line.
            i = wordStart;
        } else {
            // One letter is taken even if it alone is too wide, otherwise the loop would never
            // advance. With letters 4 wide and wrapWidth 10, "abcde" gives "ab" and "cd", and "e"
            // stays open for the next word.
            std::size_t cut = wordStart + 1;
            while (cut < end && LineWidth(std::vector<char32_t>(from + static_cast<std::ptrdiff_t>(wordStart),
                                                                from + static_cast<std::ptrdiff_t>(cut + 1)),
                                          size, face) <= wrapWidth)
                ++cut;
            push(std::vector<char32_t>(from + static_cast<std::ptrdiff_t>(wordStart),
                                       from + static_cast<std::ptrdiff_t>(cut)));
            i = cut;
        }
    }
    // An empty or all-space paragraph has pushed nothing by now and still gets its one empty line.
    if (!line.empty() || lines.size() == before) push(std::move(line));
}

std::vector<TextLine> FontSet::Layout(std::string_view text, float size, FontFace face,
                                      float wrapWidth) const {
    std::vector<TextLine> lines;
    std::vector<char32_t> paragraph;
    for (char32_t code : DecodeUtf8(text)) {
        if (code == U'\n') {
            Wrap(paragraph, size, face, wrapWidth, lines);
            paragraph.clear();
        } else {
            paragraph.push_back(code);
        }
    }
    // The text after the last newline has no newline to end it, so "a\n" yields two lines, the
    // second empty.
    Wrap(paragraph, size, face, wrapWidth, lines);
    return lines;
}

TextSize FontSet::Measure(std::string_view text, float size, FontFace face, float wrapWidth) const {
    TextSize result;
    // Layout would return one empty line here, which would count as a full line height.
    if (text.empty()) return result;
    std::vector<TextLine> lines = Layout(text, size, face, wrapWidth);
    for (const TextLine& line : lines) result.width = std::max(result.width, line.width);
    result.height = static_cast<float>(lines.size()) * Face(face).LineHeight(size);
    return result;
}

} // namespace engine::render
