/*
 * Applies clicks, rectangles and hiding to the selected and hidden vertex lists, and averages the
 * selected positions. ToggleVertex and ApplyRectangle follow the same rules, removing an entry by
 * moving the last one into its place. Indices at or past the vertex count are passed over.
 */
#include "edit/selection/selection_edits.h"

#include <algorithm>

#include "edit/geometry/vertex_arrays.h"

namespace tarkel {

void ToggleVertex(VertexSelection& selection, int32_t vertex, PointerModifiers modifiers) {
  std::vector<int32_t>& selected = selection.SelectedVertices;
  // With no modifiers the list is emptied first, so the vertex cannot be found below and is added
  // unless hidden.
  if (modifiers.None()) selected.clear();
  const auto found = std::find(selected.begin(), selected.end(), vertex);
  if (found != selected.end()) {
    // Shift leaves a selected vertex selected; Ctrl and the other combinations remove it by
    // swapping in the last entry, which reorders the list.
    if (modifiers.Shift) return;
    *found = selected.back();
    selected.pop_back();
    return;
  }
  if (modifiers.Ctrl || selection.IsHidden(vertex)) return;
  selected.push_back(vertex);
}

void ApplyRectangle(VertexSelection& selection, const std::vector<int32_t>& inside,
                    PointerModifiers modifiers, std::size_t vertexCount) {
  std::vector<int32_t>& selected = selection.SelectedVertices;
  if (modifiers.None()) selected.clear();
  // ToggleVertex per vertex, with the positions in the list kept in a table
  // so that a rectangle over a large geoset stays linear.
  std::vector<int32_t> position(vertexCount, -1);
  // The table maps each vertex to its place in the list, -1 when unselected; entries out of range
  // stay in the list without a place.
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const int32_t v = selected[i];
    if (v >= 0 && static_cast<std::size_t>(v) < vertexCount) {
      position[static_cast<std::size_t>(v)] = static_cast<int32_t>(i);
    }
  }
  const std::vector<char> hidden = VertexFlags(selection.HiddenVertices, vertexCount);
  for (const int32_t vertex : inside) {
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= vertexCount) continue;
    const auto v = static_cast<std::size_t>(vertex);
    if (position[v] >= 0) {
      if (modifiers.Shift) continue;
      // Removal as in ToggleVertex, with the moved entry's place updated: removing the entry at 1
      // of [4, 7, 9] leaves [4, 9] with 9 now at 1.
      const int32_t last = selected.back();
      selected[static_cast<std::size_t>(position[v])] = last;
      position[static_cast<std::size_t>(last)] = position[v];
      selected.pop_back();
      position[v] = -1;
    } else if (!modifiers.Ctrl && !hidden[v]) {
      // Ctrl never adds, and a hidden vertex is never added.
      position[v] = static_cast<int32_t>(selected.size());
      selected.push_back(vertex);
    }
  }
}

void HideSelected(VertexSelection& selection, std::size_t vertexCount) {
  // The flags keep the hidden list free of repeats when a selected vertex is already hidden.
  std::vector<char> hidden = VertexFlags(selection.HiddenVertices, vertexCount);
  for (const int32_t vertex : selection.SelectedVertices) {
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= vertexCount) continue;
    if (!hidden[static_cast<std::size_t>(vertex)]) {
      hidden[static_cast<std::size_t>(vertex)] = 1;
      selection.HiddenVertices.push_back(vertex);
    }
  }
  selection.SelectedVertices.clear();
}

Vec3 SelectionCentre(const TGeoset& geoset, const VertexSelection& selection) {
  Vec3 sum;
  std::size_t count = 0;
  for (const int32_t v : selection.SelectedVertices) {
    // Out-of-range indices are neither summed nor counted: (0, 0, 0) and (2, 4, 6) with one index
    // past the end give (1, 2, 3).
    if (v < 0 || static_cast<std::size_t>(v) >= geoset.Vertices.size()) continue;
    const Vec3& p = geoset.Vertices[static_cast<std::size_t>(v)];
    sum.x += p.x;
    sum.y += p.y;
    sum.z += p.z;
    ++count;
  }
  if (count == 0) return {};
  const auto n = static_cast<float>(count);
  return {sum.x / n, sum.y / n, sum.z / n};
}

}  // namespace tarkel
