#pragma once

// The model as a tree of what it holds, section by section, with the nodes
// nested under their parents: the "Модель" panel shows it and `tarkel-cli
// edit`'s `print tree` prints it. An entry carries its identity and the parts
// of its label, never words: each front end words the sections and kinds in
// its own language.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/animation/skeleton_nodes.h"
#include "model/model.h"

namespace tarkel {

enum class ModelSection {
  Sequences,
  GlobalSequences,
  Textures,
  Materials,
  TextureAnims,
  Geosets,
  GeosetAnims,
  Nodes,
  Cameras,
};

enum class ModelEntryKind {
  Section,
  Sequence,
  GlobalSequence,
  Texture,
  Material,
  Layer,
  TextureAnim,
  Geoset,
  GeosetAnim,
  Bone,
  Helper,
  Attachment,
  Light,
  ParticleEmitter,
  ParticleEmitter2,
  RibbonEmitter,
  PopcornEmitter,
  EventObject,
  CollisionShape,
  Camera,
};

// Which thing an entry stands for: its kind and its index in the model's
// array of that kind (a section: its ModelSection; a layer: its material's
// index, and Layer its own within the material). It survives a rebuild of
// the tree as long as the thing keeps its place.
struct ModelEntryId {
  ModelEntryKind Kind = ModelEntryKind::Section;
  int32_t Index = 0;
  int32_t Layer = -1;
  bool operator==(const ModelEntryId&) const = default;
};

struct ModelEntry {
  ModelEntryId Id;
  // Sections: how many entries of their kind the model holds. Nodes: their
  // ObjectId. The rest: their number as the window counts, from 1.
  int32_t Number = 0;
  // Bytes as the model holds them: the name of a sequence, node or camera;
  // a texture's path; the bare file name of the texture a geoset, material
  // or layer shows first (empty when there is none or it is replaceable).
  std::string Name;
  // A global sequence's duration; a texture's replaceable id; the number of
  // the geoset a geoset animation animates (0 when it names none).
  int32_t Value = 0;
  std::vector<ModelEntry> Children;
};

// Levels of nested nodes, far more than any skeleton has: a damaged file's
// chain of parents goes on from the top of the section below this depth, so
// that nothing that walks the entries (or frees them) runs out of stack.
inline constexpr int32_t kMaxNodeDepth = 256;

// One entry per section, in the order of ModelSection. Nodes of every kind
// stand under the node their Parent names; a node whose parent is missing,
// itself, or part of a cycle of parents stands at the top of its section, so
// a damaged model still gives a finite tree holding every node once.
std::vector<ModelEntry> BuildModelTree(const Model& model);

// The entry of a bone or helper chosen in bone editing, and back.
ModelEntryId EntryOfNode(NodeRef node);
std::optional<NodeRef> NodeOfEntry(const ModelEntryId& id);

// What names a geoset beside its number wherever geosets are listed: the bare
// file name of its material's first texture (empty when there is none or it
// is replaceable).
std::string GeosetFileName(const Model& model, int32_t geoset);

// "Textures\\Unit.blp" → "Unit.blp".
std::string BareFileName(const std::string& path);

}  // namespace tarkel
