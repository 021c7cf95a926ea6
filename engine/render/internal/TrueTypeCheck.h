#pragma once
// Checks a TrueType font's bytes before the rasteriser sees them. The rasteriser trusts every offset
// and count in the file; a font cut short or damaged would make it read past the end of the bytes. This
// walks each table it will use (the table directory, head, hhea, maxp, hmtx, loca, glyf, the character
// map it picks, kern and GPOS) and every glyph outline, and says what is wrong, or nothing.

#include <cstddef>
#include <string>

namespace engine::render {

// Empty when the rasteriser can use the font safely, else what is wrong ("the glyf table ends past
// the end of the file").
std::string CheckTrueType(const unsigned char* data, std::size_t size);

} // namespace engine::render
