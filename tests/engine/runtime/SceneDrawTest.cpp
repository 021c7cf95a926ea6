// The world handed to the renderer: camera, settings, mesh renderers by kind, and the interface
// turned from bottom-left window pixels into the renderer's top-left shapes and texts.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/feedback/ColorGradingFeedback.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/SceneDraw.h"

namespace {

using engine::Color;
using engine::vec3;
namespace ui = engine::ui;

// An immediate pass's quad of this sprite, its corners in drawing order.
ui::gui::Quad QuadOf(const engine::ui::Sprite& sprite, engine::vec2 a, engine::vec2 b, engine::vec2 c,
                     engine::vec2 d) {
    ui::gui::Quad quad;
    quad.corners[0] = a;
    quad.corners[1] = b;
    quad.corners[2] = c;
    quad.corners[3] = d;
    // The quad holds the sprite's address, so the sprite must outlive it.
    quad.sprite = &sprite;
    return quad;
}

TEST(SceneDrawTest, LiveRenderersBecomeInstancesOfTheirKindSeenThroughTheMainCamera) {
    engine::World world;
    engine::MeshRenderer* hidden = nullptr;
    {
        engine::CreationScope scope(world);
        engine::GameObject* eye = world.CreateObject("Eye");
        eye->AddComponent<engine::Camera>()->fieldOfView = 30;
        engine::GameObject* main = world.CreateObject("Main");
        main->SetTag("MainCamera");
        main->transform().SetPosition({1, 2, 3});
        main->AddComponent<engine::Camera>()->fieldOfView = 48;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* box = world.CreateObject("Box");
            box->transform().SetPosition({static_cast<float>(i), 0, 5});
            box->AddComponent<engine::MeshRenderer>()->color = Color(0.5f, 1, 1, 1);
        }
        engine::GameObject* dome = world.CreateObject("Dome");
        auto* sphere = dome->AddComponent<engine::MeshRenderer>();
        sphere->mesh = engine::PrimitiveMesh::Sphere;
        sphere->color = Color(1, 1, 1, 0.4f);
        hidden = world.CreateObject("Hidden")->AddComponent<engine::MeshRenderer>();
    }
    hidden->gameObject().SetActive(false);
    engine::RenderSettings::fogStart = 12;

    engine::render::DrawList list;
    engine::runtime::FillDrawList(world, nullptr, 720, 1280, list);
    EXPECT_EQ(list.width, 720);
    EXPECT_FLOAT_EQ(list.camera.fieldOfView, 48);
    EXPECT_FLOAT_EQ(list.camera.position.y, 2);
    EXPECT_FLOAT_EQ(list.fog.start, 12);
    const auto& boxes = list.meshes[static_cast<int>(engine::render::MeshKind::Box)];
    ASSERT_EQ(boxes.size(), 3u) << "the inactive renderer is left out";
    EXPECT_FLOAT_EQ(boxes[2].model[3].x, 2);
    EXPECT_FLOAT_EQ(boxes[0].colour.x, 0.5f);
    EXPECT_EQ(list.translucent[static_cast<int>(engine::render::MeshKind::Sphere)].size(), 1u);
    EXPECT_TRUE(list.ui.empty()) << "no flash playing: no tint";
}

TEST(SceneDrawTest, ANarrowScreenSeesAsMuchAcrossAsTheScreenTheViewIsFramedFor) {
    engine::Camera camera;
    camera.fieldOfView = 55;
    camera.fitAspect = 720.0f / 1280;
    auto across = [&](float aspect) {
        return std::tan(camera.VerticalFieldOfView(aspect) * 3.14159265f / 360) * aspect;
    };
    EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(720.0f / 1280), 55);
    EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(1280.0f / 720), 55) << "a wide screen keeps its height";
    EXPECT_NEAR(across(390.0f / 844), across(720.0f / 1280), 1e-5f);
    EXPECT_GT(camera.VerticalFieldOfView(390.0f / 844), 55);
    // The picture drawn is the view the screen's shape asks for.
    engine::World world;
    {
        engine::CreationScope scope(world);
        engine::GameObject* main = world.CreateObject("Main");
        main->SetTag("MainCamera");
        auto* live = main->AddComponent<engine::Camera>();
        live->fieldOfView = 55;
        live->fitAspect = 720.0f / 1280;
    }
    engine::render::DrawList list;
    engine::runtime::FillDrawList(world, nullptr, 390, 844, list);
    EXPECT_FLOAT_EQ(list.camera.fieldOfView, camera.VerticalFieldOfView(390.0f / 844));
    camera.fitAspect = 0;
    EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(390.0f / 844), 55) << "unframed, the view is as authored";
}

// Makes an item from its lower-left corner and size in window pixels, with y pointing up.
ui::UiDrawItem Rect(engine::vec2 min, engine::vec2 size, ui::ImageShape shape = ui::ImageShape::Rectangle) {
    ui::UiDrawItem item;
    item.min = min;
    item.size = size;
    item.shape = shape;
    return item;
}

