#pragma once
// The bridge from the world to our renderer: every frame the draw list is filled from the scene as
// it stands after the frame's drawing phase - the main camera, the sky and fog of the scene
// settings, every live mesh renderer by mesh kind (so one mesh kind is one instanced draw), the
// particles of every emitter, the interface's widgets, the immediate-mode quads and labels, and
// the screen tint of flashes on top.

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiDrawList.h"

namespace engine::runtime {

// --- Whole frame ----------------------------------------------------------------------------------
// Empties `list` and fills it for a drawable of width x height pixels. `ui` may be null (no
// interface service): then only the scene and the immediate-mode lists are drawn.
void FillDrawList(World& world, const ui::UiDrawList* ui, int width, int height,
                  engine::render::DrawList& list);

// --- Pieces (also for tests) ----------------------------------------------------------------------
void AddScene(World& world, engine::render::DrawList& list); // camera, sky, fog, mesh renderers, particles
// Interface items are in window pixels from the bottom left; the renderer's from the top left.
void AddInterface(const ui::UiDrawList& ui, int height, engine::render::DrawList& list);
void AddImmediate(const std::vector<ui::gui::Quad>& quads, const std::vector<ui::gui::Label>& labels,
                  engine::render::DrawList& list);
void AddScreenTint(Color tint, int width, int height, engine::render::DrawList& list);

} // namespace engine::runtime
