#include "engine/render/Image.h"

#include <stb_image_write.h>

#include "engine/platform/ReadFile.h"

#include <string>

namespace engine::render {

std::uint32_t Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    // Red lands in the lowest byte: bytes 255, 128, 0, 255 give 0xFF0080FF.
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
    // Encoded in memory, then written whole: a full disk, a device or a FIFO at the path is a failure
    // with its reason, never a picture reported written that is not there.
    std::string bytes;
    stbi_flip_vertically_on_write(0);
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        error = "png " + path + ": encoding failed";
        return false;
    }
    if (std::string problem = platform::WriteFileWhole(path, bytes); !problem.empty()) {
        error = "png " + path + ": " + problem;
        return false;
    }
    return true;
}

} // namespace engine::render
