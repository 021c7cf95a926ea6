#pragma once
// Reads the game's UTF-8 texts into code points. Broken bytes become U+FFFD so that a bad
// string shows a replacement mark instead of stopping the frame.

#include <string_view>
#include <vector>

namespace engine::render {

std::vector<char32_t> DecodeUtf8(std::string_view text);

} // namespace engine::render
