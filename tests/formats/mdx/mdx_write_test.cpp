// Writing models built in code, as the text reader or the editor leave them:
// the file's codes, defaults for what is not given, type flags, and a model
// that survives a trip through the format.

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"
#include "model/byte_reader.h"
#include "model/file_io.h"

namespace tarkel {
namespace {

using mdx_test::WordAfter;

float FloatAfter(const std::string& bytes, std::string_view tag, std::size_t offset) {
  return std::bit_cast<float>(WordAfter(bytes, tag, offset));
}

TGeoset Triangle() {
  TGeoset geoset;
  geoset.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  geoset.Normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  geoset.TVertices = {{0, 0}, {1, 0}, {0, 1}};
  geoset.VertexGroup = {0, 0, 0};
  geoset.Faces = {{0, 1, 2}};
  geoset.Groups = {{0}};
  geoset.Extent = {{0, 0, 0}, {1, 1, 0}, 1.5f};
  return geoset;
}

TController Track(int32_t components, std::vector<TControllerKey> keys,
                  int32_t interpolation = kLinear) {
  TController track;
  track.InterpType = interpolation;
  track.ComponentCount = components;
  track.Keys = std::move(keys);
  return track;
}

// A model with one record of every kind, holding values the format can
// carry, as a reader of the text format would leave it.
Model EveryKind() {
  Model model;
  model.ModelName = "Every kind";
  model.BlendTime = 150;
  model.ModelExtent = {{-1, -2, -3}, {1, 2, 3}, -1};
  model.Sequences.push_back({"Stand", 0, 1000, -1, false, 270, {{-1, -1, -1}, {1, 1, 1}, 2}});
  model.Sequences.push_back({"Death", 1100, 2000, 3, true, -1, {}});
  model.GlobalSequences = {1000, 2};
  model.Textures.push_back({"Textures\\Knight.blp", 0, true, false, {}});
  model.Textures.push_back({"", 1, false, false, {}});

  // One track per animated property, in the order the file holds them.
  model.Controllers.push_back(Track(1, {{0, {0.25f}}, {100, {0.75f}}}));      // 0 layer alpha
  model.Controllers.push_back(Track(1, {{0, {1}}, {50, {0}}}, kDontInterp));  // 1 texture id
  model.Controllers.push_back(Track(3, {{0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, kHermite));  // 2
  model.Controllers.push_back(Track(4, {{0, {0, 0, 0, 1}}, {10, {0, 0, 1, 0}}}));           // 3
  model.Controllers.push_back(Track(3, {{0, {0.2f, 0.4f, 0.6f}}}));            // 4 colour
  model.Controllers.push_back(Track(4, {{0, {0, 0, 0, 1}}}, kBezier));         // 5 rotation
  model.Controllers.push_back(Track(1, {{0, {1}}, {500, {0}}}, kDontInterp));  // 6 visibility
  model.Controllers.push_back(Track(1, {{0, {12}}}));                          // 7 intensity
  model.Controllers.at(6).GlobalSeqId = 0;

  TMaterial material;
  material.PriorityPlane = 2;
  material.SortPrimsFarZ = true;
  TLayer plain;
  plain.FilterMode = kFilterTransparent;
  plain.TwoSided = true;
  plain.TextureID = 0;
  TLayer animated;
  animated.FilterMode = kFilterAdditive;
  animated.Unshaded = true;
  animated.TextureID = 0;
  animated.CoordId = 1;
  animated.AlphaStatic = false;
  animated.AlphaTrack = 0;
  animated.TextureStatic = false;
  animated.TextureTrack = 1;
  animated.TVertexAnimId = 0;
  material.Layers = {plain, animated};
  model.Materials.push_back(material);
  model.TextureAnims.push_back({2, 3, -1, {}});

  TGeoset geoset = Triangle();
  geoset.Anims = {{{0, 0, 0}, {1, 1, 0}, 1.5f}, {{0, 0, 0}, {1, 1, 0}, -1}};
  geoset.SelectionGroup = 3;
  geoset.Unselectable = true;
  model.Geosets.push_back(geoset);

  TGeosetAnim anim;
  anim.Alpha = 0.5f;
  anim.Color = {0.1f, 0.2f, 0.3f};
  anim.DropShadow = true;
  anim.GeosetId = 0;
  model.GeosetAnims.push_back(anim);
  TGeosetAnim colourTrack;
  colourTrack.Alpha = 1;
  colourTrack.ColorStatic = false;
  colourTrack.ColorTrack = 4;
  colourTrack.GeosetId = 0;
  model.GeosetAnims.push_back(colourTrack);

  TBone bone;
  bone.Name = "Root";
  bone.ObjectId = 0;
  bone.GeosetId = kGeosetIdMultiple;
  bone.GeosetAnimId = kGeosetAnimIdNone;
  bone.Billboarded = true;
  bone.DontInheritRotation = true;
  bone.RotationTrack = 5;
  bone.VisibilityTrack = 6;
  model.Bones.push_back(bone);

  TLight light;
  light.Name = "Glow";
  light.ObjectId = 1;
  light.LightType = kLightOmnidirectional;
  light.AttenuationStart = 80;
  light.AttenuationEnd = 200;
  light.Color = {1, 0.5f, 0.25f};
  light.Intensity = 7;  // animated: holds its track's index
  light.IntensityStatic = false;
  light.AmbIntensity = 0;
  light.AmbColor = {0, 0, 0};
  model.Lights.push_back(light);

  TBone helper;
  helper.Name = "Helper";
  helper.ObjectId = 2;
  helper.Parent = 0;
  helper.CameraAnchored = true;
  model.Helpers.push_back(helper);

  TAttachment attachment;
  attachment.Name = "Hand";
  attachment.ObjectId = 3;
  attachment.Parent = 0;
  attachment.AttachmentID = 4;
  attachment.Path = "Sword.mdl";
  model.Attachments.push_back(attachment);

  model.PivotPoints = {{0, 0, 0}, {1, 2, 3}, {0, 0, 50}, {4, 5, 6}, {0, 0, 0},
                       {0, 0, 0}, {0, 0, 0}, {0, 0, 0},  {0, 0, 0}};

  TParticleEmitter emitter;
  emitter.Name = "Smoke";
  emitter.ObjectId = 4;
  emitter.EmitterUsesMDL = true;
  emitter.EmissionRate = 10;
  emitter.Gravity = -2;
  emitter.LifeSpan = 1.5f;
  emitter.Path = "Dust.mdl";
  model.ParticleEmitters.push_back(emitter);

  TParticleEmitter2 sparks;
  sparks.Name = "Sparks";
  sparks.ObjectId = 5;
  sparks.Unfogged = true;
  sparks.DontInheritScaling = true;
  sparks.Speed = 100;
  sparks.Variation = 0.1f;
  sparks.LifeSpan = 1;
  sparks.EmissionRate = 20;
  sparks.Length = 6;
  sparks.Width = 5;
  sparks.FilterMode = kEmitterModulate;
  sparks.Rows = 2;
  sparks.Columns = 2;
  sparks.HeadOrTail = 2;
  sparks.TailLength = 0.5f;
  sparks.Time = 0.5f;
  sparks.SegmentColor = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  sparks.SegmentAlpha = {255, 100, 0};
  sparks.ParticleScaling = {1, 2, 3};
  sparks.LifeSpanUVAnim = {0, 3, 1};
  sparks.TextureID = 0;
  sparks.Squirt = true;
  sparks.PriorityPlane = 1;
  sparks.ReplaceableId = 2;
  model.ParticleEmitters2.push_back(sparks);

  TRibbonEmitter ribbon;
  ribbon.Name = "Trail";
  ribbon.ObjectId = 6;
  ribbon.HeightAbove = 5;
  ribbon.HeightBelow = 6;
  ribbon.Alpha = 0.75f;
  ribbon.Color = {0.1f, 0.2f, 0.3f};
  ribbon.TextureSlot = 0;
  ribbon.EmissionRate = 10;
  ribbon.LifeSpan = 2;
  ribbon.Rows = 1;
  ribbon.Columns = 1;
  model.RibbonEmitters.push_back(ribbon);

  TCamera camera;
  camera.Name = "Portrait";
  camera.Position = {100, 0, 50};
  camera.FieldOfView = 0.78f;
  camera.FarClip = 1000;
  camera.NearClip = 8;
  camera.TargetPosition = {0, 0, 40};
  model.Cameras.push_back(camera);

  TEventObject event;
  event.Name = "SNDxBOOM";
  event.ObjectId = 7;
  event.EventFrames = {100, 1500};
  model.EventObjects.push_back(event);

  TCollisionShape sphere;
  sphere.Name = "Hit";
  sphere.ObjectId = 8;
  sphere.ShapeType = kShapeSphere;
  sphere.Vertices = {{0, 0, 30}};
  sphere.BoundsRadius = 40;
  model.CollisionShapes.push_back(sphere);
  return model;
}

TEST(MdxWrite, AModelOfEveryKindComesBackAsItWas) {
  const Model model = EveryKind();
  const std::string bytes = MdxBytes(model);
  const Expected<LoadedModel> loaded = ReadMdxBytes(bytes, "every.mdx");
  ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
  EXPECT_TRUE(loaded->Notices.empty());
  // Not given here reads back as the defaults the file stores for it.
  Model expected = model;
  expected.ModelExtent.BoundsRadius = 0;
  expected.Geosets[0].Anims[1].BoundsRadius = -1;
  EXPECT_EQ(loaded->Value, expected);
  EXPECT_EQ(MdxBytes(loaded->Value), bytes);
}

TEST(MdxWrite, EverySizeCountsWhatItCovers) {
  const std::string bytes = MdxBytes(EveryKind());
  ByteReader file(bytes);
  ASSERT_EQ(file.Bytes(4), "MDLX");
  int chunks = 0;
  while (!file.AtEnd()) {
    file.U32();
    const uint32_t size = file.U32();
    ASSERT_TRUE(file.Skip(size)) << "chunk " << chunks << " runs past the end";
    ++chunks;
  }
  EXPECT_EQ(chunks, 20);
  // The light's inclusive size runs to the next chunk tag.
  const std::size_t light = bytes.find("LITE");
  EXPECT_EQ(WordAfter(bytes, "LITE", 8), WordAfter(bytes, "LITE", 4));
  EXPECT_EQ(bytes.substr(light + 8 + WordAfter(bytes, "LITE", 4), 4), "HELP");
}

TEST(MdxWrite, NodeTypeFlagsAreTheFormatsOwn) {
  const std::string bytes = MdxBytes(EveryKind());
  // Offsets of the flags word from the chunk tag: after the node's size,
  // name, object id and parent; records with a size of their own add four.
  struct Case {
    const char* Tag;
    std::size_t Offset;
    uint32_t Flags;
  };
  const Case cases[] = {
      {"BONE", 100, 0x100 | 0x4 | 0x8},
      {"HELP", 100, 0x80},
      {"LITE", 104, 0x200},
      {"ATCH", 104, 0x800},
      {"PREM", 104, 0x1000 | 0x8000},
      {"PRE2", 104, 0x1000 | 0x2 | 0x40000},
      {"RIBB", 104, 0x4000},
      {"EVTS", 100, 0x400},
      {"CLID", 100, 0x2000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WordAfter(bytes, c.Tag, c.Offset), c.Flags) << c.Tag;
  }
}

TEST(MdxWrite, NotGivenValuesBecomeTheFilesDefaults) {
  Model model;
  model.Geosets.push_back(Triangle());
  TMaterial material;
  TLayer layer;  // alpha not given, coord id not given
  layer.FilterMode = kFilterNone;
  material.Layers.push_back(layer);
  model.Materials.push_back(material);
  model.GeosetAnims.push_back({});  // alpha and colour not given
  TBone bone;
  bone.Name = "Bone";
  bone.ObjectId = 0;
  model.Bones.push_back(bone);  // geoset and geoset anim not given
  TCollisionShape sphere;
  sphere.ShapeType = kShapeSphere;
  sphere.Vertices = {{0, 0, 0}};
  model.CollisionShapes.push_back(sphere);  // radius not given
  const std::string bytes = MdxBytes(model);

  EXPECT_EQ(WordAfter(bytes, "MTLS", 12), 0u);       // priority plane
  EXPECT_EQ(WordAfter(bytes, "LAYS", 28), 0u);       // coord id
  EXPECT_EQ(FloatAfter(bytes, "LAYS", 32), 1.0f);    // alpha
  EXPECT_EQ(FloatAfter(bytes, "GEOA", 12), 1.0f);    // alpha
  EXPECT_EQ(WordAfter(bytes, "GEOA", 16), 0u);       // no colour flag
  EXPECT_EQ(FloatAfter(bytes, "GEOA", 20), 1.0f);    // colour
  EXPECT_EQ(WordAfter(bytes, "BONE", 104), 0u);      // geoset
  EXPECT_EQ(WordAfter(bytes, "BONE", 108), ~0u);     // geoset anim
  EXPECT_EQ(FloatAfter(bytes, "CLID", 120), -1.0f);  // sphere radius stays -1
}

TEST(MdxWrite, ValuesAreWrittenAsHeld) {
  Model model = EveryKind();
  model.Materials[0].Layers[0].Alpha = 0;  // static alpha 0 stays 0
  model.Bones[0].GeosetId = 0;
  model.GeosetAnims[0].Color = {0.2f, 0.4f, 0.6f};
  TAttachment unnumbered = model.Attachments[0];
  unnumbered.AttachmentID = 0;
  TAttachment five = unnumbered;
  five.AttachmentID = 5;
  model.Attachments = {unnumbered, five, unnumbered};
  model.ModelName = std::string(336, 'a') + "bcde";
  const std::string bytes = MdxBytes(model);

  EXPECT_EQ(FloatAfter(bytes, "LAYS", 32), 0.0f);
  EXPECT_EQ(WordAfter(bytes, "GEOA", 16), 0x1u | 0x2u);
  EXPECT_EQ(FloatAfter(bytes, "GEOA", 20), 0.6f);  // colours go out reversed
  EXPECT_EQ(FloatAfter(bytes, "GEOA", 28), 0.2f);
  // The name fills all 336 bytes, without a terminating zero.
  EXPECT_EQ(bytes.substr(bytes.find("MODL") + 8, 337), std::string(336, 'a') + '\0');

  const Expected<LoadedModel> loaded = ReadMdxBytes(bytes, "held.mdx");
  ASSERT_TRUE(loaded.has_value());
  std::vector<int32_t> ids;
  for (const auto& attachment : loaded->Value.Attachments) ids.push_back(attachment.AttachmentID);
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 5, 1}));
  EXPECT_EQ(loaded->Value.Materials[0].Layers[0].Alpha, 0.0f);
  EXPECT_EQ(loaded->Value.Bones[0].GeosetId, 0);
}

TEST(MdxWrite, TextureTracksAreIntegersAndEveryTriangleListIsWritten) {
  Model model = EveryKind();
  model.Controllers[1].Keys[0].Value[0] = 2.6f;
  model.Geosets[0].Faces.push_back({2, 1, 0});
  const std::string bytes = MdxBytes(model);
  EXPECT_EQ(WordAfter(bytes, "KMTF", 20), 3u);  // after the first frame: the rounded integer
  EXPECT_EQ(WordAfter(bytes, "PTYP", 4), 2u);
  EXPECT_EQ(WordAfter(bytes, "PVTX", 4), 6u);
  const Expected<LoadedModel> loaded = ReadMdxBytes(bytes, "lists.mdx");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Value.Geosets[0].Faces, model.Geosets[0].Faces);
}

