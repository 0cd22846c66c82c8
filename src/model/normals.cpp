#include "model/normals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/primitives.h"

namespace tarkel {

namespace {

// Scales (x, y, z) to unit length; a zero-length vector counts its length as
// 1 and so stays zero. Components that are not numbers become 0.
Vec3 UnitOrZero(double x, double y, double z) {
  double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0) length = 1;
  const auto component = [length](double value) {
    const double scaled = value / length;
    return std::isnan(scaled) ? 0.0f : static_cast<float>(scaled);
  };
  return {component(x), component(y), component(z)};
}

bool IsVertexIndex(int32_t index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Vertices closer than the square root of 3 share their smoothed normal.
constexpr float kSmoothingDistanceSquared = 3.0f;

bool WithinSmoothingDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < kSmoothingDistanceSquared;
}

// The grid has cubic cells of edge 2 (more than the smoothing distance), so
// two vertices within that distance lie in the same or in adjacent cells.
// Cell coordinates are clamped to 21 bits per axis and packed into one key;
// clamping keeps neighbours adjacent and only merges far-away cells, which
// the distance test then tells apart.
constexpr double kCellScale = 0.5;
constexpr int64_t kCellsPerAxis = int64_t{1} << 21;
constexpr uint64_t kNoCell = ~uint64_t{0};

int64_t CellCoordinate(float value) {
  const double cell = std::floor(value * kCellScale) + static_cast<double>(kCellsPerAxis / 2);
  return static_cast<int64_t>(std::clamp(cell, 0.0, static_cast<double>(kCellsPerAxis - 1)));
}

uint64_t PackCell(int64_t x, int64_t y, int64_t z) {
  return (static_cast<uint64_t>(x) << 42) | (static_cast<uint64_t>(y) << 21) |
         static_cast<uint64_t>(z);
}

// Vertices with a non-finite coordinate are within the smoothing distance of
// no other vertex, so they stay out of the grid.
uint64_t CellKey(const Vec3& v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return kNoCell;
  return PackCell(CellCoordinate(v.x), CellCoordinate(v.y), CellCoordinate(v.z));
}

// Vertices sorted by cell key. Keys order cells by x, then y, then z, so the
// three cells (x, y, z - 1 .. z + 1) form one run of the sorted array.
class VertexGrid {
 public:
  explicit VertexGrid(std::span<const Vec3> vertices) {
    entries_.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const uint64_t key = CellKey(vertices[i]);
      if (key != kNoCell) entries_.push_back({key, static_cast<uint32_t>(i)});
    }
    std::sort(entries_.begin(), entries_.end());
  }

  // Calls visit(index) for every vertex in the 27 cells around `v`'s cell.
  template <class Visit>
  void ForEachNear(const Vec3& v, Visit&& visit) const {
    const uint64_t key = CellKey(v);
    if (key == kNoCell) return;
    const int64_t cx = static_cast<int64_t>(key >> 42);
    const int64_t cy = static_cast<int64_t>((key >> 21) & (kCellsPerAxis - 1));
    const int64_t cz = static_cast<int64_t>(key & (kCellsPerAxis - 1));
    const int64_t zFirst = std::max<int64_t>(cz - 1, 0);
    const int64_t zLast = std::min<int64_t>(cz + 1, kCellsPerAxis - 1);
    for (int64_t x = std::max<int64_t>(cx - 1, 0); x <= std::min(cx + 1, kCellsPerAxis - 1); ++x) {
      for (int64_t y = std::max<int64_t>(cy - 1, 0); y <= std::min(cy + 1, kCellsPerAxis - 1);
           ++y) {
        const auto first =
            std::lower_bound(entries_.begin(), entries_.end(), Entry{PackCell(x, y, zFirst), 0});
        const uint64_t lastKey = PackCell(x, y, zLast);
        for (auto it = first; it != entries_.end() && it->Key <= lastKey; ++it) visit(it->Index);
      }
    }
  }

