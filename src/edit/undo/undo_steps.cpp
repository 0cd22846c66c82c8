/*
 * Applies the main window's undo steps to the live model and measures their size. Each step kind
 * holds one side of an edit. SwapWithLive exchanges that side with the model and the editor state
 * (selection, current geoset, selected node), so the same call undoes and redoes, and the step
 * afterwards holds the side it just replaced. The …Before builders capture state before a command
 * runs. TracksChanged, AddedGeoset and RemovedGeoset then shape that capture into the finished
 * step. StepBytes estimates each step's memory from container capacities, for the history's byte
 * budget.
 */
#include "edit/undo/undo_steps.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "edit/animation/property_tracks.h"

namespace tarkel {

namespace {

// Merges the lambdas into one visitor with a call operator per step kind, for std::visit.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

// Capacity is counted rather than size, so the estimate follows the memory the vectors actually
// reserve.
std::size_t SelectionBytes(const VertexSelection& selection) {
  return (selection.SelectedVertices.capacity() + selection.HiddenVertices.capacity()) *
         sizeof(int32_t);
}

void SwapPositions(PositionsStep& step, Model& model) {
  // An out-of-range index leaves both the positions and the GeometryChanged flag untouched.
  if (step.GeosetIndex < 0 || static_cast<std::size_t>(step.GeosetIndex) >= model.Geosets.size()) {
    return;  // steps are taken back in order, so their geoset exists
  }
  TGeoset& geoset = model.Geosets[static_cast<std::size_t>(step.GeosetIndex)];
  // Each stored position swaps with the live vertex it names. A vertex index past the geoset's end
  // is skipped, so that slot keeps its stored value.
  for (std::size_t i = 0; i < step.Vertices.size(); ++i) {
    const auto v = static_cast<std::size_t>(step.Vertices[i]);
    if (v < geoset.Vertices.size()) std::swap(geoset.Vertices[v], step.Positions[i]);
  }
  // The GeometryChanged flag swaps along with the positions, so taking the step back also restores
  // the flag's earlier value.
  std::swap(geoset.Derived.GeometryChanged, step.GeometryChanged);
}

void SwapNodeRefs(std::vector<StructureStep::NodeRefs>& refs, std::vector<TBone>& nodes) {
  if (refs.size() != nodes.size()) return;  // the command changed no node
  // Refs pair with nodes by position, which is why the counts must match. Only the two geoset
  // links swap; the rest of each node stays live.
  for (std::size_t i = 0; i < refs.size(); ++i) {
    std::swap(refs[i].GeosetId, nodes[i].GeosetId);
    std::swap(refs[i].GeosetAnimId, nodes[i].GeosetAnimId);
  }
}

// Moves the records from `count` on out of `records` into `held`, or back.
template <class Record>
void SwapTail(std::vector<Record>& records, std::size_t count, std::vector<Record>& held,
              bool putBack) {
  // Putting back appends everything held and empties held. Taking out moves records from index
  // count onward into held and shrinks records to count. Example: with 5 textures and count 3,
  // textures 3 and 4 go into held, and putting back restores all 5.
  if (putBack) {
    records.insert(records.end(), std::make_move_iterator(held.begin()),
                   std::make_move_iterator(held.end()));
    held.clear();
  } else if (count <= records.size()) {
    held.assign(std::make_move_iterator(records.begin() + static_cast<std::ptrdiff_t>(count)),
                std::make_move_iterator(records.end()));
    records.resize(count);
  }
}

void SwapStructure(StructureStep& step, UndoTarget target) {
  Model& model = target.TheModel;
  // The step holds either a removed geoset, which is inserted back at GeosetIndex, or nothing, in
  // which case the geoset at GeosetIndex is taken into the step. Each call flips which of the two
  // it holds.
  const auto at = static_cast<std::size_t>(step.GeosetIndex);
  if (step.Geoset) {
    // An index equal to the geoset count inserts at the end.
    if (at <= model.Geosets.size()) {
      model.Geosets.insert(model.Geosets.begin() + static_cast<std::ptrdiff_t>(at),
                           std::move(*step.Geoset));
    }
    step.Geoset.reset();
  } else if (at < model.Geosets.size()) {
    step.Geoset = std::move(model.Geosets[at]);
    model.Geosets.erase(model.Geosets.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // The geoset-anim list and each node's geoset links swap whole, so the references saved before
  // the command come back with the geoset.
  std::swap(step.GeosetAnims, model.GeosetAnims);
  SwapNodeRefs(step.Bones, model.Bones);
  SwapNodeRefs(step.Helpers, model.Helpers);
  SwapTail(model.Textures, step.TexturesBefore, step.Textures, step.TailHeld);
  SwapTail(model.Materials, step.MaterialsBefore, step.Materials, step.TailHeld);
  step.TailHeld = !step.TailHeld;
  // Editor state swaps too, so undo returns the geoset and selection that were current before the
  // command.
  std::swap(step.CurrentGeoset, target.CurrentGeoset);
  std::swap(step.Selection, target.Selection);
}

// The tracks a step appended (in or out of the model) and those it changed
// in place, for the steps that hold both (NodesStep, PropertyTrackStep).
template <class Step>
void SwapHeldTracks(Step& step, Model& model) {
  // Tracks appended past TrackCount move out of Controllers or back in. TracksHeld then flips, so
  // alternate calls take them out and put them back.
  SwapTail(model.Controllers, step.TrackCount, step.Tracks, step.TracksHeld);
  step.TracksHeld = !step.TracksHeld;
  // Tracks changed in place swap one by one at their stored indices; an index past the live count
  // is skipped.
  for (std::size_t i = 0; i < step.TrackIndices.size(); ++i) {
    const auto at = static_cast<std::size_t>(step.TrackIndices[i]);
    if (at < model.Controllers.size()) std::swap(model.Controllers[at], step.TrackKeys[i]);
  }
}

// Counts the index list plus each held track's own size and key bytes, for both appended and
// changed tracks.
template <class Step>
std::size_t HeldTracksBytes(const Step& s) {
  std::size_t bytes = s.TrackIndices.capacity() * sizeof(int32_t);
  for (const TController& track : s.Tracks) bytes += sizeof(TController) + track.KeyBytes();
  for (const TController& track : s.TrackKeys) bytes += sizeof(TController) + track.KeyBytes();
  return bytes;
}

// Every node list swaps whole, so one step restores all node kinds whichever of them the command
// touched.
void SwapNodes(NodesStep& step, UndoTarget target) {
  Model& model = target.TheModel;
  std::swap(step.Bones, model.Bones);
  std::swap(step.Lights, model.Lights);
  std::swap(step.Helpers, model.Helpers);
  std::swap(step.Attachments, model.Attachments);
  std::swap(step.ParticleEmitters, model.ParticleEmitters);
  std::swap(step.ParticleEmitters2, model.ParticleEmitters2);
  std::swap(step.PopcornEmitters, model.PopcornEmitters);
  std::swap(step.RibbonEmitters, model.RibbonEmitters);
  std::swap(step.EventObjects, model.EventObjects);
  std::swap(step.CollisionShapes, model.CollisionShapes);
  std::swap(step.PivotPoints, model.PivotPoints);
  // Bindings exist only when NodesBefore was asked for them. Each geoset's groups and vertex-group
  // list then swap, up to the shorter of the two lists.
  for (std::size_t g = 0; g < step.Bindings.size() && g < model.Geosets.size(); ++g) {
    std::swap(step.Bindings[g].Groups, model.Geosets[g].Groups);
    std::swap(step.Bindings[g].VertexGroup, model.Geosets[g].VertexGroup);
  }
  SwapHeldTracks(step, model);
  // The selected node swaps too, so undo reselects the node that was selected before.
  std::swap(step.SelectedNode, target.SelectedNode);
}

// Sums capacity times element size for each node list; Helpers hold TBone records, so they are
// counted at TBone's size.
std::size_t NodesBytes(const NodesStep& s) {
  std::size_t bytes = s.Bones.capacity() * sizeof(TBone) + s.Lights.capacity() * sizeof(TLight) +
                      s.Helpers.capacity() * sizeof(TBone) +
                      s.Attachments.capacity() * sizeof(TAttachment) +
                      s.ParticleEmitters.capacity() * sizeof(TParticleEmitter) +
                      s.ParticleEmitters2.capacity() * sizeof(TParticleEmitter2) +
                      s.PopcornEmitters.capacity() * sizeof(TPopcornEmitter) +
                      s.RibbonEmitters.capacity() * sizeof(TRibbonEmitter) +
                      s.EventObjects.capacity() * sizeof(TEventObject) +
                      s.CollisionShapes.capacity() * sizeof(TCollisionShape) +
                      s.PivotPoints.capacity() * sizeof(Vec3);
  // Each group is its own vector with its own buffer, so the groups are summed one by one.
  for (const NodesStep::Binding& binding : s.Bindings) {
    bytes += binding.VertexGroup.capacity() * sizeof(int32_t);
    for (const TFace& group : binding.Groups) bytes += group.capacity() * sizeof(int32_t);
  }
  return bytes + HeldTracksBytes(s);
}

// Keeps only each node's geoset and geoset-anim ids, in node order, so SwapNodeRefs can pair them
// back by position.
std::vector<StructureStep::NodeRefs> NodeRefsOf(const std::vector<TBone>& nodes) {
  std::vector<StructureStep::NodeRefs> refs;
  refs.reserve(nodes.size());
  for (const TBone& node : nodes) refs.push_back({node.GeosetId, node.GeosetAnimId});
  return refs;
}

// Counts the geoset record once plus each vertex, normal, UV and vertex-group buffer. The extra UV
// sets, face lists and groups are summed list by list.
std::size_t GeosetBytes(const TGeoset& geoset) {
  std::size_t bytes = sizeof(TGeoset) + geoset.Vertices.capacity() * sizeof(Vec3) +
                      geoset.Normals.capacity() * sizeof(Vec3) +
                      geoset.TVertices.capacity() * sizeof(Vec2) +
                      geoset.VertexGroup.capacity() * sizeof(int32_t);
  for (const auto& set : geoset.ExtraTVertices) bytes += set.capacity() * sizeof(Vec2);
  for (const TFace& list : geoset.Faces) bytes += list.capacity() * sizeof(int32_t);
  for (const TFace& group : geoset.Groups) bytes += group.capacity() * sizeof(int32_t);
  return bytes;
}

// Counts the index and node lists by capacity, and each held track by its record size plus its key
// bytes.
std::size_t TracksBytes(const TracksStep& step) {
  std::size_t bytes = step.Indices.capacity() * sizeof(int32_t) +
                      step.Nodes.capacity() * sizeof(TracksStep::NodeTracks);
  for (const TController& track : step.Tracks) {
    bytes += sizeof(TController) + track.KeyBytes();
  }
  return bytes;
}

}  // namespace

// Copies the tracks at the given indices, plus the three track ids of each given node, before a
// command changes them.
TracksStep TracksBefore(const Model& model, std::vector<int32_t> indices,
                        const std::vector<NodeRef>& nodes) {
  TracksStep step;
  step.TrackCount = model.Controllers.size();
  // The current track count is added as an index so that a track the command appends at the end is
  // captured too, as an empty TController. Example: 7 tracks and indices {2, 2, −1} sort and
  // deduplicate to {−1, 2, 7}; −1 is skipped, so tracks 2 and 7 are held.
  indices.push_back(static_cast<int32_t>(model.Controllers.size()));
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  for (int32_t index : indices) {
    if (index < 0) continue;
    step.Indices.push_back(index);
    const auto at = static_cast<std::size_t>(index);
    step.Tracks.push_back(at < model.Controllers.size() ? model.Controllers[at] : TController{});
  }
  // Nodes that NodeOf cannot find are left out.
  for (NodeRef ref : nodes) {
    if (const TBone* node = NodeOf(model, ref)) {
      step.Nodes.push_back(
          {ref, node->Node.TranslationTrack, node->Node.RotationTrack, node->Node.ScalingTrack});
    }
  }
  return step;
}

// Trims a capture from TracksBefore down to the tracks and nodes the command really changed.
std::optional<TracksStep> TracksChanged(TracksStep before, const Model& model) {
  TracksStep step;
  step.TrackCount = before.TrackCount;
  for (std::size_t i = 0; i < before.Indices.size(); ++i) {
    const auto at = static_cast<std::size_t>(before.Indices[i]);
    // An index at or past the old count was an append slot and is kept only if the model now has a
    // track there. Any other index is kept when its track differs from the copy or is now past the
    // end. Example: TrackCount 7 and index 7 with 8 live tracks is kept.
    const bool appended = at >= before.TrackCount;
    if (appended ? at >= model.Controllers.size()
                 : at < model.Controllers.size() && model.Controllers[at] == before.Tracks[i]) {
      continue;
    }
    step.Indices.push_back(before.Indices[i]);
    step.Tracks.push_back(std::move(before.Tracks[i]));
  }
  for (const TracksStep::NodeTracks& held : before.Nodes) {
    const TBone* node = NodeOf(model, held.Node);
    if (node != nullptr && (node->Node.TranslationTrack != held.TranslationTrack ||
                            node->Node.RotationTrack != held.RotationTrack ||
                            node->Node.ScalingTrack != held.ScalingTrack)) {
      // A node is kept when any of its three track ids differs from the copy; a node no longer
      // found is dropped.
      step.Nodes.push_back(held);
    }
  }
  // When nothing changed, there is no step, so no empty entry reaches the history.
  if (step.Indices.empty() && step.Nodes.empty()) return std::nullopt;
  return step;
}

// Copies every node list, and copies each geoset's groups and vertex group only when bindings is
// set. TrackCount marks where any tracks the command appends will start.
NodesStep NodesBefore(const Model& model, bool bindings) {
  NodesStep step;
  step.Bones = model.Bones;
  step.Lights = model.Lights;
  step.Helpers = model.Helpers;
  step.Attachments = model.Attachments;
  step.ParticleEmitters = model.ParticleEmitters;
  step.ParticleEmitters2 = model.ParticleEmitters2;
  step.PopcornEmitters = model.PopcornEmitters;
  step.RibbonEmitters = model.RibbonEmitters;
  step.EventObjects = model.EventObjects;
  step.CollisionShapes = model.CollisionShapes;
  step.PivotPoints = model.PivotPoints;
  if (bindings) {
    for (const TGeoset& geoset : model.Geosets) {
      step.Bindings.push_back({geoset.Groups, geoset.VertexGroup});
    }
  }
  step.TrackCount = model.Controllers.size();
  return step;
}

// Records only the texture and material counts rather than copies; only records appended past
// these counts later move into the step.
StructureStep StructureBefore(const Model& model, int32_t currentGeoset,
                              const VertexSelection& selection) {
  StructureStep step;
  step.GeosetAnims = model.GeosetAnims;
  step.Bones = NodeRefsOf(model.Bones);
  step.Helpers = NodeRefsOf(model.Helpers);
  step.TexturesBefore = model.Textures.size();
  step.MaterialsBefore = model.Materials.size();
  step.CurrentGeoset = currentGeoset;
  step.Selection = selection;
  return step;
}

// With no geoset held, the first swap takes the geoset at index out of the model. TailHeld false
// makes that same swap move the appended textures and materials out as well.
StructureStep AddedGeoset(StructureStep before, int32_t index) {
  before.GeosetIndex = index;
  before.Geoset.reset();
  before.TailHeld = false;
  return before;
}

// Holding the removed geoset, the first swap inserts it back at index.
StructureStep RemovedGeoset(StructureStep before, int32_t index, TGeoset removed) {
  before.GeosetIndex = index;
  before.Geoset = std::move(removed);
  // Nothing was appended: the tail is empty whichever way it is swapped.
  before.TailHeld = false;
  return before;
}

void SwapTracks(TracksStep& step, Model& model) {
  std::vector<TController>& tracks = model.Controllers;
  // Controllers grows to fit the live count, the step's count and every stored index before any
  // swap. Example: undoing an append from 7 to 8 tracks keeps 8, swaps the empty copy into slot 7,
  // cuts back to 7 and stores 8. Redo grows to 8 again, swaps the track back and stores 7.
  std::size_t needed = std::max(tracks.size(), step.TrackCount);
  for (int32_t index : step.Indices) needed = std::max(needed, static_cast<std::size_t>(index) + 1);
  const std::size_t liveCount = tracks.size();
  tracks.resize(needed);
  for (std::size_t i = 0; i < step.Indices.size(); ++i) {
    std::swap(tracks[static_cast<std::size_t>(step.Indices[i])], step.Tracks[i]);
  }
  tracks.resize(step.TrackCount);
  // The live count before this call becomes the step's count, so the next call cuts back to it.
  step.TrackCount = liveCount;
  // Node track ids swap by node lookup; nodes that are no longer found are skipped.
  for (TracksStep::NodeTracks& held : step.Nodes) {
    TBone* node = NodeOf(model, held.Node);
    if (node == nullptr) continue;
    std::swap(held.TranslationTrack, node->Node.TranslationTrack);
    std::swap(held.RotationTrack, node->Node.RotationTrack);
    std::swap(held.ScalingTrack, node->Node.ScalingTrack);
  }
}

// Copies the texture and material lists, plus the id each geoset, ribbon emitter and
// ParticleEmitters2 entry uses, in list order. TrackIndices are not filled here, so no tracks are
// held.
MaterialsStep MaterialsBefore(const Model& model) {
  MaterialsStep step;
  step.Textures = model.Textures;
  step.Materials = model.Materials;
  for (const TGeoset& geoset : model.Geosets) step.GeosetMaterials.push_back(geoset.MaterialID);
  for (const TRibbonEmitter& ribbon : model.RibbonEmitters) {
    step.RibbonMaterials.push_back(ribbon.MaterialID);
  }
  for (const TParticleEmitter2& emitter : model.ParticleEmitters2) {
    step.EmitterTextures.push_back(emitter.TextureID);
  }
  return step;
}

namespace {

// Swaps one int member of each record through the member pointer, pairing by position and stopping
// at the shorter list.
template <class Record>
void SwapIds(std::vector<int32_t>& held, std::vector<Record>& records, int32_t Record::*id) {
  for (std::size_t i = 0; i < held.size() && i < records.size(); ++i) {
    std::swap(held[i], records[i].*id);
  }
}

// The texture and material lists swap whole, the ids swap record by record, and held tracks swap
// at their indices when those indices still exist.
void SwapMaterials(MaterialsStep& step, Model& model) {
  std::swap(step.Textures, model.Textures);
  std::swap(step.Materials, model.Materials);
  SwapIds(step.GeosetMaterials, model.Geosets, &TGeoset::MaterialID);
  SwapIds(step.RibbonMaterials, model.RibbonEmitters, &TRibbonEmitter::MaterialID);
  SwapIds(step.EmitterTextures, model.ParticleEmitters2, &TParticleEmitter2::TextureID);
  for (std::size_t i = 0; i < step.TrackIndices.size(); ++i) {
    const auto at = static_cast<std::size_t>(step.TrackIndices[i]);
    if (at < model.Controllers.size()) std::swap(step.Tracks[i], model.Controllers[at]);
  }
}

}  // namespace

// Each branch exchanges state rather than copying it, so the step afterwards holds what the model
// held before the call.
void SwapWithLive(UndoStep& step, UndoTarget target) {
  std::visit(Overloaded{
                 [&](SelectionStep& s) { std::swap(s.Selection, target.Selection); },
                 [&](PositionsStep& s) { SwapPositions(s, target.TheModel); },
                 [&](GeosetSwitchStep& s) {
                   std::swap(s.Geoset, target.CurrentGeoset);
                   std::swap(s.Selection, target.Selection);
                 },
                 [&](GeosetStep& s) {
                   auto& geosets = target.TheModel.Geosets;
                   const auto at = static_cast<std::size_t>(s.GeosetIndex);
                   if (at < geosets.size()) std::swap(geosets[at], s.Geoset);
                   std::swap(s.Selection, target.Selection);
                 },
                 [&](StructureStep& s) { SwapStructure(s, target); },
                 [&](SequencesStep& s) {
                   Model& model = target.TheModel;
                   std::swap(s.Sequences, model.Sequences);
                   // Per-geoset anims swap up to the shorter of the step's list and the model's
                   // geosets.
                   for (std::size_t g = 0; g < s.GeosetAnims.size() && g < model.Geosets.size();
                        ++g) {
                     std::swap(s.GeosetAnims[g], model.Geosets[g].Anims);
                   }
                 },
                 [&](TracksStep& s) { SwapTracks(s, target.TheModel); },
                 [&](NodeSelectionStep& s) {
                   std::swap(s.Node, target.SelectedNode);
                   std::swap(s.Selection, target.Selection);
                 },
                 [&](BindingStep& s) {
                   auto& geosets = target.TheModel.Geosets;
                   const auto at = static_cast<std::size_t>(s.GeosetIndex);
                   // An out-of-range geoset leaves the whole step untouched, triangle lists
                   // included.
                   if (at >= geosets.size()) return;
                   TGeoset& geoset = geosets[at];
                   std::swap(s.Groups, geoset.Groups);
                   std::swap(s.VertexGroup, geoset.VertexGroup);
                   // Faces and face types swap only when the step captured them.
                   if (s.TriangleLists) {
                     std::swap(s.TriangleLists->Faces, geoset.Faces);
                     std::swap(s.TriangleLists->FaceTypes, geoset.FaceTypes);
                   }
                 },
                 [&](TexCoordsStep& s) {
                   auto& geosets = target.TheModel.Geosets;
                   const auto at = static_cast<std::size_t>(s.GeosetIndex);
                   if (at < geosets.size()) std::swap(geosets[at].TVertices, s.TVertices);
                 },
                 [&](TexturePathStep& s) {
                   auto& textures = target.TheModel.Textures;
                   const auto at = static_cast<std::size_t>(s.TextureIndex);
                   if (at < textures.size()) std::swap(textures[at].Image, s.Image);
                 },
                 [&](NodesStep& s) { SwapNodes(s, target); },
                 [&](PropertyTrackStep& s) {
                   // The property member swaps first, then the appended and changed tracks, in the
                   // same way NodesStep handles its tracks.
                   SwapPropertyMember(s, target.TheModel);
                   SwapHeldTracks(s, target.TheModel);
                 },
                 [&](CameraStep& s) {
                   auto& cameras = target.TheModel.Cameras;
                   const auto at = static_cast<std::size_t>(s.CameraIndex);
                   if (at < cameras.size()) std::swap(cameras[at], s.Camera);
                 },
                 [&](MaterialsStep& s) { SwapMaterials(s, target.TheModel); },
             },
             step);
}

// Only the three selection-only kinds leave the data version alone. Every other kind, a camera or
// texture-path edit included, counts as a change to the data.
bool ChangesModelData(const UndoStep& step) {
  return !std::holds_alternative<SelectionStep>(step) &&
         !std::holds_alternative<GeosetSwitchStep>(step) &&
         !std::holds_alternative<NodeSelectionStep>(step);
}

// The variant's own size is added to each kind's estimate of its heap memory.
std::size_t StepBytes(const UndoStep& step) {
  return sizeof(UndoStep) +
         std::visit(
             Overloaded{
                 [](const SelectionStep& s) { return SelectionBytes(s.Selection); },
                 [](const PositionsStep& s) {
                   return s.Vertices.capacity() * sizeof(int32_t) +
                          s.Positions.capacity() * sizeof(Vec3);
                 },
                 [](const GeosetSwitchStep& s) { return SelectionBytes(s.Selection); },
                 [](const GeosetStep& s) {
                   return GeosetBytes(s.Geoset) + SelectionBytes(s.Selection);
                 },
                 [](const StructureStep& s) {
                   // A step that holds no geoset adds nothing for it.
                   std::size_t bytes = s.Geoset ? GeosetBytes(*s.Geoset) : 0;
                   bytes += s.GeosetAnims.capacity() * sizeof(TGeosetAnim) +
                            (s.Bones.capacity() + s.Helpers.capacity()) *
                                sizeof(StructureStep::NodeRefs) +
                            s.Textures.capacity() * sizeof(TTexture) +
                            s.Materials.capacity() * sizeof(TMaterial);
                   return bytes + SelectionBytes(s.Selection);
                 },
                 [](const SequencesStep& s) {
                   std::size_t bytes = s.Sequences.capacity() * sizeof(TSequence);
                   for (const auto& anims : s.GeosetAnims) {
                     bytes += anims.capacity() * sizeof(TExtent);
                   }
                   return bytes;
                 },
                 [](const TracksStep& s) { return TracksBytes(s); },
                 [](const NodeSelectionStep& s) { return SelectionBytes(s.Selection); },
                 [](const BindingStep& s) {
                   std::size_t bytes = s.VertexGroup.capacity() * sizeof(int32_t);
                   for (const TFace& group : s.Groups) bytes += group.capacity() * sizeof(int32_t);
                   if (s.TriangleLists) {
                     for (const TFace& list : s.TriangleLists->Faces) {
                       bytes += list.capacity() * sizeof(int32_t);
                     }
                   }
                   return bytes;
                 },
                 [](const TexCoordsStep& s) { return s.TVertices.capacity() * sizeof(Vec2); },
                 [](const TexturePathStep& s) { return s.Image.capacity(); },
                 [](const NodesStep& s) { return NodesBytes(s); },
                 [](const PropertyTrackStep& s) { return HeldTracksBytes(s); },
                 [](const CameraStep& s) { return s.Camera.Name.capacity(); },
                 [](const MaterialsStep& s) {
                   std::size_t bytes = s.Textures.capacity() * sizeof(TTexture) +
                                       s.Materials.capacity() * sizeof(TMaterial);
                   // Held tracks add only their key bytes here.
                   for (const TController& track : s.Tracks) bytes += track.KeyBytes();
                   return bytes;
                 },
             },
             step);
}

}  // namespace tarkel
