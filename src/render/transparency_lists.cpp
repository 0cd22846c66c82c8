#include "render/transparency_lists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/primitives.h"

namespace tarkel {

namespace {

float TriangleKey(const std::vector<float>& depths, int32_t a, int32_t b, int32_t c,
                  std::size_t positionAfter, std::size_t geosetIndex) {
  const double depth = (static_cast<double>(depths[static_cast<std::size_t>(a)]) +
                        depths[static_cast<std::size_t>(b)] + depths[static_cast<std::size_t>(c)]) *
                       0.3333333;
  const auto key = static_cast<float>(depth - static_cast<double>(positionAfter) * 0.000001 -
                                      static_cast<double>(geosetIndex) * 0.005);
  return std::isnan(key) ? -std::numeric_limits<float>::infinity() : key;
}

}  // namespace

void WindowDepths(const ViewMatrices& matrices, std::span<const Vec3> vertices,
                  std::vector<float>& depths) {
  // The camera is affine, so the clip-space depth is a linear function of
  // the model point plus a constant; four points give its coefficients.
  const float origin = ModelToClip(matrices, 0, 0, 0)[2];
  const std::array<float, 3> slope = {ModelToClip(matrices, 1, 0, 0)[2] - origin,
                                      ModelToClip(matrices, 0, 1, 0)[2] - origin,
                                      ModelToClip(matrices, 0, 0, 1)[2] - origin};
  depths.resize(vertices.size());
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    const Vec3& p = vertices[v];
    const float clip = origin + slope[0] * p.x + slope[1] * p.y + slope[2] * p.z;
    depths[v] = (clip + 1) * 0.5f;
  }
}

void BuildTransparencyLists(const Model& model, std::span<const MaterialTexture> materials,
                            const ViewMatrices& matrices, TransparencyLists& lists,
                            const PosedVertices& posed, std::span<const char> leftOut) {
  lists.BlendTriangles.clear();
  lists.AdditiveTriangles.clear();
  std::vector<float> depths;
  std::vector<TFace> converted;
  for (std::size_t i = 0; i < model.Geosets.size(); ++i) {
    const TGeoset& geoset = model.Geosets[i];
    const int32_t renderMode = GeosetMaterial(materials, geoset).RenderMode;
    if (!geoset.Derived.GeosetVisible || LeftOut(leftOut, i) || renderMode == kRenderOpaque ||
        renderMode == kRenderAlphaTested) {
      continue;
    }
    TSPArray& list = renderMode == kRenderBlended ? lists.BlendTriangles : lists.AdditiveTriangles;
    WindowDepths(matrices, DrawnVertices(model, posed, i), depths);
    const auto count = static_cast<int64_t>(depths.size());
    const auto exists = [count](int32_t v) { return v >= 0 && v < count; };
    for (const TFace& face : TriangleLists(geoset, converted)) {
      for (std::size_t k = 3; k <= face.size(); k += 3) {
        const int32_t a = face[k - 3];
        const int32_t b = face[k - 2];
        const int32_t c = face[k - 1];
        if (!exists(a) || !exists(b) || !exists(c)) continue;
        list.push_back({static_cast<int32_t>(i), TriangleKey(depths, a, b, c, k, i), a, b, c});
      }
    }
  }
}

void SortTriangles(TSPArray& list) {
  std::stable_sort(list.begin(), list.end(), [](const TSortTriangle& a, const TSortTriangle& b) {
    return a.SortKey > b.SortKey;
  });
}

}  // namespace tarkel
