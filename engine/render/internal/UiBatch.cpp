#include "engine/render/internal/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

// Vertex fields by kind:
//   Rect:  shape = (0, half width, half height, corner radius), fill = (method, amount, border, softness)
//   Ring:  shape = (1, outer radius, thickness, 0),             fill = (radial, amount, 0, softness)
//   Glyph: shape = (2, distance-field units to pixels, outline width, 0)

std::uint32_t PackColour(const glm::vec4& colour) {
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return channel(colour.r) | channel(colour.g) << 8 | channel(colour.b) << 16 | channel(colour.a) << 24;
}

namespace {

constexpr glm::vec4 kNoClip(-1e9f, -1e9f, 1e9f, 1e9f);

} // namespace

bool UiBatch::Build(const std::vector<UiElement>& ui, const FontSet& fonts, GlyphAtlas& atlas) {
    _vertices.clear();
    _clip = kNoClip;
    bool complete = true;
    for (const UiElement& element : ui) {
        if (const auto* clip = std::get_if<UiClip>(&element)) {
            _clip = clip->on
                        ? glm::vec4(clip->position, clip->position + glm::max(clip->size, glm::vec2(0.0f)))
                        : kNoClip;
        } else if (const auto* rect = std::get_if<UiRect>(&element))
            AddRect(*rect);
        else if (const auto* ring = std::get_if<UiRing>(&element))
            AddRing(*ring);
        else if (const auto* text = std::get_if<UiText>(&element))
            complete = AddText(*text, fonts, atlas) && complete;
    }
    return complete;
}

void UiBatch::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 localMin, glm::vec2 localMax,
                      std::uint32_t colour, std::uint32_t colour2, const glm::vec4& shape,
                      const glm::vec4& fill) {
    // Whatever a clip hides entirely costs nothing: long scrolled lists stay cheap.
    if (max.x <= _clip.x || max.y <= _clip.y || min.x >= _clip.z || min.y >= _clip.w) return;
    _vertices.push_back({{min.x, min.y}, {localMin.x, localMin.y}, colour, colour2, shape, fill, _clip});
    _vertices.push_back({{max.x, min.y}, {localMax.x, localMin.y}, colour, colour2, shape, fill, _clip});
    _vertices.push_back({{min.x, max.y}, {localMin.x, localMax.y}, colour, colour2, shape, fill, _clip});
    _vertices.push_back({{max.x, max.y}, {localMax.x, localMax.y}, colour, colour2, shape, fill, _clip});
}

void UiBatch::AddRect(const UiRect& rect) {
    if (rect.size.x <= 0 || rect.size.y <= 0 || rect.fillAmount <= 0) return;
    glm::vec2 half = rect.size * 0.5f;
    glm::vec2 centre = rect.position + half;
    float softness = std::max(rect.softness, 0.0f);
    glm::vec2 reach = half + glm::vec2(softness + 1.0f);
    float radius = std::clamp(rect.cornerRadius, 0.0f, std::min(half.x, half.y));
    std::uint32_t colour = PackColour(rect.colour), colour2 = PackColour(rect.borderColour);
    glm::vec4 shape{static_cast<float>(UiShape::Rect), half.x, half.y, radius};
    glm::vec4 fill{static_cast<float>(rect.fillMethod), std::min(rect.fillAmount, 1.0f),
                   std::max(rect.borderWidth, 0.0f), softness};
    if (rect.turn == 0.0f) {
        AddQuad(centre - reach, centre + reach, -reach, reach, colour, colour2, shape, fill);
        return;
    }
    // A turned rectangle: the corners turn about the middle, the shape's own coordinates do not.
    float c = std::cos(rect.turn), s = std::sin(rect.turn);
    auto at = [&](glm::vec2 local) {
        return centre + glm::vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    };
    float r = glm::length(reach);
    glm::vec2 min = centre - glm::vec2(r), max = centre + glm::vec2(r);
    if (max.x <= _clip.x || max.y <= _clip.y || min.x >= _clip.z || min.y >= _clip.w) return;
    for (glm::vec2 local : {glm::vec2(-reach.x, -reach.y), glm::vec2(reach.x, -reach.y),
                            glm::vec2(-reach.x, reach.y), glm::vec2(reach.x, reach.y)})
        _vertices.push_back({at(local), local, colour, colour2, shape, fill, _clip});
}

