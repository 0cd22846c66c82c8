#pragma once

// The records of a Warcraft III model. Field names are the ones every part of
// the editor uses; cross references are 0-based indices with -1 for none, and
// a "track" field is an index into Model::Controllers.
//
// Value-or-track properties of lights and emitters pair a float with a
// `...Static` flag: when the flag is false the float holds the index of the
// property's track (readers store it as a float, writers round it back).
//
// State that is not part of any file (poses, editing flags) lives in a
// `Derived` member of each record. It never takes part in comparisons, so two
// models compare equal exactly when they would be saved the same way. GL
// objects and decoded pixels are no part of a record: the views keep them, so
// a copy of the model for undo or the clipboard holds none.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/controller.h"
#include "model/geometry_types.h"

namespace tarkel {

enum LayerFilterMode : int32_t {
  kFilterNone = 1,
  kFilterTransparent = 2,
  kFilterBlend = 3,
  kFilterAdditive = 4,
  kFilterModulate = 5,
  kFilterModulate2x = 6,
  kFilterAddAlpha = 7,
};

enum LightKind : int32_t {
  kLightNotGiven = 0,
  kLightOmnidirectional = 1,
  kLightDirectional = 2,
  kLightAmbient = 3,
};

enum CollisionShapeKind : int32_t {
  kShapeSphere = 0,
  kShapeBox = 1,
  kShapePlane = 2,
  kShapeCylinder = 3,
};

// Base for derived state: excluded from record equality.
struct DerivedState {
  bool operator==(const DerivedState&) const { return true; }
};

// What an MDX file says about a record beyond its fields, so that an unedited
// model is saved byte for byte as it was read. The MDX reader fills it only
// where the file departs from what the fields alone would produce; records
// from any other source, and usual MDX records, leave it empty.
struct TMdxStaticValue {
  uint32_t Tag = 0;                // the track tag of the animated property
  std::array<uint32_t, 3> Bits{};  // the static value stored beside the track, in file order
  bool operator==(const TMdxStaticValue&) const = default;
};

struct TMdxExtras {
  uint32_t FlagBits = 0;  // XOR of the flags word read and the one the fields give
  // The record's tracks stand in the file in the order of their controller
  // indices (which readers number in file order) rather than the usual one.
  bool TracksInIndexOrder = false;
  std::vector<TMdxStaticValue> StaticValues;  // only those that differ from the usual default
  std::string Tail;  // bytes the record held after its tracks, written back after them
  bool operator==(const TMdxExtras&) const = default;
};

struct TTexture {
  std::string Image;  // path as written in the model
  int32_t ReplaceableId = 0;
  bool WrapWidth = false;
  bool WrapHeight = false;
  bool operator==(const TTexture&) const = default;
};

// One texture of a version-1100 layer. The slot is kept as stored: readers
// disagree on whether the game takes it from here or from the entry's place.
struct TLayerTexture {
  int32_t TextureID = -1;
  int32_t Slot = 0;
  int32_t TextureTrack = -1;  // its own texture-ID track, -1 = none
  bool operator==(const TLayerTexture&) const = default;
};

struct TLayer {
  int32_t FilterMode = 0;  // LayerFilterMode; 0 = unrecognised
  bool Unshaded = false;
  bool TwoSided = false;
  bool Unfogged = false;
  bool SphereEnvMap = false;
  bool NoDepthTest = false;
  bool NoDepthSet = false;
  int32_t TextureID = -1;
  bool TextureStatic = true;
  float Alpha = 1;  // 1 = opaque, also what a layer that gives none holds
  bool AlphaStatic = true;
  int32_t AlphaTrack = -1;
  int32_t TextureTrack = -1;
  int32_t TVertexAnimId = -1;
  int32_t CoordId = 0;
  // Version 900 and later: how strongly the layer glows, value or track.
  float EmissiveGain = 1;
  bool EmissiveGainStatic = true;
  int32_t EmissiveGainTrack = -1;
  // Version 1000 and later: the fresnel rim's colour, opacity and team colour.
  Vec3 FresnelColor{1, 1, 1};
  bool FresnelColorStatic = true;
  int32_t FresnelColorTrack = -1;
  float FresnelOpacity = 0;
  bool FresnelOpacityStatic = true;
  int32_t FresnelOpacityTrack = -1;
  float FresnelTeamColor = 0;
  bool FresnelTeamColorStatic = true;
  int32_t FresnelTeamColorTrack = -1;
  // Version 1100 and later: the shader kind and the textures its slots take.
  int32_t ShaderTypeId = 0;
  std::vector<TLayerTexture> Textures;
  TMdxExtras Mdx;
  bool operator==(const TLayer&) const = default;
};

struct TMaterial {
  bool ConstantColor = false;
  bool SortPrimsFarZ = false;
  bool FullResolution = false;
  int32_t PriorityPlane = 0;  // 0 = none, the value both formats give for it
  std::string Shader;         // versions 900 and 1000: the shader's name ("" = the classic one)
  std::string ShaderTail;     // bytes after the name's terminating zero, trailing zeros dropped
  std::vector<TLayer> Layers;
  bool operator==(const TMaterial&) const = default;
};

// A triangle list (vertex indices, three per triangle) or a matrix group
// (the ObjectIds of the nodes that move a vertex).
using TFace = std::vector<int32_t>;

struct TGeosetDerived : DerivedState {
  Vec3 CurrentColor{1, 1, 1};  // reverse component order of the anim's Color
  float CurrentAlpha = 1;
  std::vector<int32_t> SavedSelection;  // 0-based vertex indices
  bool GeosetVisible = true;
  // Set by every edit of vertices or triangles; writers recompute normals and
  // extents only for geosets that carry it.
  bool GeometryChanged = false;
};

struct TGeoset {
  std::vector<Vec3> Vertices;
  std::vector<Vec3> Normals;
  std::vector<Vec2> TVertices;
  // MDX texture-coordinate sets after the first, when a file has several.
  std::vector<std::vector<Vec2>> ExtraTVertices;
  std::vector<int32_t> VertexGroup;  // per vertex: index into Groups
  std::vector<TFace> Faces;          // triangle lists
  std::vector<int32_t> FaceTypes;    // MDX primitive type per list; empty = all 4 (triangles)
  std::vector<TFace> Groups;         // matrix groups
  std::vector<TExtent> Anims;        // per-sequence extents
  TExtent Extent;
  int32_t MaterialID = 0;
  int32_t SelectionGroup = 0;
  bool Unselectable = false;
  // Version 900 and later: the level of detail (0 the finest; signed as
  // stored) and its name.
  int32_t LevelOfDetail = 0;
  std::string LevelName;
  std::string LevelNameTail;  // bytes after the name's terminating zero
  // Version 900 and later, each only where the file has its block: four
  // floats of tangent per vertex, and per vertex four bytes naming matrix
  // groups (see SkinWeightNodes) and four weights out of 255.
  bool HasTangents = false;
  std::vector<float> Tangents;
  bool HasSkinWeights = false;
  std::vector<uint8_t> SkinWeights;
  TGeosetDerived Derived;
  bool operator==(const TGeoset&) const = default;
};

struct TSequence {
  std::string Name;
  int32_t IntervalStart = 0;
  int32_t IntervalEnd = 0;
  float Rarity = 0;  // 0 = none, what MDX stores for it
  bool NonLooping = false;
  float MoveSpeed = 0;  // 0 = none, what MDX stores for it
  TExtent Extent;
  bool operator==(const TSequence&) const = default;
};

struct TGeosetAnim {
  float Alpha = 1;          // 1 = opaque, also what a model that gives none holds
  Vec3 Color{1, 1, 1};      // as stored, even while ColorGiven is false
  bool ColorGiven = false;  // the model gives a colour, static or animated; else white
  int32_t GeosetId = -1;
  bool AlphaStatic = true;
  bool ColorStatic = true;
  bool DropShadow = false;
  int32_t AlphaTrack = -1;
  int32_t ColorTrack = -1;
  TMdxExtras Mdx;
  bool operator==(const TGeosetAnim&) const = default;
};

struct TTextureAnim {
  int32_t TranslationTrack = -1;
  int32_t RotationTrack = -1;
  int32_t ScalingTrack = -1;
  TMdxExtras Mdx;
  bool operator==(const TTextureAnim&) const = default;
};

// The pose of a node at the frame shown.
struct TNodePose : DerivedState {
  std::array<float, 4> PoseRotation{0, 0, 0, 1};  // quaternion x, y, z, w
  std::array<float, 9> PoseMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
  Vec3 PosePosition;
  Vec3 PoseScaling{1, 1, 1};
  bool PoseVisible = true;
};

// The header every node kind starts with: its name, place in the hierarchy,
// how it follows its parent and the camera, and its transform tracks. Kinds
// whose files have no line or bit for some of these flags leave them false.
struct TNode {
  std::string Name;
  int32_t ObjectId = -1;
  int32_t Parent = -1;
  bool Billboarded = false;
  bool BillboardedLockX = false;
  bool BillboardedLockY = false;
  bool BillboardedLockZ = false;
  bool CameraAnchored = false;
  bool DontInheritRotation = false;
  bool DontInheritTranslation = false;
  bool DontInheritScaling = false;
  int32_t TranslationTrack = -1;
  int32_t RotationTrack = -1;
  int32_t ScalingTrack = -1;
  bool operator==(const TNode&) const = default;
};

inline constexpr int32_t kGeosetIdMultiple = -3;
inline constexpr int32_t kGeosetAnimIdNone = -2;

// Bones and helpers.
struct TBone {
  TNode Node;
  int32_t GeosetId = -1;      // -1 = not given, kGeosetIdMultiple
  int32_t GeosetAnimId = -1;  // -1 = not given, kGeosetAnimIdNone
  int32_t VisibilityTrack = -1;
  TMdxExtras Mdx;
  TNodePose Derived;
  bool operator==(const TBone&) const = default;
};

struct TLight {
  TNode Node;
  int32_t LightType = kLightNotGiven;
  // 0 and white: what MDX stores for a value a light leaves out.
  float AttenuationStart = 0;
  float AttenuationEnd = 0;
  float Intensity = 0;
  Vec3 Color{1, 1, 1};
  float AmbIntensity = 0;
  Vec3 AmbColor{1, 1, 1};
  bool AttenuationStartStatic = true;
  bool AttenuationEndStatic = true;
  bool IntensityStatic = true;
  bool ColorStatic = true;
  bool AmbIntensityStatic = true;
  bool AmbColorStatic = true;
  float ShadowIntensity = 0;  // version 1200 and later
  int32_t VisibilityTrack = -1;
  TMdxExtras Mdx;
  bool operator==(const TLight&) const = default;
};

struct TAttachment {
  TNode Node;
  int32_t AttachmentID = 0;
  std::string Path;  // empty = no path
  int32_t VisibilityTrack = -1;
  TMdxExtras Mdx;
  bool operator==(const TAttachment&) const = default;
};

struct TParticleEmitter {
  TNode Node;
  bool EmitterUsesMDL = false;  // false = EmitterUsesTGA
  float EmissionRate = 0;
  float Gravity = 0;
  float Longitude = 0;
  float Latitude = 0;
  int32_t VisibilityTrack = -1;
  float LifeSpan = 0;
  float InitVelocity = 0;
  std::string Path;
  bool EmissionRateStatic = true;
  bool GravityStatic = true;
  bool LongitudeStatic = true;
  bool LatitudeStatic = true;
  bool LifeSpanStatic = true;
  bool InitVelocityStatic = true;
  TMdxExtras Mdx;
  bool operator==(const TParticleEmitter&) const = default;
};

enum ParticleEmitter2FilterMode : int32_t {
  kEmitterBlend = 3,
  kEmitterAdditive = 4,
  kEmitterModulate = 5,
  kEmitterModulate2x = 6,
  kEmitterAlphaKey = 8,
};

struct TParticleEmitter2 {
  TNode Node;
  bool SortPrimsFarZ = false;
  bool Unshaded = false;
  bool LineEmitter = false;
  bool Unfogged = false;
  bool ModelSpace = false;
  bool XYQuad = false;
  float Speed = 0;
  float Variation = 0;
  float Latitude = 0;
  float Gravity = 0;
  bool Squirt = false;
  float LifeSpan = 0;
  float EmissionRate = 0;
  float Width = 0;
  float Length = 0;
  int32_t FilterMode = 0;  // ParticleEmitter2FilterMode
  int32_t Rows = 0;
  int32_t Columns = 0;
  int32_t HeadOrTail = 0;  // 0 Head, 1 Tail, 2 Both
  float TailLength = 0;
  float Time = 0;
  std::array<Vec3, 3> SegmentColor{};
  std::array<int32_t, 3> SegmentAlpha{};
  std::array<float, 3> ParticleScaling{};
  std::array<int32_t, 3> LifeSpanUVAnim{};
  std::array<int32_t, 3> DecayUVAnim{};
  std::array<int32_t, 3> TailUVAnim{};
  std::array<int32_t, 3> TailDecayUVAnim{};
  int32_t TextureID = -1;
  int32_t ReplaceableId = 0;
  int32_t PriorityPlane = 0;
  int32_t VisibilityTrack = -1;
  bool SpeedStatic = true;
  bool VariationStatic = true;
  bool LatitudeStatic = true;
  bool GravityStatic = true;
  bool EmissionRateStatic = true;
  bool WidthStatic = true;
  bool LengthStatic = true;
  TMdxExtras Mdx;
  bool operator==(const TParticleEmitter2&) const = default;
};

struct TRibbonEmitter {
  TNode Node;
  float HeightAbove = 0;
  float HeightBelow = 0;
  float Alpha = 0;
  Vec3 Color;
  int32_t TextureSlot = 0;
  int32_t EmissionRate = 0;
  float LifeSpan = 0;
  float Gravity = 0;
  int32_t Rows = 0;
  int32_t Columns = 0;
  int32_t MaterialID = 0;
  bool HeightAboveStatic = true;
  bool HeightBelowStatic = true;
  bool AlphaStatic = true;
  bool ColorStatic = true;
  bool TextureSlotStatic = true;
  int32_t VisibilityTrack = -1;
  TMdxExtras Mdx;
  bool operator==(const TRibbonEmitter&) const = default;
};

// A popcorn emitter (version 900 and later): a node that runs a PopcornFX
// effect file. Its properties are value-or-track, as those of other emitters.
struct TPopcornEmitter {
  TNode Node;
  bool Unshaded = false;
  bool SortPrimsFarZ = false;
  bool Unfogged = false;
  float LifeSpan = 0;
  float EmissionRate = 0;
  float Speed = 0;
  Vec3 Color{1, 1, 1};
  float Alpha = 1;
  int32_t ReplaceableId = 0;
  std::string Path;
  std::string PathTail;  // bytes after the path's terminating zero
  std::string AnimVisibilityGuide;
  std::string GuideTail;
  bool LifeSpanStatic = true;
  bool EmissionRateStatic = true;
  bool SpeedStatic = true;
  bool ColorStatic = true;
  bool AlphaStatic = true;
  int32_t VisibilityTrack = -1;
  TMdxExtras Mdx;
  bool operator==(const TPopcornEmitter&) const = default;
};

// A face effect (version 900 and later): a FaceFX file and its target.
struct TFaceEffect {
  std::string Target;
  std::string TargetTail;
  std::string Path;
  std::string PathTail;
  bool operator==(const TFaceEffect&) const = default;
};

// Cameras are not nodes: no ObjectId, parent or pivot.
struct TCamera {
  std::string Name;
  Vec3 Position;
  int32_t TranslationTrack = -1;
  int32_t RotationTrack = -1;
  float FieldOfView = 0;
  float FarClip = 0;
  float NearClip = 0;
  Vec3 TargetPosition;
  int32_t TargetTranslationTrack = -1;
  TMdxExtras Mdx;
  bool operator==(const TCamera&) const = default;
};

struct TEventObject {
  TNode Node;
  std::vector<int32_t> EventFrames;
  int32_t GlobalSeqId = -1;  // the global sequence the event frames run on; -1 = none
  TMdxExtras Mdx;
  bool operator==(const TEventObject&) const = default;
};

struct TCollisionShape {
  TNode Node;
  int32_t ShapeType = kShapeBox;  // CollisionShapeKind
  std::vector<Vec3> Vertices;
  float BoundsRadius = -1;  // -1 = not given
  TMdxExtras Mdx;
  bool operator==(const TCollisionShape&) const = default;
};

}  // namespace tarkel
