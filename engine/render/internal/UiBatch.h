#pragma once
// Turns a frame's interface list into one vertex stream, four corners per shape or
// letter, so the whole interface paints with a single draw. The fragment shader tells
// the kinds apart and draws the shapes' edges, fills and borders itself.

#include "engine/render/UiDraw.h"
#include "engine/render/internal/GlyphAtlas.h"

#include <cstdint>
#include <vector>

namespace engine::render {

enum class UiShape : std::uint8_t { Rect = 0, Ring = 1, Glyph = 2 };

struct UiVertex {
    glm::vec2 position;    // drawable pixels
    glm::vec2 local;       // shapes: pixels from the centre; letters: atlas coordinates
    std::uint32_t colour;  // RGBA8, straight alpha
    std::uint32_t colour2; // border or outline
    glm::vec4 shape;       // kind, then its sizes (see UiBatch.cpp)
    glm::vec4 fill;        // fill method and amount, border width, softness
    glm::vec4 clip;        // pixels shown: left, top, right, bottom
};

class UiBatch {
public:
    // Rebuilds the stream. False when the glyph atlas ran out of room: reset it and build again.
    bool Build(const std::vector<UiElement>& ui, const FontSet& fonts, GlyphAtlas& atlas);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    int QuadCount() const { return static_cast<int>(_vertices.size() / 4); }

private:
    void AddRect(const UiRect& rect);
    void AddRing(const UiRing& ring);
    bool AddText(const UiText& text, const FontSet& fonts, GlyphAtlas& atlas);
    bool AddLetters(const UiText& text, const FontSet& fonts, GlyphAtlas& atlas, glm::vec2 shift,
                    std::uint32_t colour, std::uint32_t outline);
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 localMin, glm::vec2 localMax, std::uint32_t colour,
                 std::uint32_t colour2, const glm::vec4& shape, const glm::vec4& fill);

    std::vector<UiVertex> _vertices;
    glm::vec4 _clip{0.0f};
};

std::uint32_t PackColour(const glm::vec4& colour);

} // namespace engine::render
