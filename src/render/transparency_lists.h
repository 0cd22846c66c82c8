#pragma once

// The triangles of the textured view that cannot simply be depth-tested:
// those of blended materials and those of additive ones. Each gets a depth
// key for the current camera, and each list is drawn far to near so that
// what lies behind shows through. No GL calls here: the keys come from the
// same camera matrices the view loads, so the lists can be built and checked
// without a context.

#include <cstdint>
#include <span>
#include <vector>

#include "edit/view/camera_matrices.h"
#include "model/model.h"
#include "render/drawn_vertices.h"
#include "render/scene_cache.h"

namespace tarkel {

// The RenderMode values of a composed material that the views tell apart
// (textures/material_texture.h gives them; 0 means nothing was composed).
inline constexpr int32_t kRenderOpaque = 1;
inline constexpr int32_t kRenderAlphaTested = 2;
inline constexpr int32_t kRenderBlended = 3;
inline constexpr int32_t kRenderAdditive = 4;  // additive layers only

// One triangle to be drawn after the opaque geometry.
struct TSortTriangle {
  int32_t GeosetIndex = 0;  // 0-based geoset the triangle belongs to
  float SortKey = 0;        // depth key: larger is farther and drawn first
  int32_t Vertex1 = 0;      // the corners, as in the geoset's Faces
  int32_t Vertex2 = 0;
  int32_t Vertex3 = 0;
  bool operator==(const TSortTriangle&) const = default;
};

using TSPArray = std::vector<TSortTriangle>;

struct TransparencyLists {
  TSPArray BlendTriangles;     // materials with RenderMode 3
  TSPArray AdditiveTriangles;  // materials with any RenderMode but 1, 2 and 3
};

// The window depth of every vertex, 0 at the near and 1 at the far end of
// the view's depth range, as the depth test sees it (y flip included).
void WindowDepths(const ViewMatrices& matrices, std::span<const Vec3> vertices,
                  std::vector<float>& depths);

// Refills both lists, reusing their storage: every triangle of every geoset
// whose GeosetVisible is set and whose material's RenderMode in `materials`
// (GeosetMaterial) is neither 1 nor 2, in geoset order and in the order of
// its triangle lists. The key of a triangle (a, b, c) of geoset i (0-based) is
//   (z_a + z_b + z_c) × 0.3333333 − k × 0.000001 − i × 0.005
// in single precision, with z the window depth and k the position just after
// the triangle in its list (3, 6, 9, …): of two triangles at equal depth the
// later one, and the one of the later geoset, comes out nearer. Triangles
// naming a vertex outside the geoset are left out; a key that is not a number
// (a vertex at NaN) becomes −infinity, drawn last. The depths are those of
// the positions drawn (DrawnVertices), so a posed frame is sorted as shown.
// Entering the textured view and every later refresh of its keys (camera
// turned, vertices moved, another frame posed) are the same call.
// Geosets marked in `leftOut` (one flag per geoset, or none) are left out
// too.
void BuildTransparencyLists(const Model& model, std::span<const MaterialTexture> materials,
                            const ViewMatrices& matrices, TransparencyLists& lists,
                            const PosedVertices& posed = {}, std::span<const char> leftOut = {});

// Whether flag `geoset` of `leftOut` is set; a list too short sets none.
inline bool LeftOut(std::span<const char> leftOut, std::size_t geoset) {
  return geoset < leftOut.size() && leftOut[geoset] != 0;
}

// Orders a list by descending SortKey; equal keys keep their order.
void SortTriangles(TSPArray& list);

}  // namespace tarkel
