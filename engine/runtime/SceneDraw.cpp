#include "engine/runtime/SceneDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/feedback/ColorGradingFeedback.h"
#include "engine/graphics/Graphics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ModelLibrary.h"

namespace engine::runtime {

namespace {

glm::vec4 Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}
glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

engine::render::MeshKind KindOf(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::Box:
        return engine::render::MeshKind::Box;
    case PrimitiveMesh::Cylinder:
        return engine::render::MeshKind::Cylinder;
    case PrimitiveMesh::Sphere:
        return engine::render::MeshKind::Sphere;
    case PrimitiveMesh::Cone:
        return engine::render::MeshKind::Cone;
    case PrimitiveMesh::Plane:
        return engine::render::MeshKind::Plane;
    }
    return engine::render::MeshKind::Box;
}

// The model a renderer names, looked up once per library; its primitive where there is none.
engine::render::MeshIndex MeshOf(MeshRenderer& renderer, const engine::render::ModelLibrary& library) {
    if (renderer.model.empty()) return engine::render::MeshIndexOf(KindOf(renderer.mesh));
    if (renderer.drawnLibrary != &library) {
        renderer.drawnModel = library.Find(renderer.model);
        renderer.drawnLibrary = &library;
    }
    if (renderer.drawnModel < 0) return engine::render::MeshIndexOf(KindOf(renderer.mesh));
    return engine::render::ModelMeshIndex(renderer.drawnModel);
}

engine::render::FillMethod FillOf(ui::FillMethod method) {
    switch (method) {
    case ui::FillMethod::Vertical:
        return engine::render::FillMethod::Vertical;
    case ui::FillMethod::Radial360:
        return engine::render::FillMethod::Radial;
    default:
        return engine::render::FillMethod::Horizontal;
    }
}

// Where a text sits in its rectangle (top-left origin), and how it hangs from that point.
engine::render::UiText TextIn(glm::vec2 topLeft, glm::vec2 size, ui::TextAnchor alignment) {
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    engine::render::UiText text;
    text.align = column == 0   ? engine::render::TextAlign::Left
                 : column == 1 ? engine::render::TextAlign::Centre
                               : engine::render::TextAlign::Right;
    text.anchor = row == 0   ? engine::render::TextAnchor::Top
                  : row == 1 ? engine::render::TextAnchor::Middle
                             : engine::render::TextAnchor::Bottom;
    text.position = {topLeft.x + size.x * 0.5f * static_cast<float>(column),
                     topLeft.y + size.y * 0.5f * static_cast<float>(row)};
    return text;
}

// The pictures the interface knows as shapes: rectangles and discs are the renderer's own, hearts
// and stars are the font's symbols filling the rectangle.
void AddShape(const ui::UiDrawItem& item, glm::vec2 topLeft, engine::render::DrawList& list, float turn = 0) {
    glm::vec4 colour = Rgba(item.color);
    float fill = item.fillMethod == ui::FillMethod::None ? 1.0f : item.fillAmount;
    float radius = 0.5f * std::min(item.size.x, item.size.y);
    glm::vec2 centre = topLeft + item.size * 0.5f;
    switch (item.shape) {
    case ui::ImageShape::Circle:
    case ui::ImageShape::Ring: {
        engine::render::UiRing ring;
        ring.centre = centre;
        ring.radius = radius;
        ring.thickness = item.shape == ui::ImageShape::Ring ? std::max(2.0f, radius * 0.18f) : radius;
        ring.colour = colour;
        ring.fillAmount = fill;
        ring.softness = 1.0f;
        list.ui.emplace_back(ring);
        return;
    }
    case ui::ImageShape::Heart:
    case ui::ImageShape::Star: {
        engine::render::UiText symbol;
        symbol.text = item.shape == ui::ImageShape::Heart ? "\u2665" : "\u2605";
        symbol.position = centre;
        symbol.size = 2.0f * radius * 1.15f;
        symbol.colour = colour;
        symbol.face = engine::render::FontFace::Bold;
        symbol.align = engine::render::TextAlign::Centre;
        symbol.anchor = engine::render::TextAnchor::Middle;
        list.ui.emplace_back(symbol);
        return;
    }
    default: {
        engine::render::UiRect rect;
        rect.position = topLeft;
        rect.size = item.size;
        rect.colour = colour;
        rect.cornerRadius =
            item.shape == ui::ImageShape::RoundedRectangle ? std::min(18.0f, radius * 0.5f) : 0;
        rect.fillMethod = FillOf(item.fillMethod);
        rect.fillAmount = fill;
        rect.turn = turn;
        list.ui.emplace_back(rect);
        return;
    }
    }
}

} // namespace

