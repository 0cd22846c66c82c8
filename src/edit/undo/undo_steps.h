#pragma once

// The undo steps: typed values, one per edit, each holding exactly what its
// edit changed. Taking a step back swaps what it holds with the live state,
// so the same step then holds what redo needs, and back again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "edit/animation/skeleton_nodes.h"
#include "edit/model_tree/entry_properties.h"
#include "edit/selection/vertex_selection.h"
#include "model/model.h"

namespace tarkel {

// What the steps act on: the editor's model, its current geoset (1-based)
// and the selection of that geoset.
struct UndoTarget {
  Model& TheModel;
  int32_t& CurrentGeoset;
  VertexSelection& Selection;
  std::optional<NodeRef>& SelectedNode;  // the node bone editing works on
};

// The selected and hidden vertices of the current geoset.
struct SelectionStep {
  VertexSelection Selection;
};

// The positions of some vertices of one geoset (the moved ones), with the
// geoset's geometry-changed flag.
struct PositionsStep {
  int32_t GeosetIndex = 0;  // 0-based
  std::vector<int32_t> Vertices;
  std::vector<Vec3> Positions;
  bool GeometryChanged = false;
};

// Which geoset is current, with its selection.
struct GeosetSwitchStep {
  int32_t Geoset = 0;  // 1-based
  VertexSelection Selection;
};

// One whole geoset with the selection: the edits that change a geoset's
// vertex count or its triangles (delete, weld, extrude, paste, triangle).
struct GeosetStep {
  int32_t GeosetIndex = 0;  // 0-based
  TGeoset Geoset;
  VertexSelection Selection;
};

// A geoset added to or taken from the model, with everything that refers to
// geosets: the geoset animations (a few small records, held whole), every
// bone's and helper's geoset references, the textures and materials the
// command appended, which geoset is current and its selection. While the
// geoset is out of the model the step holds it, and the other way round.
struct StructureStep {
  struct NodeRefs {
    int32_t GeosetId = -1;
    int32_t GeosetAnimId = -1;
  };
  int32_t GeosetIndex = 0;               // where the geoset stands in the model
  std::optional<TGeoset> Geoset;         // held here while it is out of the model
  std::vector<TGeosetAnim> GeosetAnims;  // the other side's geoset animations
  std::vector<NodeRefs> Bones;           // empty: the command changed no node
  std::vector<NodeRefs> Helpers;
  // Textures and materials the command appended after these counts; held
  // here while they are out of the model.
  std::size_t TexturesBefore = 0;
  std::size_t MaterialsBefore = 0;
  bool TailHeld = false;
  std::vector<TTexture> Textures;
  std::vector<TMaterial> Materials;
  int32_t CurrentGeoset = 0;
  VertexSelection Selection;
};

// The sequences with every geoset's per-sequence extents, which stay in step
// with them.
struct SequencesStep {
  std::vector<TSequence> Sequences;
  std::vector<std::vector<TExtent>> GeosetAnims;  // each geoset's Anims
};

// Tracks an animation edit changed or appended, with the track references
// of the nodes it gave a new track. Tracks past TrackCount are appended ones:
// held here (as empty tracks) until the edit is done again.
struct TracksStep {
  struct NodeTracks {
    NodeRef Node;
    int32_t TranslationTrack = -1;
    int32_t RotationTrack = -1;
    int32_t ScalingTrack = -1;
  };
  std::size_t TrackCount = 0;  // the length of Controllers
  std::vector<int32_t> Indices;
  std::vector<TController> Tracks;
  std::vector<NodeTracks> Nodes;
};

// The node bone editing works on, with the vertex selection that follows it.
struct NodeSelectionStep {
  std::optional<NodeRef> Node;
  VertexSelection Selection;
};

// The matrix groups of one geoset and which group each vertex uses:
// binding vertices to nodes. The triangle lists come along only when the
// tidying after the edit changed them (a geoset that had empty lists).
struct BindingStep {
  struct Lists {
    std::vector<TFace> Faces;
    std::vector<int32_t> FaceTypes;
  };
  int32_t GeosetIndex = 0;  // 0-based
  std::vector<TFace> Groups;
  std::vector<int32_t> VertexGroup;
  std::optional<Lists> TriangleLists;
};

// The nodes of every kind with their pivots, held whole: a node created,
// deleted, renamed, re-parented or duplicated renumbers ids and parents
// across all of them. Beside them what such a command may change too: every
// geoset's matrix groups (vertices re-bound), the tracks appended after
// TrackCount (a duplicate's own copies; held here while they are out of the
// model), the tracks whose keys a deleted node took with it, and the chosen
// node of bone editing.
struct NodesStep {
  struct Binding {
    std::vector<TFace> Groups;
    std::vector<int32_t> VertexGroup;
  };
  std::vector<TBone> Bones;
  std::vector<TLight> Lights;
  std::vector<TBone> Helpers;
  std::vector<TAttachment> Attachments;
  std::vector<TParticleEmitter> ParticleEmitters;
  std::vector<TParticleEmitter2> ParticleEmitters2;
  std::vector<TPopcornEmitter> PopcornEmitters;
  std::vector<TRibbonEmitter> RibbonEmitters;
  std::vector<TEventObject> EventObjects;
  std::vector<TCollisionShape> CollisionShapes;
  std::vector<Vec3> PivotPoints;
  std::vector<Binding> Bindings;  // one per geoset; empty: no vertex was re-bound
  std::size_t TrackCount = 0;
  bool TracksHeld = false;
  std::vector<TController> Tracks;
  // Tracks changed in place, each with the keys of its other side.
  std::vector<int32_t> TrackIndices;
  std::vector<TController> TrackKeys;
  std::optional<NodeRef> SelectedNode;
};

// A node's or camera's property given a track or made static: the field's
// member as it was (its track reference, or its value with its static
// flag), the track the edit appended after TrackCount (held here while it
// is out of the model) and the keys of a track the edit left unused.
struct PropertyTrackStep {
  ModelEntryId Entry;
  PropertyField Field = PropertyField::Translation;
  int32_t Whole = -1;  // a track reference, or a whole number held with a flag
  Vec3 Real;           // a number (x) or a vector held with a flag
  bool Static = true;
  std::size_t TrackCount = 0;
  bool TracksHeld = false;
  std::vector<TController> Tracks;
  std::vector<int32_t> TrackIndices;
  std::vector<TController> TrackKeys;
};

// One camera, whole: a field of it set.
struct CameraStep {
  int32_t CameraIndex = 0;  // 0-based
  TCamera Camera;
};

// The texture coordinates of one geoset, whole: a session of the
// texture-map editor, which may have given the geoset its first ones.
struct TexCoordsStep {
  int32_t GeosetIndex = 0;  // 0-based
  std::vector<Vec2> TVertices;
};

// The path of one texture.
struct TexturePathStep {
  int32_t TextureIndex = 0;  // 0-based
  std::string Image;
};

// The textures and materials with every reference to them by index (each
// geoset's and ribbon emitter's material, each particle emitter 2's
// texture): unused ones removed and the rest renumbered. The texture-id
// tracks whose keys were renumbered come along, each with the keys of its
// other side.
struct MaterialsStep {
  std::vector<TTexture> Textures;
  std::vector<TMaterial> Materials;
  std::vector<int32_t> GeosetMaterials;
  std::vector<int32_t> RibbonMaterials;
  std::vector<int32_t> EmitterTextures;
  std::vector<int32_t> TrackIndices;
  std::vector<TController> Tracks;
};

using UndoStep =
    std::variant<SelectionStep, PositionsStep, GeosetSwitchStep, GeosetStep, StructureStep,
                 SequencesStep, TracksStep, NodeSelectionStep, BindingStep, TexCoordsStep,
                 TexturePathStep, NodesStep, PropertyTrackStep, CameraStep, MaterialsStep>;

// The tracks `indices` (and the one a new track would take) and the track
// references of `nodes` before an animation edit.
TracksStep TracksBefore(const Model& model, std::vector<int32_t> indices,
                        const std::vector<NodeRef>& nodes);

// What the edit after TracksBefore changed; nothing when it changed nothing.
std::optional<TracksStep> TracksChanged(TracksStep before, const Model& model);

// The nodes before a node command; with `bindings` every geoset's matrix
// groups too.
NodesStep NodesBefore(const Model& model, bool bindings);

// The structure of the model before a command that adds or removes a
// geoset: geoset animations, node references, texture and material counts,
// the current geoset and the selection. The command then says what it did.
StructureStep StructureBefore(const Model& model, int32_t currentGeoset,
                              const VertexSelection& selection);

// The step of a command that appended geoset `index` (and perhaps textures,
// materials and a geoset animation) after `before` was taken.
StructureStep AddedGeoset(StructureStep before, int32_t index);

// The step of a command that took geoset `index` out of the model; `removed`
// is the geoset as it was before the command touched it.
StructureStep RemovedGeoset(StructureStep before, int32_t index, TGeoset removed);

// The textures, materials and their references before an edit that removes
// some; the tracks are left for the edit to add, those it changed.
MaterialsStep MaterialsBefore(const Model& model);

// Exchanges the step's contents with the live state: undo, then redo.
void SwapWithLive(UndoStep& step, UndoTarget target);

// The same for a tracks step, which touches the model alone.
void SwapTracks(TracksStep& step, Model& model);

// Whether the step changes what a saved file holds (a selection does not).
bool ChangesModelData(const UndoStep& step);

// About how many bytes the step keeps alive, for the undo memory budget.
std::size_t StepBytes(const UndoStep& step);

}  // namespace tarkel