 private:
  struct Entry {
    uint64_t Key;
    uint32_t Index;
    auto operator<=>(const Entry&) const = default;
  };
  std::vector<Entry> entries_;
};

}  // namespace

void RecomputeNormals(std::span<const Vec3> vertices, std::span<const TFace> triangleLists,
                      std::vector<Vec3>& normals) {
  const std::size_t count = vertices.size();
  std::vector<double> sums(count * 3, 0.0);
  for (const TFace& list : triangleLists) {
    for (std::size_t t = 0; t + 3 <= list.size(); t += 3) {
      const int32_t corner[3] = {list[t], list[t + 1], list[t + 2]};
      if (!IsVertexIndex(corner[0], count) || !IsVertexIndex(corner[1], count) ||
          !IsVertexIndex(corner[2], count)) {
        continue;
      }
      const Vec3& a = vertices[corner[0]];
      const Vec3& b = vertices[corner[1]];
      const Vec3& c = vertices[corner[2]];
      const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
      const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
      const Vec3 face = UnitOrZero(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
      for (const int32_t index : corner) {
        double* sum = &sums[static_cast<std::size_t>(index) * 3];
        sum[0] += face.x;
        sum[1] += face.y;
        sum[2] += face.z;
      }
    }
  }
  normals.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    normals[i] = UnitOrZero(sums[i * 3], sums[i * 3 + 1], sums[i * 3 + 2]);
  }
}

void RecomputeNormals(TGeoset& geoset) {
  std::vector<TFace> converted;
  RecomputeNormals(geoset.Vertices, TriangleLists(geoset, converted), geoset.Normals);
}

SmoothingGroups FindSmoothingGroups(std::span<const Vec3> vertices) {
  SmoothingGroups groups;
  groups.VertexCount = vertices.size();
  if (vertices.empty()) return groups;
  const VertexGrid grid(vertices);
  std::vector<bool> done(vertices.size(), false);
  std::vector<uint32_t> near;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (done[i]) continue;
    near.clear();
    grid.ForEachNear(vertices[i], [&](uint32_t j) {
      if (j > i && WithinSmoothingDistance(vertices[i], vertices[j])) near.push_back(j);
    });
    // Summing in index order keeps the result identical to comparing every
    // vertex with every later one.
    std::sort(near.begin(), near.end());
    groups.Starts.push_back(static_cast<uint32_t>(groups.Members.size()));
    groups.Members.push_back(static_cast<uint32_t>(i));
    groups.Members.insert(groups.Members.end(), near.begin(), near.end());
    done[i] = true;
    for (const uint32_t j : near) done[j] = true;
  }
  groups.Starts.push_back(static_cast<uint32_t>(groups.Members.size()));
  return groups;
}

void SmoothNormals(const SmoothingGroups& groups, std::span<Vec3> normals) {
  if (normals.size() < groups.VertexCount) return;  // not these vertices' normals
  for (std::size_t k = 0; k + 1 < groups.Starts.size(); ++k) {
    const auto first = groups.Members.begin() + groups.Starts[k];
    const auto last = groups.Members.begin() + groups.Starts[k + 1];
    Vec3 sum;
    for (auto it = first; it != last; ++it) {
      const Vec3& n = normals[*it];
      sum.x += n.x;
      sum.y += n.y;
      sum.z += n.z;
    }
    const Vec3 smoothed = UnitOrZero(sum.x, sum.y, sum.z);
    for (auto it = first; it != last; ++it) normals[*it] = smoothed;
  }
}

void SmoothNormals(std::span<const Vec3> vertices, std::span<Vec3> normals) {
  const std::size_t count = std::min(vertices.size(), normals.size());
  SmoothNormals(FindSmoothingGroups(vertices.first(count)), normals.first(count));
}

void SmoothNormals(TGeoset& geoset) {
  SmoothNormals(geoset.Vertices, geoset.Normals);
}

}  // namespace tarkel
