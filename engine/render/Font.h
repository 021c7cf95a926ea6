#pragma once
// The game's typefaces (DejaVu Sans, regular and bold): loading, measuring text for
// layout, and turning letters into distance-field bitmaps for the glyph atlas. Works
// without GL, so layout can be measured anywhere.

#include "engine/render/UiDraw.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// A letter as a distance field: 128 on the outline, rising inside, falling outside.
struct GlyphBitmap {
    int width = 0, height = 0;
    float offsetX = 0, offsetY = 0; // from the pen on the baseline to the bitmap's top left
    std::vector<std::uint8_t> pixels;
};

class Font {
public:
    Font();
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    // Reads a TrueType file; on failure says which file and what is wrong.
    bool Load(const std::string& path, std::string& error);
    // The same from the font's bytes; `name` stands for the file in the error.
    bool LoadBytes(std::string bytes, const std::string& name, std::string& error);
    bool Loaded() const;

    // ---- Metrics at a pixel size (the em's height)
    float Ascent(float size) const;  // above the baseline, positive
    float Descent(float size) const; // below the baseline, positive
    float LineHeight(float size) const;
    float Advance(char32_t code, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    // ---- Rasterising
    GlyphBitmap Sdf(char32_t code, float size, int padding) const;
    bool HasGlyph(char32_t code) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

struct TextSize {
    float width = 0;  // the widest line
    float height = 0; // lines times the line height
};

// One line of text as it shows on screen.
struct TextLine {
    std::vector<char32_t> codes;
    float width = 0;
};

// The two faces the interface uses, and text measured with them.
class FontSet {
public:
    // The faces ship with the game, in the content folder's fonts/ (with their licence).
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);
    bool LoadFolder(const std::string& folder, std::string& error); // both faces from that folder
    const Font& Face(FontFace face) const { return _faces[static_cast<int>(face)]; }

    // Breaks text into its lines: at each '\n' and, when wrapWidth > 0, between words so
    // that no line is wider; a word wider than the whole line is split between letters.
    // Drawing and measuring both go through here, so they always agree.
    std::vector<TextLine> Layout(std::string_view text, float size, FontFace face, float wrapWidth = 0) const;
    TextSize Measure(std::string_view text, float size, FontFace face, float wrapWidth = 0) const;
    float LineWidth(const std::vector<char32_t>& line, float size, FontFace face) const;

private:
    void Wrap(const std::vector<char32_t>& paragraph, float size, FontFace face, float wrapWidth,
              std::vector<TextLine>& lines) const;

    std::array<Font, static_cast<int>(FontFace::Count)> _faces;
};

} // namespace engine::render
