#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine::render {

std::uint32_t Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return static_cast<std::uint32_t>(rgba[i]) | static_cast<std::uint32_t>(rgba[i + 1]) << 8 |
           static_cast<std::uint32_t>(rgba[i + 2]) << 16 | static_cast<std::uint32_t>(rgba[i + 3]) << 24;
}

bool WritePng(const Image& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "png " + path + ": the picture is empty or its pixel count does not match its size";
        return false;
    }
    // stb reports only success or failure; opening the file first gives the reason.
    {
        std::ofstream probe(path, std::ios::binary | std::ios::app);
        if (!probe) {
            error = "png " + path + ": cannot write the file (" + std::strerror(errno) + ")";
            return false;
        }
    }
    stbi_flip_vertically_on_write(0);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "png " + path + ": writing failed";
        return false;
    }
    return true;
}

} // namespace engine::render
