#pragma once

// The one open model: arrays of records plus a few scalars. A count is always
// the size of its vector. Copying a Model copies everything (undo relies on it).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/read_outcome.h"
#include "model/records.h"

namespace tarkel {

// One chunk of an MDX file. Known chunks carry only their tag (their records
// live in the arrays); a chunk this program does not know keeps its content.
struct TMdxChunk {
  uint32_t Tag = 0;     // four letters, the first in the low byte
  std::string Content;  // unknown chunks: the bytes after the size field
  bool operator==(const TMdxChunk&) const = default;
};

// How an MDX file was laid out, where that departs from what the writer does
// with the arrays alone (see TMdxExtras); empty for models from other sources.
struct TMdxLayout {
  std::vector<TMdxChunk> Chunks;  // every chunk in file order; empty = the usual order
  std::string NameTail;  // header: bytes after the name's terminating zero, trailing zeros dropped
  bool operator==(const TMdxLayout&) const = default;
};

// The file format versions this program reads and writes: the classic one
// and the Reforged ones.
inline constexpr int32_t kClassicVersion = 800;
inline constexpr int32_t kKnownVersions[] = {800, 900, 1000, 1100, 1200};
bool IsKnownVersion(int32_t version);

struct Model {
  int32_t FormatVersion = kClassicVersion;
  std::string ModelName;
  int32_t BlendTime = 0;
  TExtent ModelExtent;

  std::vector<TTexture> Textures;
  std::vector<TMaterial> Materials;
  std::vector<TTextureAnim> TextureAnims;
  std::vector<TGeoset> Geosets;
  std::vector<TGeosetAnim> GeosetAnims;
  std::vector<TSequence> Sequences;
  std::vector<int32_t> GlobalSequences;  // durations in frames, never 0
  std::vector<TBone> Bones;
  std::vector<TBone> Helpers;
  std::vector<TLight> Lights;
  std::vector<TAttachment> Attachments;
  std::vector<Vec3> PivotPoints;  // indexed by ObjectId
  std::vector<TParticleEmitter> ParticleEmitters;
  std::vector<TParticleEmitter2> ParticleEmitters2;
  std::vector<TPopcornEmitter> PopcornEmitters;
  std::vector<TRibbonEmitter> RibbonEmitters;
  std::vector<TEventObject> EventObjects;
  std::vector<TCamera> Cameras;
  std::vector<TCollisionShape> CollisionShapes;
  std::vector<TFaceEffect> FaceEffects;
  // The skeleton's bind pose: one 4x3 matrix (12 floats as stored) per entry.
  std::vector<std::array<float, 12>> BindPose;
  std::vector<TController> Controllers;  // every track of the model
  TMdxLayout MdxLayout;

  bool operator==(const Model&) const = default;
};

// A model as a reader returns it, with what the user should be told.
struct LoadedModel {
  Model Value;
  std::vector<ReadNotice> Notices;
};

// The bone or helper carrying `objectId`. Bones hold the ids 0..n-1 in array
// order and helpers a contiguous range above them, so the lookup is by index:
// ids from the first helper's id upwards are helpers, lower ids are bones.
// Returns nullptr for an id that names neither (negative, past the arrays).
const TBone* FindNode(const Model& model, int32_t objectId);
TBone* FindNode(Model& model, int32_t objectId);

// The pivot point of a node of any kind; (0, 0, 0) when its ObjectId names
// none, as a damaged file may.
Vec3 NodePivot(const Model& model, const TNode& node);

// The nodes (matrix group) that move vertex `vertex` of a geoset; nothing
// when the geoset is unskinned or the vertex names no group.
std::optional<TFace> VertexNodes(const TGeoset& geoset, int32_t vertex);

// What the node bytes of a geoset's skin weights index: the nodes of its
// matrix groups in the order the file lists them (MDX's MATS entries).
// Readers differ here (these entries, or the model's bones directly); the
// majority takes these entries, and for a geoset without matrix groups, as
// some tools write, only the bones are left: their object ids in order.
std::vector<int32_t> SkinWeightNodes(const Model& model, const TGeoset& geoset);

// Whether the material uses the Reforged HD shader, whose layers are the
// diffuse, normal, ORM, emissive, team colour and reflection textures of one
// surface (versions 900 and 1000 name the shader on the material, later
// versions give each layer a shader kind).
bool IsHdMaterial(const Model& model, const TMaterial& material);

// The layers the views compose: of an HD material only the first, which
// shows its diffuse texture; of any other material every layer.
std::size_t ShownLayerCount(const Model& model, const TMaterial& material);

// The texture a layer shows while its texture id is not animated: the
// diffuse (slot 0) texture of a layer with a texture list, else its id.
int32_t ShownTextureId(const TLayer& layer);

// Appends a geoset animation that shows geoset `geosetIndex` fully and in
// its own colour, as a geoset added to a model that animates every geoset
// needs.
void AppendShownGeosetAnim(Model& model, int32_t geosetIndex);

}  // namespace tarkel
