#include "render/wireframe_edges.h"

#include <algorithm>

namespace tarkel {

std::vector<std::pair<int32_t, int32_t>> WireframeEdges(const TGeoset& geoset,
                                                        const std::vector<char>& hidden) {
  const auto count = static_cast<int64_t>(geoset.Vertices.size());
  const auto exists = [count](int32_t v) { return v >= 0 && v < count; };
  const auto isHidden = [&hidden](int32_t v) {
    return !hidden.empty() && hidden[static_cast<std::size_t>(v)] != 0;
  };
  // Both ends packed into one key, so that sorting finds the shared edges.
  std::vector<uint64_t> keys;
  for (const TFace& face : geoset.Faces) {
    keys.reserve(keys.size() + face.size());
    for (std::size_t i = 0; i + 2 < face.size(); i += 3) {
      const int32_t corners[3] = {face[i], face[i + 1], face[i + 2]};
      if (!exists(corners[0]) || !exists(corners[1]) || !exists(corners[2])) continue;
      for (int k = 0; k < 3; ++k) {
        const int32_t from = corners[k];
        const int32_t to = corners[(k + 1) % 3];
        if (from == to || isHidden(from)) continue;
        const auto low = static_cast<uint64_t>(std::min(from, to));
        const auto high = static_cast<uint64_t>(std::max(from, to));
        keys.push_back(low << 32 | high);
      }
    }
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<std::pair<int32_t, int32_t>> edges;
  edges.reserve(keys.size());
  for (const uint64_t key : keys) {
    edges.emplace_back(static_cast<int32_t>(key >> 32), static_cast<int32_t>(key & 0xffffffffu));
  }
  return edges;
}

}  // namespace tarkel