void AddScene(World& world, engine::render::DrawList& list) {
    World* outer = World::SwapCurrent(&world);
    if (Camera* camera = Camera::main()) {
        const Transform& t = camera->transform();
        list.camera.position = t.position();
        list.camera.rotation = t.rotation();
        float w = static_cast<float>(list.width > 0 ? list.width : Screen::width),
              h = static_cast<float>(list.height > 0 ? list.height : Screen::height);
        list.camera.fieldOfView = camera->VerticalFieldOfView(h > 0 ? w / h : 1);
        list.camera.nearPlane = camera->nearClip;
        list.camera.farPlane = camera->farClip;
    }
    if (const Material* sky = RenderSettings::skybox) {
        list.sky.top = Rgb(sky->color);
        list.sky.horizon = Rgb(sky->secondColor);
    }
    list.fog.enabled = RenderSettings::fog;
    list.fog.colour = Rgb(RenderSettings::fogColor);
    list.fog.start = RenderSettings::fogStart;
    list.fog.end = RenderSettings::fogEnd;
    list.light.skyAmbient = Rgb(RenderSettings::ambientLight);
    const engine::render::ModelLibrary& models = engine::render::ModelLibrary::Shared();
    for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        Color colour = renderer->EffectiveColor();
        if (colour.a <= 0) continue;
        list.Add(MeshOf(*renderer, models), renderer->transform().localToWorldMatrix(), Rgba(colour));
    }
    for (ParticleSystem* emitter : world.FindObjectsOfType<ParticleSystem>()) {
        if (!emitter->isActiveAndEnabled()) continue;
        // Shots fly as tracers: a streak as long as the way they came in the last few hundredths of a second.
        float streak = emitter->collision ? 0.035f : 0.0f;
        for (const Particle& p : emitter->particles()) {
            Color colour = emitter->ColorOf(p);
            if (colour.a > 0)
                list.particles.push_back(
                    {p.position, emitter->SizeOf(p), Rgba(colour), -p.velocity * streak});
        }
    }
    World::SwapCurrent(outer);
}

void AddInterface(const ui::UiDrawList& ui, int height, engine::render::DrawList& list) {
    for (const ui::UiDrawItem& item : ui.items) {
        glm::vec2 topLeft{item.min.x, static_cast<float>(height) - (item.min.y + item.size.y)};
        if (item.kind == ui::UiDrawItem::Kind::Rect) {
            AddShape(item, topLeft, list);
            continue;
        }
        engine::render::UiText text = TextIn(topLeft, item.size, item.alignment);
        text.text = item.text;
        text.size = item.fontSize;
        text.colour = Rgba(item.color);
        text.face = item.bold ? engine::render::FontFace::Bold : engine::render::FontFace::Regular;
        // A soft shadow keeps white labels readable over sky and ground alike.
        text.shadowColour = {0, 0, 0, 0.45f * item.color.a};
        text.shadowOffset = {0, std::max(1.0f, item.fontSize * 0.06f)};
        // Light labels also get a dark rim, so they read on snow, sand and a bright sky.
        float light = 0.2126f * item.color.r + 0.7152f * item.color.g + 0.0722f * item.color.b;
        if (light > 0.55f) {
            text.outlineWidth = std::max(1.5f, item.fontSize * 0.05f);
            text.outlineColour = {0.04f, 0.08f, 0.16f, 0.8f * item.color.a};
        }
        list.ui.emplace_back(std::move(text));
    }
}

void AddImmediate(const std::vector<ui::gui::Quad>& quads, const std::vector<ui::gui::Label>& labels,
                  engine::render::DrawList& list) {
    for (const ui::gui::Quad& quad : quads) {
        // Rectangles turn with the quad; the other shapes draw unturned over the same middle.
        glm::vec2 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
        glm::vec2 edge = quad.corners[1] - quad.corners[0];
        glm::vec2 size{glm::length(edge), glm::length(quad.corners[3] - quad.corners[0])};
        float turn = std::atan2(edge.y, edge.x);
        ui::UiDrawItem item;
        item.size = size;
        item.color = quad.sprite ? quad.sprite->color : Color::White();
        item.shape = quad.sprite ? quad.sprite->shape : ui::ImageShape::Rectangle;
        AddShape(item, centre - size * 0.5f, list, turn);
    }
    for (const ui::gui::Label& label : labels) {
        engine::render::UiText text =
            TextIn({label.rect.x, label.rect.y}, {label.rect.width, label.rect.height}, label.alignment);
        text.text = label.text;
        text.size = static_cast<float>(label.fontSize);
        text.colour = Rgba(label.color);
        list.ui.emplace_back(std::move(text));
    }
}

void AddScreenTint(Color tint, int width, int height, engine::render::DrawList& list) {
    if (tint.a <= 0) return;
    engine::render::UiRect rect;
    rect.size = {static_cast<float>(width), static_cast<float>(height)};
    rect.colour = Rgba(tint);
    list.ui.emplace_back(rect);
}

void FillDrawList(World& world, const ui::UiDrawList* ui, int width, int height,
                  engine::render::DrawList& list) {
    list.Clear();
    list.width = width;
    list.height = height;
    AddScene(world, list);
    if (ui) AddInterface(*ui, height, list);
    AddImmediate(ui::gui::Quads(), ui::gui::Labels(), list);
    World* outer = World::SwapCurrent(&world);
    AddScreenTint(feedback::ScreenTint(), width, height, list);
    World::SwapCurrent(outer);
}

} // namespace engine::runtime
