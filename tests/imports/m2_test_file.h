#pragma once

// Builds small M2 files ("MD20", views inside the model file) for the import
// tests: a plain description of the records, laid out with every array
// reference pointing where it should.

#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry_types.h"

namespace tarkel::test {

constexpr uint16_t kNone16 = 0xFFFF;

struct M2TestTrack {
  uint16_t Interpolation = 1;  // 0 none, 1 linear, 2 Hermite, 3 Bezier
  uint16_t GlobalSequence = kNone16;
  std::vector<int32_t> Frames;
  std::string Values;       // raw value bytes, see the helpers below
  int32_t ValueCount = -1;  // the count written for the values; -1: one per frame
};

std::string Floats(const std::vector<float>& values);
std::string Shorts(const std::vector<uint16_t>& values);
std::string Ints(const std::vector<int32_t>& values);

struct M2TestAnimation {
  int32_t Number = 0;
  int32_t Start = 0;
  int32_t End = 0;
  float MoveSpeed = 0;
  int32_t Flags = 0;
  Vec3 Minimum;
  Vec3 Maximum;
  float Radius = 0;
};

struct M2TestBone {
  int32_t Flags = 0;
  uint16_t Parent = kNone16;
  M2TestTrack Translation;
  M2TestTrack Rotation;
  M2TestTrack Scaling;
  Vec3 Pivot;
};

struct M2TestVertex {
  Vec3 Position;
  uint8_t Weights[4] = {255, 0, 0, 0};
  uint8_t Bones[4] = {0, 0, 0, 0};
  Vec2 Uv;
};

struct M2TestSubmesh {
  uint16_t VertexStart = 0;
  uint16_t VertexCount = 0;
  uint16_t IndexStart = 0;
  uint16_t IndexCount = 0;
};

struct M2TestUnit {
  uint16_t Submesh = 0;
  uint16_t Colour = kNone16;
  uint16_t RenderFlags = 0;
  uint16_t OrderLookup = 0;
  uint16_t Texture = 0;
  uint16_t Transparency = kNone16;
  uint16_t TextureAnimLookup = 0;
};

struct M2TestView {
  std::vector<uint16_t> VertexList;
  std::vector<uint16_t> Triangles;
  std::vector<M2TestSubmesh> Submeshes;
  std::vector<M2TestUnit> Units;
};

struct M2TestColour {
  M2TestTrack Colour;
  M2TestTrack Alpha;
};

struct M2TestTexture {
  int32_t Type = 0;
  uint16_t Flags = 0;
  std::string Name;  // written with its zero byte
};

struct M2TestTextureAnim {
  M2TestTrack Translation;
  M2TestTrack Rotation;
  M2TestTrack Scaling;
};

struct M2TestRenderFlags {
  uint16_t Flags = 0;
  uint16_t Blending = 0;
};

struct M2TestAttachment {
  int32_t Id = 0;
  uint32_t Bone = 0;
  Vec3 Position;
  M2TestTrack Visibility;
};

struct M2TestCamera {
  float FieldOfView = 1;
  float FarClip = 0;
  float NearClip = 0;
  M2TestTrack Translation;
  Vec3 Position;
  M2TestTrack TargetTranslation;
  Vec3 TargetPosition;
  M2TestTrack Rotation;
};

struct M2TestModel {
  std::string Name = "Unit";
  uint32_t Version = 256;
  std::vector<int32_t> GlobalSequences;
  std::vector<M2TestAnimation> Animations;
  std::vector<M2TestBone> Bones;
  std::vector<M2TestVertex> Vertices;
  std::vector<M2TestView> Views;
  std::vector<M2TestColour> Colours;
  std::vector<M2TestTexture> Textures;
  std::vector<M2TestTrack> Transparencies;
  std::vector<M2TestTextureAnim> TextureAnims;
  std::vector<M2TestRenderFlags> RenderFlags;
  std::vector<uint16_t> TextureUnitLookup;
  std::vector<uint16_t> TextureAnimLookup;
  std::vector<M2TestAttachment> Attachments;
  std::vector<M2TestCamera> Cameras;
};

std::string WriteM2(const M2TestModel& model);

// One triangle on one bone with one texture: the smallest model that imports.
M2TestModel MinimalM2();

}  // namespace tarkel::test
