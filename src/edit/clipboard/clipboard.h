#pragma once

// Copy and paste of geometry in the vertex editor: the selected vertices of
// a geoset with the triangles they span and the geoset's material, held
// apart from any model (the clipboard outlives geoset switches and model
// loads), pasted into a geoset or as a geoset of its own.

#include <cstdint>
#include <optional>
#include <vector>

#include "edit/selection/vertex_selection.h"
#include "edit/undo/undo_steps.h"
#include "model/model.h"

namespace tarkel {

struct Clipboard {
  // The copied vertices in selection order. Each other per-vertex array is
  // as long, or empty where the geoset copied from had no such array.
  std::vector<Vec3> Vertices;
  std::vector<Vec3> Normals;
  // The texture-coordinate sets: the geoset's TVertices, then each set of
  // its ExtraTVertices.
  std::vector<std::vector<Vec2>> TextureSets;
  // Per vertex, the nodes of its matrix group. Group numbers mean something
  // only inside one geoset and change when groups are compacted, so a paste
  // finds the group by these contents. Empty: the geoset was unskinned.
  std::vector<TFace> VertexNodes;
  // The triangles the selection spans, corners as positions in Vertices.
  std::vector<int32_t> Triangles;
  // The geoset's material as a new record for a model that gets Textures
  // appended: layers static, without tracks, TextureID a position in
  // Textures (−1 where the layer's texture did not exist). Absent when the
  // geoset's material did not exist.
  std::optional<TMaterial> Material;
  std::vector<TTexture> Textures;  // each once, in order of first use

  bool Empty() const { return Vertices.empty(); }
  bool operator==(const Clipboard&) const = default;
};

// Copies the selected vertices of geoset `geosetIndex` (0-based), the
// triangles they span and the geoset's material with its textures. An index
// out of range gives an empty clipboard.
Clipboard CopySelection(const Model& model, int32_t geosetIndex, const VertexSelection& selection);

// Appends the copy to geoset `geosetIndex` (0-based), each vertex 5 units
// lower on every axis, with its triangles, and selects the new vertices.
// Each vertex joins the target's matrix group with the same nodes (appended
// when there is none). Nothing to paste or no such geoset: no step.
std::optional<UndoStep> Paste(Model& model, int32_t geosetIndex, VertexSelection& selection,
                              const Clipboard& clip);

// Whether the copy can become a geoset of its own: it holds vertices and a
// material.
bool CanPasteAsNewGeoset(const Clipboard& clip);

// Appends the copy as a new geoset with its own material and copies of its
// textures, bound as a whole to the matrix group of the one selected vertex
// of `currentGeoset` (1-based); the new geoset becomes current with nothing
// selected. Without exactly one selected vertex or a pasteable copy: no step.
std::optional<UndoStep> PasteAsNewGeoset(Model& model, int32_t& currentGeoset,
                                         VertexSelection& selection, const Clipboard& clip);

}  // namespace tarkel
