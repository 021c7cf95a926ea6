// The interface's vertex stream: a turned rectangle's corners turn about its middle while the
// shape's own coordinates stay square to it, so its edges and corners draw turned.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/UiBatch.h"

namespace engine::render {
namespace {

TEST(UiBatchTest, TurnedRectangleTurnsItsCornersAboutTheMiddleAndKeepsItsShape) {
    FontSet fonts;
    GlyphAtlas atlas(fonts);
    UiRect rect;
    rect.position = {90, 180};
    rect.size = {20, 40};
    UiClip all;
    all.position = {0, 0};
    all.size = {720, 1280};
    UiBatch straight, turned;
    ASSERT_TRUE(straight.Build({all, rect}, fonts, atlas));
    rect.turn = static_cast<float>(M_PI / 2);
    ASSERT_TRUE(turned.Build({all, rect}, fonts, atlas));
    ASSERT_EQ(straight.QuadCount(), 1);
    ASSERT_EQ(turned.QuadCount(), 1);
    const glm::vec2 middle{100, 200};
    for (size_t i = 0; i < 4; ++i) {
        const UiVertex& a = straight.Vertices()[i];
        const UiVertex& b = turned.Vertices()[i];
        EXPECT_EQ(a.local, b.local) << "the shape itself is the same";
        EXPECT_EQ(a.shape, b.shape);
        // A quarter turn clockwise on screen (y down): (x, y) from the middle becomes (-y, x).
        glm::vec2 from = a.position - middle, to = b.position - middle;
        EXPECT_NEAR(to.x, -from.y, 1e-3f);
        EXPECT_NEAR(to.y, from.x, 1e-3f);
    }
}

} // namespace
} // namespace engine::render
