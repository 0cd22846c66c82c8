#pragma once

// The wireframe picture of the vertex and animation editors. RedrawScene
// compiles the whole picture of one geoset into the view's display list; a
// camera change only loads the matrices again and calls the list.
// Wireframes are lines, one per edge (wireframe_edges.h).
// Every model point is drawn at (x, -y, z).

#include <cstdint>
#include <span>

#include "edit/animation/bone_overlay.h"
#include "edit/selection/vertex_selection.h"
#include "edit/view/view_options.h"
#include "model/model.h"
#include "render/drawn_vertices.h"
#include "render/scene_cache.h"

namespace tarkel {

// Compiles background, axes, grids, the other visible geosets, the wireframe
// and vertices of geoset `geoset` (1-based) with its selection, and the axis
// highlight into the cache's list, replacing the picture it held, every
// geoset at the positions drawn (DrawnVertices), and the bone overlay over
// it when there is one. Needs a current context.
void RedrawScene(const Model& model, int32_t geoset, const ViewOptions& view,
                 const VertexSelection& selection, SceneCache& cache,
                 const PosedVertices& posed = {}, const BoneOverlay* overlay = nullptr);

// Draws the compiled picture, if there is one.
void CallSceneList(const SceneCache& cache);

// Deletes the list and the textures of the cache and empties it (another
// model is opened, or the context is going away). Needs that context current.
void Release(SceneCache& cache);

// Replaces the cache's list by a new one and opens it for compiling (with
// DrawDirectly, only deletes it); false (and no list) when GL has no list
// name left.
bool BeginSceneList(SceneCache& cache);

// Closes what BeginSceneList opened.
void EndSceneList(const SceneCache& cache);

// Short red, green and blue axes from vertex `vertex` (the first selected
// one) of a geoset drawn at `positions`, if it has that vertex. Recorded into
// the list being compiled.
void DrawAxisHighlight(std::span<const Vec3> positions, int32_t vertex);

// The guides under every picture: axes with their tips and the grids of the
// enabled planes. Recorded into the list being compiled.
void DrawGuides(const ViewOptions& view);

}  // namespace tarkel
