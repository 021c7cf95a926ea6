// Frames painted for real through GL (offscreen EGL unless SDL_VIDEODRIVER says
// otherwise) and read back. Skipped when the machine has no GL at all.

#include "engine/platform/window/Window.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace engine::render {
using namespace engine::platform;

// Text for the parameter in GoogleTest's output. It stays outside the unnamed namespace so that
// argument-dependent lookup can find it.
void PrintTo(GlApi api, std::ostream* out) {
    *out << (api == GlApi::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3");
}

namespace {

constexpr int kWidth = 360, kHeight = 640;

struct Rgb {
    int r, g, b;
};

// Unpacks red from the lowest byte upward and drops alpha: 0xFF8214FA becomes (250, 20, 130).
Rgb PixelAt(const Image& image, int x, int y) {
    std::uint32_t p = image.At(x, y);
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF)};
}

// The tolerance applies to each channel by itself, not to their sum.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult HasColour(const Image& image, int x, int y, Rgb want, int tolerance = 3) {
    // Returning an AssertionResult rather than a bool lets a failed EXPECT_TRUE print both
    // colours, while EXPECT_FALSE can still use the same check.
    Rgb got = PixelAt(image, x, y);
    if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
           << "), expected (" << want.r << ", " << want.g << ", " << want.b << ")";
}

