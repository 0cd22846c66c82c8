/*
 * Edits which skeleton nodes move a geoset's vertices by moving each vertex between matrix groups
 * in Groups, indexed per vertex through VertexGroup. Attach and detach read a vertex's node list,
 * add or remove one node id, then point the vertex at a group with the same nodes in any order,
 * appending one when none matches. CompactGeoset runs once afterwards, only when something
 * changed. InfluencingNodes only reads groups, turning the ids bound to the given vertices into
 * bone and helper names.
 */
#include "edit/animation/vertex_binding.h"

#include <algorithm>

#include "edit/geometry/geoset_compaction.h"

namespace tarkel {

namespace {

// A vertex for which VertexNodes gives no value counts as bound to no nodes, an empty list.
TFace GroupOf(const TGeoset& geoset, int32_t vertex) {
  return VertexNodes(geoset, vertex).value_or(TFace{});
}

// The vertex takes the first group naming the same nodes, or a new one.
void Rebind(TGeoset& geoset, int32_t vertex, const TFace& wanted) {
  auto group = std::find_if(geoset.Groups.begin(), geoset.Groups.end(),
                            [&](const TFace& g) { return SameGroup(g, wanted); });
  if (group == geoset.Groups.end()) {
    geoset.Groups.push_back(wanted);
    // push_back may move the storage, so the group is taken again as the new last element.
    group = geoset.Groups.end() - 1;
  }
  // The group's position becomes the vertex's entry; a match at Groups[2] writes 2.
  geoset.VertexGroup[static_cast<std::size_t>(vertex)] =
      static_cast<int32_t>(group - geoset.Groups.begin());
}

// Vertices naming no group (all of them in an unskinned geoset) are given
// an empty one before any group is added, which would otherwise take their
// dangling index and bind them.
void GroupUnboundVertices(TGeoset& geoset) {
  // Padding with -1 makes vertices past the end of VertexGroup unbound, so the loop below gives
  // them the empty group too.
  geoset.VertexGroup.resize(geoset.Vertices.size(), -1);
  const auto groups = static_cast<int32_t>(geoset.Groups.size());
  const auto unbound = [&](int32_t group) { return group < 0 || group >= groups; };
  // When every entry already names an existing group, nothing changes and no empty group is added.
  if (std::none_of(geoset.VertexGroup.begin(), geoset.VertexGroup.end(), unbound)) return;
  auto empty = std::find_if(geoset.Groups.begin(), geoset.Groups.end(),
                            [](const TFace& g) { return g.empty(); });
  if (empty == geoset.Groups.end()) {
    geoset.Groups.emplace_back();
    empty = geoset.Groups.end() - 1;
  }
  const auto index = static_cast<int32_t>(empty - geoset.Groups.begin());
  for (int32_t& group : geoset.VertexGroup) {
    // With 3 groups, entries -1 and 5 both take the empty group's index, 3 if it was just
    // appended.
    if (unbound(group)) group = index;
  }
}

bool ValidVertex(const TGeoset& geoset, int32_t vertex) {
  return vertex >= 0 && static_cast<std::size_t>(vertex) < geoset.Vertices.size();
}

}  // namespace

bool SameGroup(const TFace& a, const TFace& b) {
  // Lists of different lengths cannot match, and this skips the sorted copies.
  if (a.size() != b.size()) return false;
  TFace sortedA = a;
  TFace sortedB = b;
  // Sorting copies ignores order but keeps duplicates counted: {4,7} matches {7,4}, but {4,4,7}
  // does not match {4,7,7}.
  std::sort(sortedA.begin(), sortedA.end());
  std::sort(sortedB.begin(), sortedB.end());
  return sortedA == sortedB;
}

bool AttachVertices(TGeoset& geoset, const std::vector<int32_t>& vertices, int32_t objectId) {
  bool changed = false;
  for (int32_t vertex : vertices) {
    if (!ValidVertex(geoset, vertex)) continue;
    TFace wanted = GroupOf(geoset, vertex);
    // A vertex already bound to objectId is skipped, so attaching twice changes nothing.
    if (std::find(wanted.begin(), wanted.end(), objectId) != wanted.end()) continue;
    wanted.push_back(objectId);
    // Runs only before the first Rebind, so no appended group can take a dangling entry; later
    // Rebinds write only valid indices.
    if (!changed) GroupUnboundVertices(geoset);
    Rebind(geoset, vertex, wanted);
    changed = true;
  }
  if (changed) CompactGeoset(geoset);
  return changed;
}

DetachOutcome DetachVertices(TGeoset& geoset, const std::vector<int32_t>& vertices,
                             int32_t objectId) {
  DetachOutcome outcome;
  for (int32_t vertex : vertices) {
    if (!ValidVertex(geoset, vertex)) continue;
    TFace wanted = GroupOf(geoset, vertex);
    const auto found = std::find(wanted.begin(), wanted.end(), objectId);
    if (found == wanted.end()) continue;
    // Removing objectId would leave this vertex bound to nothing, so it keeps its group and the
    // refusal is reported.
    if (wanted.size() == 1) {
      outcome.SomeRefused = true;
      continue;
    }
    *found = wanted.back();
    wanted.pop_back();
    Rebind(geoset, vertex, wanted);
    outcome.Changed = true;
  }
  if (outcome.Changed) CompactGeoset(geoset);
  return outcome;
}

std::vector<std::string> InfluencingNodes(const Model& model, const TGeoset& geoset,
                                          const std::vector<int32_t>& vertices) {
  std::vector<int32_t> ids;
  for (int32_t vertex : vertices) {
    for (int32_t id : GroupOf(geoset, vertex)) {
      // Ids are deduplicated here; the order of the returned names comes from the model's lists
      // instead.
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  std::vector<std::string> names;
  // Bones come before helpers, each in model order; an id found in neither list yields no name.
  for (const std::vector<TBone>* nodes : {&model.Bones, &model.Helpers}) {
    for (const TBone& node : *nodes) {
      if (std::find(ids.begin(), ids.end(), node.Node.ObjectId) != ids.end()) {
        names.push_back(node.Node.Name);
      }
    }
  }
  return names;
}

}  // namespace tarkel
