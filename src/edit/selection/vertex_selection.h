#pragma once

// The selected and the hidden vertices of the current geoset, as 0-based
// vertex indices. The selection keeps the order of selecting (weld and the
// triangle tool depend on it); no index occurs twice in either list.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarkel {

struct VertexSelection {
  std::vector<int32_t> SelectedVertices;
  std::vector<int32_t> HiddenVertices;

  bool IsHidden(int32_t vertex) const {
    return std::find(HiddenVertices.begin(), HiddenVertices.end(), vertex) != HiddenVertices.end();
  }
  void Clear() {
    SelectedVertices.clear();
    HiddenVertices.clear();
  }
  bool operator==(const VertexSelection&) const = default;
};

}  // namespace tarkel