glm::vec4 Colour(Rgb c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

// Each test gets its own window, renderer and draw list, once per GL kind. A test fills the list
// and calls Paint(), which does not empty it, so a second Paint() shows the earlier objects plus
// whatever was added or changed since.
class RenderFrameTest : public ::testing::TestWithParam<GlApi> {
protected:
    static void SetUpTestSuite() {
        // The 0 keeps a driver that the environment already names, so the tests can also be run on
        // a real display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Mesa leaves a few allocations behind when its driver is unloaded with the last
        // window, which the sanitizer build's leak check would pin on these tests: keep
        // the driver loaded until the process ends.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }

    void SetUp() override {
        WindowDesc desc = OffscreenWindow(kWidth, kHeight); // no multisampling: exact colours at edges
        // This is a preference only: the window may come back with the other API, hence the
        // comparison with GetParam() below.
        desc.preferEs = GetParam() == GlApi::Es30;
        std::string error;
        window = OpenWindow(desc, error);
        // A skip or a fatal failure in SetUp() keeps the test body from running, so the bodies can
        // use the window and renderer without checking them.
        if (!window) GTEST_SKIP() << "no display or GL available here: " << error;
        if (window->Api() != GetParam()) GTEST_SKIP() << "this machine offers no context of the asked kind";
        if (!renderer.Init({window->Api() == GlApi::Es30, SKYRAID_CONTENT_DIR "/fonts"}, error))
            FAIL() << error;
        // Takes the size the window really has in pixels, so drawing and reading back cover the
        // same area.
        window->DrawableSize(list.width, list.height);
        list.fog.enabled = false;
        // Looking level at the horizon: the upper half is sky, the lower half sky too
        // until something is put there.
        list.camera.position = {0, 10, 0};
    }

    Image Paint() {
        renderer.Draw(list);
        // Read before Swap(), because the back buffer's contents are undefined once it has been
        // swapped.
        Image image = renderer.ReadPixels(list.width, list.height);
        window->Swap();
        return image;
    }

    // Declared ahead of the renderer because members are destroyed in reverse order: the window,
    // and the GL context with it, must outlive the renderer.
    std::unique_ptr<Window> window;
    Renderer renderer;
    DrawList list;
};

TEST_P(RenderFrameTest, FrameIsNotBlankAndInterfaceRectangleKeepsItsColourAndPlace) {
    const Rgb pink{250, 20, 130};
    // Covers x from 20 to 140 and y from 20 to 80, which the probes below are chosen around.
    UiRect rect{{20, 20}, {120, 60}, Colour(pink)};
    list.ui.push_back(rect);
    list.Add(MeshKind::Box,
             glm::translate(glm::mat4(1), {0, 10, 20}) * glm::scale(glm::mat4(1), glm::vec3(6)),
             {0.2f, 0.6f, 0.3f, 1});
    Image image = Paint();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // Sampling every seventh pixel each way is enough to tell a painted scene from a cleared one.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 7)
        for (int x = 0; x < image.width; x += 7) colours.insert(image.At(x, y));
    EXPECT_GT(colours.size(), 10u) << "the frame is nearly one flat colour";

    // The rectangle sits at the top left, not mirrored to the bottom by the GL read.
    EXPECT_TRUE(HasColour(image, 80, 50, pink));
    EXPECT_TRUE(HasColour(image, 21, 21, pink));
    // The same spot mirrored top to bottom. The wider tolerance makes this check stricter, as even
    // a roughly pink pixel fails it.
    EXPECT_FALSE(HasColour(image, 80, kHeight - 50, pink, 40));
    EXPECT_FALSE(HasColour(image, 150, 50, pink, 40));

    // The box straight ahead fills the middle of the picture, in a shade of its green.
    Rgb middle = PixelAt(image, kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.g, middle.r + 30);
    EXPECT_GT(middle.g, middle.b + 30);
}

TEST_P(RenderFrameTest, GroundSeenFromAboveIsDrawnAndLitOnItsTop) {
    // A camera looking straight down at a plane sees its top face; with the faces wound
    // the wrong way the plane would be culled and only sky would show.
    list.camera.rotation = EulerDegrees({90, 0, 0});
    list.Add(MeshKind::Plane, glm::scale(glm::mat4(1), glm::vec3(100, 1, 100)), {0.5f, 0.5f, 0.5f, 1});
    // The direction is the way the light travels, so -Y falls on the plane's top face.
    list.light.direction = {0, -1, 0};
    Image lit = Paint();
    Rgb top = PixelAt(lit, kWidth / 2, kHeight / 2);

    // Only the light changes; the plane is still in the list from the first picture.
    list.light.direction = {0, 1, 0}; // the sun below the ground
    Rgb dark = PixelAt(Paint(), kWidth / 2, kHeight / 2);
    EXPECT_GT(top.r, dark.r + 40) << "sunlight on the top face should brighten it";
    EXPECT_GT(dark.r, 20) << "ambient light keeps the shade from going black";
}

TEST_P(RenderFrameTest, FillsShowTheRightPartOfTheShape) {
    const Rgb white{255, 255, 255};
    // A black sky without glow keeps unfilled parts far from white, so a probe can tell the two
    // apart.
    list.sky.top = list.sky.horizon = {0, 0, 0};
    list.sky.sunGlow = 0;
    // Spans x from 20 to 220, so half a fill ends at x = 120, between the probes at 60 and 180.
    UiRect bar{{20, 100}, {200, 40}, Colour(white)};
    bar.fillAmount = 0.5f;
    list.ui.push_back(bar);
    // Spans y from 100 to 300 and fills from the bottom, so a quarter covers y from 250 to 300.
    UiRect gauge{{260, 100}, {40, 200}, Colour(white)};
    gauge.fillMethod = FillMethod::Vertical;
    gauge.fillAmount = 0.25f;
    list.ui.push_back(gauge);
    // Centred on (120, 500). A quarter turn clockwise from the top sweeps the upper right part,
    // where the probe at (170, 450) lies.
    UiRect timer{{20, 400}, {200, 200}, Colour(white)};
    timer.fillMethod = FillMethod::Radial;
    timer.fillAmount = 0.25f;
    list.ui.push_back(timer);
    Image image = Paint();

    struct Case {
        const char* what;
        int x, y;
        bool filled;
    };
    const Case cases[] = {
        {"bar: left half", 60, 120, true},
        {"bar: right half", 180, 120, false},
        {"gauge: bottom quarter", 280, 290, true},
        {"gauge: top", 280, 120, false},
        {"timer: first quarter clockwise from the top", 170, 450, true},
        {"timer: top left", 70, 450, false},
        {"timer: bottom right", 170, 550, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Near(PixelAt(image, c.x, c.y), white, 10), c.filled);
    }
}

TEST_P(RenderFrameTest, ClipKeepsAScrolledListInsideItsPanel) {
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    list.sky.top = list.sky.horizon = {0, 0, 0};
    list.sky.sunGlow = 0;
    // A clip governs the elements that follow it in the list until another UiClip replaces or
    // lifts it, so the order of these calls matters. This one keeps pixels 100 to 199 on both
    // axes, which is why 199 is probed as white and 200 as black.
    list.ui.push_back(UiClip{{100, 100}, {100, 100}});
    list.ui.push_back(UiRect{{50, 50}, {200, 200}, {1, 1, 1, 1}}); // overhangs the panel
    list.ui.push_back(UiRect{{50, 400}, {40, 40}, {1, 1, 1, 1}});  // scrolled out of it
    list.ui.push_back(UiClip{{0, 0}, {0, 0}, false});
    list.ui.push_back(UiRect{{250, 400}, {40, 40}, {1, 1, 1, 1}}); // after the clip is lifted
    Image image = Paint();
    EXPECT_TRUE(HasColour(image, 150, 150, white));
    EXPECT_TRUE(HasColour(image, 100, 100, white));
    EXPECT_TRUE(HasColour(image, 199, 199, white));
    EXPECT_TRUE(HasColour(image, 99, 150, black));
    EXPECT_TRUE(HasColour(image, 200, 150, black));
    // Inside the first rectangle, which starts at y = 50, but above the panel.
    EXPECT_TRUE(HasColour(image, 150, 60, black));
    EXPECT_TRUE(HasColour(image, 70, 420, black));
    EXPECT_TRUE(HasColour(image, 270, 420, white));
    EXPECT_EQ(renderer.Stats().uiQuads, 2) << "the element hidden by the clip should not be sent at all";
}

TEST_P(RenderFrameTest, TextLandsWhereMeasurementSaysItWill) {
    list.sky.top = list.sky.horizon = {0, 0, 0};
    list.sky.sunGlow = 0;
    struct Case {
        const char* text;
        float size;
        FontFace face;
        float wrap;
    };
    const Case cases[] = {
        {"Level 7", 48, FontFace::Bold, 0},
        {"Tap the bomb button when it glows", 30, FontFace::Regular, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UiText text{{40, 200}, c.text, c.size, {1, 1, 1, 1}, c.face};
        text.wrapWidth = c.wrap;
        // Replaces the whole interface list, so the second text is not painted over the first.
        list.ui.assign(1, text);
        Image image = Paint();

        TextSize measured = renderer.MeasureText(c.text, c.size, c.face, c.wrap);
        // The bounds start inside out, so right stays -1 if no pixel is bright enough. Only pixels
        // above half brightness count, which leaves out the faint smoothed edges of letters.
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (PixelAt(image, x, y).r > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "no text was drawn";
        // Allows for the small gap between a text's starting position and the ink of its first
        // letter.
        EXPECT_NEAR(left, 40, 6);
        EXPECT_NEAR(right, 40 + measured.width, 8);
        EXPECT_GE(top, 200);
        EXPECT_LE(bottom, 200 + measured.height);
        if (c.wrap > 0) {
            EXPECT_LE(right, 40 + c.wrap);
            // At size 30 the ink has to span more than 60 pixels from top to bottom.
            EXPECT_GT(bottom - top, c.size * 2) << "the wrapped text should take several lines";
        }
    }
}

TEST_P(RenderFrameTest, ManyObjectsCostOneDrawPerKind) {
    // Every third object is a sphere, giving 100 spheres and 200 boxes, mixed in the list so that
    // the renderer has to group them by kind itself. They stand in 15 rows of 20, with x from -30
    // to 27 and z from 20 to 62.
    for (int i = 0; i < 300; ++i) {
        glm::mat4 at = glm::translate(glm::mat4(1), {(i % 20) * 3.0f - 30.0f, 0, 20.0f + (i / 20) * 3.0f});
        list.Add(i % 3 == 0 ? MeshKind::Sphere : MeshKind::Box, at, {0.6f, 0.5f, 0.4f, 1});
    }
    for (int i = 0; i < 100; ++i)
        list.particles.push_back({{i * 0.5f - 25.0f, 8, 30}, 1.0f, {1, 0.6f, 0.2f, 0.8f}});
    // Rectangles, rings and text alternate, yet the whole interface may take only one draw call.
    for (int i = 0; i < 100; ++i) {
        list.ui.push_back(UiRect{{i * 3.0f, 10}, {20, 20}, {1, 1, 1, 0.5f}, 4});
        list.ui.push_back(UiRing{{i * 3.0f, 60}, 12, 3, {1, 1, 0, 1}});
        list.ui.push_back(UiText{{i * 3.0f, 90}, "x9", 20});
    }
    Paint();
    // The sky, boxes and spheres twice (the sun's shadow picture, then colour), the
    // particles and the whole interface.
    EXPECT_EQ(renderer.DrawCalls(), 7);
    // Each object counts once, although the shadow picture draws it as well.
    EXPECT_EQ(renderer.Stats().instances, 300);
    EXPECT_EQ(renderer.Stats().particles, 100);
    list.shadows.enabled = false;
    Paint();
    // Without shadows, the boxes and spheres each lose one draw: 7 - 2 = 5.
    EXPECT_EQ(renderer.DrawCalls(), 5);
}

TEST_P(RenderFrameTest, SeeThroughBoxLetsWhatIsBehindItShow) {
    list.sky.top = list.sky.horizon = {0, 0, 0};
    list.sky.sunGlow = 0;
    auto box = [](float z, float size) {
        return glm::translate(glm::mat4(1), {0, 10, z}) * glm::scale(glm::mat4(1), glm::vec3(size));
    };
    // The green box's front face is at z = 25. The small box added next spans z from 13 to 17, so
    // it stands between the camera and the green one.
    list.Add(MeshKind::Box, box(40, 30), {0, 1, 0, 1});
    // Three pictures of the same pixel are compared: the green box alone, seen through the
    // half-transparent blue one, and hidden by a solid blue one. The green of the second must lie
    // between those of the other two.
    Rgb behind = PixelAt(Paint(), kWidth / 2, kHeight / 2);
    list.Add(MeshKind::Box, box(15, 4), {0, 0, 1, 0.5f});
    // An alpha below 1 sends the object to the translucent lists, which are kept per mesh kind.
    EXPECT_EQ(list.translucent[static_cast<int>(MeshKind::Box)].size(), 1u);
    Rgb through = PixelAt(Paint(), kWidth / 2, kHeight / 2);
    EXPECT_EQ(renderer.DrawCalls(), 4) << "sky, the solid box's shadow and colour, the see-through box";
    list.Clear();
    list.Add(MeshKind::Box, box(40, 30), {0, 1, 0, 1});
    list.Add(MeshKind::Box, box(15, 4), {0, 0, 1, 1});
    Rgb solid = PixelAt(Paint(), kWidth / 2, kHeight / 2);

    EXPECT_GT(through.g, solid.g + 20) << "the green box should show through the see-through one";
    EXPECT_LT(through.g, behind.g - 20) << "the see-through box should tint what is behind it";
    EXPECT_GT(through.b, behind.b + 20);
}

TEST_P(RenderFrameTest, RaisedBoxShadowsTheGroundOnTheFarSideFromTheSun) {
    list.camera.rotation = EulerDegrees({90, 0, 0});
    list.camera.position = {0, 40, 0};
    // The light falls at 45 degrees, so a point at height y casts its shadow y units further along
    // +x. The box spans x from -2 to 2 and y from 4 to 8, so its shadow covers the ground from -2
    // + 4 = 2 to 2 + 8 = 10. The probe at x = 6 is in the middle of it, and the one at -6 is well
    // outside.
    list.light.direction = glm::normalize(glm::vec3(1, -1, 0)); // the sun in the west, shadows fall east (+x)
    list.Add(MeshKind::Plane, glm::scale(glm::mat4(1), glm::vec3(200, 1, 200)), {0.6f, 0.6f, 0.6f, 1});
    list.Add(MeshKind::Box, glm::translate(glm::mat4(1), {0, 6, 0}) * glm::scale(glm::mat4(1), glm::vec3(4)),
             {0.8f, 0.2f, 0.2f, 1});
    // Projects the ground point through the list's own camera, so the probes follow if the camera
    // is moved.
    auto ground = [&](const Image& image, float worldX) {
        ScreenPoint p = WorldToScreen(list.camera, list.width, list.height, {worldX, 0, 0});
        return PixelAt(image, static_cast<int>(p.pixel.x), static_cast<int>(p.pixel.y));
    };
    Image shaded = Paint();
    list.shadows.enabled = false;
    Image unshaded = Paint();
    EXPECT_LT(ground(shaded, 6).g, ground(unshaded, 6).g - 30)
        << "the ground east of the box lies in its shadow";
    // The tight tolerance also catches a shadow pass that darkens ground lying in full sun.
    EXPECT_TRUE(Near(ground(shaded, -6), ground(unshaded, -6), 2))
        << "the ground west of it stays in the sun";
}

// Test name suffixes may hold only letters, digits and underscores, so the text from PrintTo()
// would not do here.
INSTANTIATE_TEST_SUITE_P(BothGlKinds, RenderFrameTest, ::testing::Values(GlApi::Desktop33, GlApi::Es30),
                         [](const auto& info) { return info.param == GlApi::Es30 ? "Es30" : "Desktop33"; });

} // namespace
} // namespace engine::render
