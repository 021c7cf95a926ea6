#pragma once
// What the interface layer asks to be painted each frame: rectangles (panels, bars,
// buttons, radial timers), rings (the floating stick), text, and clips for scrolled lists. Coordinates are
// drawable pixels, origin top left, y down. Elements paint in list order, later ones on top.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <variant>

namespace engine::render {

enum class FillMethod : std::uint8_t {
    Horizontal, // left to right: bars
    Vertical,   // bottom to top: gauges
    Radial,     // clockwise from twelve o'clock: timers, reload gauges
};

struct UiRect {
    glm::vec2 position{0.0f}; // top left
    glm::vec2 size{0.0f};
    glm::vec4 colour{1.0f};
    float cornerRadius = 0.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1 of the shape shown
    float borderWidth = 0.0f; // drawn inside the edge
    glm::vec4 borderColour{0.0f, 0.0f, 0.0f, 1.0f};
    float softness = 0.0f; // extra feather of the edge in pixels (drop shadows, glows)
    float turn = 0.0f;     // radians about the middle, clockwise on screen
};

struct UiRing {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;    // outer edge
    float thickness = 0.0f; // a thickness of at least the radius makes a disc
    glm::vec4 colour{1.0f};
    float fillAmount = 1.0f; // clockwise from twelve o'clock
    float softness = 0.0f;
};

enum class FontFace : std::uint8_t { Regular, Bold, Count };
enum class TextAlign : std::uint8_t { Left, Centre, Right };
enum class TextAnchor : std::uint8_t { Top, Middle, Baseline, Bottom }; // which line `position.y` marks

struct UiText {
    glm::vec2 position{0.0f};
    std::string text;   // UTF-8; '\n' starts a new line
    float size = 32.0f; // pixel height of the font's em
    glm::vec4 colour{1.0f};
    FontFace face = FontFace::Regular;
    TextAlign align = TextAlign::Left;
    TextAnchor anchor = TextAnchor::Top;
    float outlineWidth = 0.0f; // pixels around each letter, in outlineColour
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f, 3.0f}; // drawn only when shadowColour has some alpha
    glm::vec4 shadowColour{0.0f};
    float wrapWidth = 0.0f; // break lines between words to stay this wide; 0 never breaks
};

// Limits the elements after it to a rectangle (a scrolling list inside its panel) until
// the next clip; a clip that is not `on` lifts the limit.
struct UiClip {
    glm::vec2 position{0.0f}; // top left
    glm::vec2 size{0.0f};
    bool on = true;
};

using UiElement = std::variant<UiRect, UiRing, UiText, UiClip>;

} // namespace engine::render
