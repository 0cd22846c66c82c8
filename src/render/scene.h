#pragma once

// The wireframe picture of the vertex and animation editors. RedrawScene
// compiles the whole picture of one geoset into that geoset's display list;
// a camera change only re-applies the transforms and calls the list again.
// Wireframes are lines, one per edge (wireframe_edges.h).
// Every model point is drawn at (x, -y, z).

#include <cstdint>

#include "edit/vertex_selection.h"
#include "edit/view_options.h"
#include "model/model.h"

namespace tarkel {

// Compiles background, axes, grids, the other visible geosets, the wireframe
// and vertices of geoset `geoset` (1-based) with its selection, and the axis
// highlight, replacing the geoset's previous list. Needs a current context.
void RedrawScene(Model& model, int32_t geoset, const ViewOptions& view,
                 const VertexSelection& selection);

// Draws the compiled picture of geoset `geoset`, if it has one.
void CallSceneList(const Model& model, int32_t geoset);

// Deletes every display list the model's geosets hold (the model is about to
// be dropped, or the context is going away).
void ReleaseDisplayLists(Model& model);

// Replaces the geoset's display list by a new one and opens it for
// compiling; false (and no list) when GL has no list name left.
bool BeginSceneList(TGeoset& geoset);

// Short red, green and blue axes from vertex `vertex` of the geoset (the
// first selected one), if the geoset has it. Recorded into the list being
// compiled.
void DrawAxisHighlight(const TGeoset& geoset, int32_t vertex);

// The guides under every picture: axes with their tips and the grids of the
// enabled planes. Recorded into the list being compiled.
void DrawGuides(const ViewOptions& view);

}  // namespace tarkel
