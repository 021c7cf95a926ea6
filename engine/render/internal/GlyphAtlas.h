#pragma once
// The letters the interface has shown so far, as distance fields packed in one
// single-channel image that the renderer keeps on the GPU. Letters are added the first
// time they are asked for, at one base size, and drawn crisp at any size from there.

#include "engine/render/Font.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::render {

struct GlyphEntry {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec2 offset{0.0f}; // from pen to top left, in base-size pixels
    glm::vec2 size{0.0f};   // in base-size pixels; zero for blanks
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;        // pixels each way
    static constexpr float kBaseSize = 48.0f; // letters are rasterised at this em height
    static constexpr int kPadding = 6;        // distance-field reach around each letter

    explicit GlyphAtlas(const FontSet& fonts);

    // The letter's place in the atlas, adding it if new; null when the atlas is full.
    const GlyphEntry* Get(FontFace face, char32_t code);
    // Forgets every letter (when full); the image is rebuilt as letters are asked again.
    void Reset();

    // ---- Upload
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // The rows changed since the last call, as [first, last); false when none.
    bool TakeDirtyRows(int& first, int& last);

    // How many units the distance field's values span per base-size pixel.
    static float DistanceScale() { return 255.0f * static_cast<float>(kPadding) / 128.0f; }

private:
    const FontSet& _fonts;
    std::vector<std::uint8_t> _pixels;
    std::unordered_map<std::uint64_t, GlyphEntry> _entries;
    int _penX = 0, _penY = 0, _rowHeight = 0;
    int _dirtyFirst = 0, _dirtyLast = 0;
};

} // namespace engine::render