TEST(SceneDrawTest, InterfaceFlipsToTheTopLeftAndKeepsShapesAndFills) {
    ui::UiDrawList ui;
    ui.items.push_back(Rect({10, 20}, {30, 40}));
    ui::UiDrawItem gauge = Rect({100, 100}, {80, 60}, ui::ImageShape::Ring);
    gauge.fillMethod = ui::FillMethod::Radial360;
    gauge.fillAmount = 0.25f;
    ui.items.push_back(gauge);
    ui::UiDrawItem bar = Rect({0, 0}, {50, 10});
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.fillAmount = 0.6f;
    ui.items.push_back(bar);
    ui.items.push_back(Rect({0, 0}, {40, 40}, ui::ImageShape::Heart));
    ui::UiDrawItem label = Rect({100, 0}, {200, 50});
    label.kind = ui::UiDrawItem::Kind::Text;
    label.text = "Lv:3";
    label.fontSize = 30;
    label.alignment = ui::TextAnchor::LowerRight;
    ui.items.push_back(label);

    engine::render::DrawList list;
    engine::runtime::AddInterface(ui, 200, list);
    ASSERT_EQ(list.ui.size(), 5u);
    const auto& rect = std::get<engine::render::UiRect>(list.ui[0]);
    EXPECT_EQ(rect.position, glm::vec2(10, 140)); // 200 - (20 + 40)
    const auto& ring = std::get<engine::render::UiRing>(list.ui[1]);
    EXPECT_EQ(ring.centre, glm::vec2(140, 70));
    EXPECT_FLOAT_EQ(ring.radius, 30);
    EXPECT_FLOAT_EQ(ring.fillAmount, 0.25f);
    EXPECT_LT(ring.thickness, ring.radius) << "a ring, not a disc";
    const auto& fill = std::get<engine::render::UiRect>(list.ui[2]);
    EXPECT_EQ(fill.fillMethod, engine::render::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.6f);
    EXPECT_EQ(std::get<engine::render::UiText>(list.ui[3]).text, "\u2665");
    const auto& text = std::get<engine::render::UiText>(list.ui[4]);
    EXPECT_EQ(text.position, glm::vec2(300, 200)) << "the bottom right corner of its rectangle";
    EXPECT_EQ(text.align, engine::render::TextAlign::Right);
    EXPECT_EQ(text.anchor, engine::render::TextAnchor::Bottom);
}

TEST(SceneDrawTest, ImmediateQuadsAndLabelsAndTheFlashComeOnTop) {
    engine::ui::Sprite cursor;
    cursor.shape = ui::ImageShape::Circle;
    ui::gui::Quad quad = QuadOf(cursor, {0, 0}, {20, 0}, {20, 20}, {0, 20});
    ui::gui::Label label;
    label.rect = {0, 0, 720, 1280};
    label.text = "16.7 ms (60 fps )";
    label.alignment = ui::TextAnchor::LowerLeft;

    engine::render::DrawList list;
    engine::runtime::AddImmediate({quad}, {label}, list);
    engine::runtime::AddScreenTint({1, 0, 0, 0.5f}, 720, 1280, list);
    engine::runtime::AddScreenTint({1, 0, 0, 0}, 720, 1280, list);
    ASSERT_EQ(list.ui.size(), 3u);
    EXPECT_EQ(std::get<engine::render::UiRing>(list.ui[0]).centre, glm::vec2(10, 10));
    EXPECT_EQ(std::get<engine::render::UiText>(list.ui[1]).position, glm::vec2(0, 1280));
    const auto& tint = std::get<engine::render::UiRect>(list.ui[2]);
    EXPECT_EQ(tint.size, glm::vec2(720, 1280));
    EXPECT_FLOAT_EQ(tint.colour.w, 0.5f);
}

TEST(SceneDrawTest, ATurnedImmediateRectangleKeepsItsSizeAndTurns) {
    engine::ui::Sprite needle;
    needle.shape = ui::ImageShape::RoundedRectangle;
    // A 10 x 40 quad turned a quarter clockwise about (100, 100).
    ui::gui::Quad quad = QuadOf(needle, {120, 95}, {120, 105}, {80, 105}, {80, 95});
    engine::render::DrawList list;
    engine::runtime::AddImmediate({quad}, {}, list);
    ASSERT_EQ(list.ui.size(), 1u);
    const auto& rect = std::get<engine::render::UiRect>(list.ui[0]);
    EXPECT_EQ(rect.size, glm::vec2(10, 40));
    EXPECT_EQ(rect.position + rect.size * 0.5f, glm::vec2(100, 100));
    EXPECT_NEAR(rect.turn, 1.5707963f, 1e-5f);
}

} // namespace
