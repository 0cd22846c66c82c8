#include "render/wireframe_edges.h"

#include <algorithm>
#include <numeric>

#include "model/primitives.h"

namespace tarkel {

namespace {

using Edge = std::pair<int32_t, int32_t>;

// A stable counting sort of the edges by one end, every end being below
// `vertexCount`: linear in the edges, where a comparison sort took most of
// the time of drawing a large wireframe frame after frame.
void SortByEnd(std::vector<Edge>& edges, std::vector<Edge>& scratch, std::size_t vertexCount,
               int32_t Edge::*end) {
  std::vector<std::size_t> starts(vertexCount + 1, 0);
  for (const Edge& edge : edges) ++starts[static_cast<std::size_t>(edge.*end) + 1];
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  scratch.resize(edges.size());
  for (const Edge& edge : edges) scratch[starts[static_cast<std::size_t>(edge.*end)]++] = edge;
  edges.swap(scratch);
}

}  // namespace

std::vector<Edge> WireframeEdges(const TGeoset& geoset, const std::vector<char>& hidden) {
  const std::size_t count = geoset.Vertices.size();
  const auto exists = [count](int32_t v) { return v >= 0 && static_cast<std::size_t>(v) < count; };
  const auto isHidden = [&hidden](int32_t v) {
    return !hidden.empty() && hidden[static_cast<std::size_t>(v)] != 0;
  };
  std::vector<Edge> edges;
  std::vector<TFace> converted;
  for (const TFace& face : TriangleLists(geoset, converted)) {
    edges.reserve(edges.size() + face.size());
    for (std::size_t i = 0; i + 2 < face.size(); i += 3) {
      const int32_t corners[3] = {face[i], face[i + 1], face[i + 2]};
      if (!exists(corners[0]) || !exists(corners[1]) || !exists(corners[2])) continue;
      for (int k = 0; k < 3; ++k) {
        const int32_t from = corners[k];
        const int32_t to = corners[(k + 1) % 3];
        if (from == to || isHidden(from)) continue;
        edges.emplace_back(std::min(from, to), std::max(from, to));
      }
    }
  }
  // By the larger end, then stably by the smaller: sorted as pairs, so that
  // the copies of each shared edge lie together.
  std::vector<Edge> scratch;
  SortByEnd(edges, scratch, count, &Edge::second);
  SortByEnd(edges, scratch, count, &Edge::first);
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

}  // namespace tarkel
