#pragma once
// A picture in memory (RGBA8, top row first) and writing it as PNG, for screenshots
// and render checks.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4, top row first

    // The pixel at (x, y) from the top left, as 0xAABBGGRR; 0 outside the picture.
    std::uint32_t At(int x, int y) const;
};

// Writes the picture; on failure says which file and why.
bool WritePng(const Image& image, const std::string& path, std::string& error);

} // namespace engine::render
