#include "engine/render/internal/GlyphAtlas.h"

#include <algorithm>

namespace engine::render {

namespace {

constexpr int kGap = 1; // keeps filtering from bleeding between neighbours

std::uint64_t KeyOf(FontFace face, char32_t code) {
    return (static_cast<std::uint64_t>(face) << 32) | static_cast<std::uint64_t>(code);
}

} // namespace

GlyphAtlas::GlyphAtlas(const FontSet& fonts) : _fonts(fonts) {
    Reset();
}

void GlyphAtlas::Reset() {
    _pixels.assign(static_cast<std::size_t>(kSize) * kSize, 0);
    _entries.clear();
    _penX = kGap;
    _penY = kGap;
    _rowHeight = 0;
    _dirtyFirst = 0;
    _dirtyLast = kSize;
}

const GlyphEntry* GlyphAtlas::Get(FontFace face, char32_t code) {
    std::uint64_t key = KeyOf(face, code);
    auto found = _entries.find(key);
    if (found != _entries.end()) return &found->second;

    GlyphBitmap bitmap = _fonts.Face(face).Sdf(code, kBaseSize, kPadding);
    GlyphEntry entry;
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (bitmap.width + 2 * kGap > kSize || bitmap.height + 2 * kGap > kSize) return nullptr;
        if (_penX + bitmap.width + kGap > kSize) {
            _penX = kGap;
            _penY += _rowHeight + kGap;
            _rowHeight = 0;
        }
        if (_penY + bitmap.height + kGap > kSize) return nullptr;
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        _pixels.begin() + static_cast<std::ptrdiff_t>(_penY + row) * kSize + _penX);
        }
        float inv = 1.0f / static_cast<float>(kSize);
        entry.uvMin = glm::vec2(static_cast<float>(_penX), static_cast<float>(_penY)) * inv;
        entry.uvMax =
            glm::vec2(static_cast<float>(_penX + bitmap.width), static_cast<float>(_penY + bitmap.height)) *
            inv;
        entry.offset = {bitmap.offsetX, bitmap.offsetY};
        entry.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
        if (_dirtyFirst >= _dirtyLast) {
            _dirtyFirst = _penY;
            _dirtyLast = _penY + bitmap.height;
        } else {
            _dirtyFirst = std::min(_dirtyFirst, _penY);
            _dirtyLast = std::max(_dirtyLast, _penY + bitmap.height);
        }
        _penX += bitmap.width + kGap;
        _rowHeight = std::max(_rowHeight, bitmap.height);
    }
    return &_entries.emplace(key, entry).first->second;
}

bool GlyphAtlas::TakeDirtyRows(int& first, int& last) {
    if (_dirtyFirst >= _dirtyLast) return false;
    first = _dirtyFirst;
    last = _dirtyLast;
    _dirtyFirst = _dirtyLast = 0;
    return true;
}

} // namespace engine::render