void UiBatch::AddRing(const UiRing& ring) {
    if (ring.radius <= 0 || ring.thickness <= 0 || ring.fillAmount <= 0) return;
    float softness = std::max(ring.softness, 0.0f);
    glm::vec2 reach(ring.radius + softness + 1.0f);
    AddQuad(ring.centre - reach, ring.centre + reach, -reach, reach, PackColour(ring.colour), 0,
            {static_cast<float>(UiShape::Ring), ring.radius, std::min(ring.thickness, ring.radius), 0.0f},
            {static_cast<float>(FillMethod::Radial), std::min(ring.fillAmount, 1.0f), 0.0f, softness});
}

bool UiBatch::AddText(const UiText& text, const FontSet& fonts, GlyphAtlas& atlas) {
    if (text.text.empty() || text.size <= 0) return true;
    bool complete = true;
    if (text.shadowColour.a > 0) {
        std::uint32_t shadow = PackColour(text.shadowColour);
        complete = AddLetters(text, fonts, atlas, text.shadowOffset, shadow, shadow);
    }
    return AddLetters(text, fonts, atlas, glm::vec2(0.0f), PackColour(text.colour),
                      PackColour(text.outlineColour)) &&
           complete;
}

bool UiBatch::AddLetters(const UiText& text, const FontSet& fonts, GlyphAtlas& atlas, glm::vec2 shift,
                         std::uint32_t colour, std::uint32_t outline) {
    const Font& font = fonts.Face(text.face);
    if (!font.Loaded()) return true;
    std::vector<TextLine> lines = fonts.Layout(text.text, text.size, text.face, text.wrapWidth);

    float ascent = font.Ascent(text.size), descent = font.Descent(text.size),
          lineHeight = font.LineHeight(text.size);
    float block = static_cast<float>(lines.size() - 1) * lineHeight + ascent + descent;
    float baseline = text.position.y + shift.y;
    switch (text.anchor) {
    case TextAnchor::Top:
        baseline += ascent;
        break;
    case TextAnchor::Middle:
        baseline += ascent - block * 0.5f;
        break;
    case TextAnchor::Baseline:
        break;
    case TextAnchor::Bottom:
        baseline += ascent - block;
        break;
    }

    float scale = text.size / GlyphAtlas::kBaseSize;
    float outlineWidth = std::max(text.outlineWidth, 0.0f);
    glm::vec4 shape(static_cast<float>(UiShape::Glyph), GlyphAtlas::DistanceScale() * scale, outlineWidth,
                    0.0f);
    bool complete = true;
    for (const TextLine& textLine : lines) {
        const auto& line = textLine.codes;
        float pen = text.position.x + shift.x;
        if (text.align == TextAlign::Centre)
            pen -= textLine.width * 0.5f;
        else if (text.align == TextAlign::Right)
            pen -= textLine.width;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const GlyphEntry* glyph = atlas.Get(text.face, line[i]);
            if (!glyph)
                complete = false;
            else if (glyph->size.x > 0) {
                glm::vec2 min = glm::vec2(pen, baseline) + glyph->offset * scale;
                AddQuad(min, min + glyph->size * scale, glyph->uvMin, glyph->uvMax, colour, outline, shape,
                        glm::vec4(0.0f));
            }
            pen += font.Advance(line[i], text.size);
            if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1], text.size);
        }
        baseline += lineHeight;
    }
    return complete;
}

} // namespace engine::render
