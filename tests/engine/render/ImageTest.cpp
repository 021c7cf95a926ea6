#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>

namespace engine::render {
namespace {

TEST(ImageTest, PngKeepsTheTopRowOnTop) {
    Image image;
    image.width = 3;
    image.height = 2;
    image.rgba = {255, 0, 0,   255, 255, 0, 0,   255, 255, 0, 0,   255,  // top row red
                  0,   0, 255, 255, 0,   0, 255, 255, 0,   0, 255, 255}; // bottom row blue
    std::string path = ::testing::TempDir() + "image_test.png";
    std::string error;
    ASSERT_TRUE(WritePng(image, path, error)) << error;

    int w = 0, h = 0, channels = 0;
    unsigned char* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(read[0], 255); // top left red
    EXPECT_EQ(read[2], 0);
    // Skips one row of three 4-byte pixels, then two bytes to reach blue: index 14.
    EXPECT_EQ(read[3 * 4 + 2], 255); // bottom left blue
    stbi_image_free(read);
    std::remove(path.c_str());

    // At() packs red into the lowest byte and alpha into the highest.
    EXPECT_EQ(image.At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(image.At(2, 1), 0xFFFF0000u);
    // Column 3 is outside the row and reads as 0, not as the next row's first pixel.
    EXPECT_EQ(image.At(3, 0), 0u);
}

TEST(ImageTest, WriteFailuresNameTheFile) {
    Image image;
    image.width = 1;
    image.height = 1;
    image.rgba = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(WritePng(image, "/no/such/dir/shot.png", error));
    EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos) << error;

    Image wrong;
    wrong.width = 2;
    wrong.height = 2;
    wrong.rgba = {1, 2, 3, 4}; // a quarter of the pixels it claims
    error.clear();
    EXPECT_FALSE(WritePng(wrong, ::testing::TempDir() + "wrong.png", error));
    EXPECT_NE(error.find("wrong.png"), std::string::npos) << error;
}

} // namespace
} // namespace engine::render