TEST(MdxWrite, SavingRefreshesOnlyEditedGeosetsAndReplacesTheFile) {
  const auto folder = std::filesystem::temp_directory_path() / "tarkel_mdx_write_test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "model.mdx").string();
  Model model = EveryKind();
  model.Geosets.push_back(Triangle());
  model.Geosets[0].Normals[0] = {1, 0, 0};  // kept: geometry not edited
  model.Geosets[1].Normals[0] = {1, 0, 0};
  model.Geosets[1].Derived.GeometryChanged = true;
  ASSERT_EQ(WriteMdx(model, path), std::nullopt);
  EXPECT_EQ(model.Geosets[0].Normals[0], (Vec3{1, 0, 0}));
  EXPECT_EQ(model.Geosets[1].Normals[0], (Vec3{0, 0, 1}));
  EXPECT_FALSE(model.Geosets[1].Derived.GeometryChanged);
  const Expected<LoadedModel> loaded = ReadMdx(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Value.Geosets[1].Normals[0], (Vec3{0, 0, 1}));

  // What MDX cannot hold is refused before anything is written.
  model.Geosets[0].Faces[0][0] = 70000;
  const auto refused = WriteMdx(model, path);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->Kind, FormatErrorKind::CannotWrite);
  EXPECT_NE(refused->Detail.find("70000"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(path).value(), MdxBytes(loaded->Value));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarkel
