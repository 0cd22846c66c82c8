#include "imports/m2_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "imports/m2_test_file.h"

namespace tarkel {
namespace {

using test::Floats;
using test::Ints;
using test::kNone16;
using test::M2TestModel;
using test::M2TestTrack;
using test::M2TestUnit;
using test::M2TestView;
using test::Shorts;
using ::testing::ElementsAre;

M2TestTrack FloatTrack(std::vector<int32_t> frames, std::vector<float> values,
                       uint16_t interpolation = 1) {
  return {interpolation, kNone16, std::move(frames), Floats(values)};
}

// Two views of three submeshes each, over six vertices whose weights make
// shared and distinct bone sets; texture units with colours, transparency,
// layer order and texture animation, two submeshes with equal units, and one
// submesh no unit serves.
M2TestModel FeatureModel() {
  M2TestModel m;
  m.Name = "Unit";
  m.GlobalSequences = {0, 100};
  m.Bones.resize(5);
  m.Vertices.resize(6);
  const auto vertex = [&](int i, Vec3 position, std::array<uint8_t, 4> weights,
                          std::array<uint8_t, 4> bones, Vec2 uv) {
    m.Vertices[i].Position = position;
    std::copy(weights.begin(), weights.end(), m.Vertices[i].Weights);
    std::copy(bones.begin(), bones.end(), m.Vertices[i].Bones);
    m.Vertices[i].Uv = uv;
  };
  vertex(0, {0.02F, 0, 0}, {255, 0, 0, 0}, {3, 0, 0, 0}, {0.25F, 0.5F});
  vertex(1, {0, 1, 0}, {255, 0, 0, 0}, {3, 0, 0, 0}, {1, 0});
  vertex(2, {0, 0, 1}, {128, 127, 0, 0}, {4, 2, 0, 0}, {0, 1});
  vertex(3, {1, 1, 1}, {128, 127, 0, 0}, {2, 4, 0, 0}, {1, 1});
  vertex(4, {-1, 0, 0}, {1, 254, 0, 0}, {0, 1, 0, 0}, {0, 0});
  vertex(5, {0, -1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0});

  M2TestView first;
  first.VertexList = {0, 1, 2, 3, 4, 5};
  first.Triangles = {0, 1, 2, 1, 2, 3, 4, 5, 4, 2, 1, 0};
  first.Submeshes = {{0, 4, 0, 6}, {4, 2, 6, 3}, {0, 3, 9, 3}};
  // Submesh 0: a colour unit (order 1) and a plain unit (order 0) that goes first.
  M2TestUnit coloured{0, 0, 0, 0, 0, 0, 0};
  M2TestUnit plain{0, kNone16, 1, 1, 1, kNone16, 1};
  M2TestUnit plainForOne = plain;
  plainForOne.Submesh = 1;
  M2TestUnit plainForTwo = plain;
  plainForTwo.Submesh = 2;
  first.Units = {coloured, plain, plainForOne, plainForTwo};

  M2TestView second;
  second.VertexList = {5, 4, 3, 2, 1, 0};
  second.Triangles = {0, 1, 2, 3, 4, 5};
  second.Submeshes = {{0, 3, 0, 3}, {3, 3, 3, 3}, {0, 1, 0, 0}};
  second.Units = {coloured, plain, plainForOne};  // nothing for submesh 2
  m.Views = {first, second};

  m.Colours.push_back({FloatTrack({0, 10}, {1, 0, 0, 0, 1, 0}), {1, kNone16, {0}, Shorts({100})}});
  m.Transparencies.push_back({1, 1, {0, 10}, Shorts({32767, 0})});
  m.RenderFlags = {{0x1 | 0x4, 2}, {0x2 | 0x10, 0}};
  m.TextureUnitLookup = {1, 0};
  m.TextureAnimLookup = {0, kNone16};
  m.TextureAnims.push_back({FloatTrack({0, 100}, {0, 0, 0, 1, 1, 0}), FloatTrack({0, 1}, {}),
                            FloatTrack({5}, {2, 2, 2})});
  m.Textures = {{0, 3, "Textures\\Foo.blp"}, {11, 0, ""}, {1, 0, ""}, {5, 0, ""}};
  return m;
}

LoadedModel Import(const M2TestModel& m) {
  Expected<LoadedModel> loaded = ImportM2Bytes(test::WriteM2(m), "unit.m2");
  EXPECT_TRUE(loaded.has_value()) << (loaded ? "" : Describe(loaded.error()));
  return loaded ? std::move(*loaded) : LoadedModel{};
}

TEST(M2Import, EverySubmeshOfEveryViewBecomesAGeosetWithItsWeightsAsMatrixGroups) {
  const LoadedModel loaded = Import(FeatureModel());
  const Model& model = loaded.Value;
  ASSERT_EQ(model.Geosets.size(), 6u);

  const TGeoset& first = model.Geosets[0];
  EXPECT_THAT(first.Vertices,
              ElementsAre(Vec3{1, 0, 0}, Vec3{0, 50, 0}, Vec3{0, 0, 50}, Vec3{50, 50, 50}));
  EXPECT_THAT(first.TVertices, ElementsAre(Vec2{0.25F, 0.5F}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}));
  EXPECT_THAT(first.Normals, ElementsAre(Vec3{}, Vec3{}, Vec3{}, Vec3{}));
  // One group per bone set: {3} twice, then {4, 2} and {2, 4} as one group.
  EXPECT_THAT(first.Groups, ElementsAre(TFace{3}, TFace{4, 2}));
  EXPECT_THAT(first.VertexGroup, ElementsAre(0, 0, 1, 1));
  EXPECT_THAT(first.Faces, ElementsAre(TFace{0, 1, 2, 1, 2, 3}));

  // Weights of 0 and 1 drop their slot; a vertex with no slot left gets an empty group.
  const TGeoset& second = model.Geosets[1];
  EXPECT_THAT(second.Groups, ElementsAre(TFace{1}, TFace{}));
  EXPECT_THAT(second.Faces, ElementsAre(TFace{0, 1, 0}));  // minus the vertex start
  EXPECT_THAT(model.Geosets[2].Faces, ElementsAre(TFace{2, 1, 0}));

  // The second view reaches the same vertices through its own vertex list.
  EXPECT_EQ(model.Geosets[3].Vertices[0], (Vec3{0, -50, 0}));
  EXPECT_EQ(model.Geosets[4].Vertices[0], (Vec3{0, 0, 50}));
  EXPECT_THAT(model.Geosets[4].Faces, ElementsAre(TFace{0, 1, 2}));

  // Extents start from 1000 / -1000 and repeat once per sequence (none here).
  EXPECT_EQ(first.Extent.MinimumExtent, (Vec3{0, 0, 0}));
  EXPECT_EQ(first.Extent.MaximumExtent, (Vec3{50, 50, 50}));
  EXPECT_FLOAT_EQ(first.Extent.BoundsRadius, std::sqrt(3.0F * 50 * 50) / 2);
  EXPECT_EQ(model.ModelExtent.MinimumExtent, (Vec3{-50, -50, 0}));
  for (const TGeoset& geoset : model.Geosets) {
    // Normals are not in the import: saving must compute them.
    EXPECT_TRUE(geoset.Derived.GeometryChanged);
  }
}

TEST(M2Import, TextureUnitsBuildLayeredMaterialsSharedWhenEqual) {
  const LoadedModel loaded = Import(FeatureModel());
  const Model& model = loaded.Value;
  ASSERT_EQ(model.Materials.size(), 2u);
  // Submesh 0 of both views shares material 0; submeshes 1 and 2 share material 1.
  std::vector<int32_t> materials;
  for (const TGeoset& geoset : model.Geosets) materials.push_back(geoset.MaterialID);
  EXPECT_THAT(materials, ElementsAre(0, 1, 1, 0, 1, 0));
  EXPECT_THAT(loaded.Notices,
              ElementsAre(ReadNotice{ReadNoticeKind::GeosetWithoutMaterial, "", 0, 5}));

  const TMaterial& layered = model.Materials[0];
  EXPECT_TRUE(layered.ConstantColor);
  ASSERT_EQ(layered.Layers.size(), 2u);
  const TLayer& plain = layered.Layers[0];  // order 0 goes before order 1
  EXPECT_EQ(plain.TextureID, 1);
  EXPECT_EQ(plain.FilterMode, kFilterNone);
  EXPECT_TRUE(plain.Unfogged);
  EXPECT_TRUE(plain.NoDepthTest);
  EXPECT_FALSE(plain.Unshaded);
  EXPECT_TRUE(plain.AlphaStatic);
  EXPECT_EQ(plain.Alpha, 1.0F);
  EXPECT_EQ(plain.TVertexAnimId, -1);
  const TLayer& coloured = layered.Layers[1];
  EXPECT_EQ(coloured.TextureID, 0);
  EXPECT_EQ(coloured.FilterMode, kFilterBlend);
  EXPECT_TRUE(coloured.Unshaded);
  EXPECT_TRUE(coloured.TwoSided);
  EXPECT_EQ(coloured.TVertexAnimId, 0);
  EXPECT_EQ(coloured.CoordId, 0);
  ASSERT_FALSE(coloured.AlphaStatic);
  const TController& alpha = model.Controllers[coloured.AlphaTrack];
  EXPECT_EQ(alpha.GlobalSeqId, 1);
  ASSERT_EQ(alpha.KeyCount(), 2u);
  EXPECT_FLOAT_EQ(alpha.Key(0).Value[0], 1.0F);
  EXPECT_FLOAT_EQ(alpha.Key(1).Value[0], 0.0F);
  EXPECT_FALSE(model.Materials[1].ConstantColor);

  // Each colour unit adds a geoset animation, also when its material is shared;
  // the one-timestamp alpha track leaves the alpha static.
  ASSERT_EQ(model.GeosetAnims.size(), 2u);
  EXPECT_EQ(model.GeosetAnims[0].GeosetId, 0);
  EXPECT_EQ(model.GeosetAnims[1].GeosetId, 3);
  const TGeosetAnim& anim = model.GeosetAnims[0];
  EXPECT_TRUE(anim.AlphaStatic);
  EXPECT_EQ(anim.Alpha, 1.0F);
  ASSERT_FALSE(anim.ColorStatic);
  EXPECT_EQ(model.Controllers[anim.ColorTrack].ComponentCount(), 3);

  // The tracks of the dropped duplicate material are not kept: every track is used.
  std::vector<int32_t> used;
  for (const TMaterial& material : model.Materials) {
    for (const TLayer& layer : material.Layers) used.push_back(layer.AlphaTrack);
  }
  for (const TGeosetAnim& a : model.GeosetAnims) used.push_back(a.ColorTrack);
  for (const TTextureAnim& a : model.TextureAnims) used.push_back(a.TranslationTrack);
  std::erase(used, -1);
  EXPECT_EQ(used.size(), model.Controllers.size());
}

TEST(M2Import, TexturesAndTextureAnimations) {
  const Model model = Import(FeatureModel()).Value;
  ASSERT_EQ(model.Textures.size(), 4u);
  EXPECT_EQ(model.Textures[0].Image, "Textures\\Foo.blp");
  EXPECT_TRUE(model.Textures[0].WrapWidth);
  EXPECT_TRUE(model.Textures[0].WrapHeight);
  EXPECT_EQ(model.Textures[1].Image, "Unit_Skin01.blp");
  EXPECT_EQ(model.Textures[2].Image, "UnitBody.blp");
  EXPECT_EQ(model.Textures[3].Image, "Unit");
  EXPECT_THAT(model.GlobalSequences, ElementsAre(0, 100));

  ASSERT_EQ(model.TextureAnims.size(), 1u);
  EXPECT_EQ(model.TextureAnims[0].RotationTrack, -1);
  EXPECT_EQ(model.TextureAnims[0].ScalingTrack, -1);  // one timestamp only
  const TController& translation = model.Controllers[model.TextureAnims[0].TranslationTrack];
  EXPECT_EQ(translation.InterpType(), kLinear);
  EXPECT_EQ(translation.ComponentCount(), 3);
  EXPECT_EQ(translation.Frame(1), 100);
  EXPECT_EQ(translation.Key(1).Value[0], 1.0F);  // texture coordinates are not scaled
}

TEST(M2Import, SequencesAreNamedByAnimationNumber) {
  M2TestModel m = test::MinimalM2();
  const auto animation = [](int32_t number, int32_t start, float speed = 0, int32_t flags = 0) {
    test::M2TestAnimation a;
    a.Number = number;
    a.Start = start;
    a.End = start + 100;
    a.MoveSpeed = speed;
    a.Flags = flags;
    return a;
  };
  m.Animations = {animation(0, 0, 2.5F),       animation(0, 100, 3.5F), animation(0, 200),
                  animation(65536, 300, 0, 1), animation(1, 400),       animation(37, 500),
                  animation(9, 600, 0, 1),     animation(16, 700),      animation(19, 800)};
  m.Animations[0].Minimum = {1, 2, 3};
  m.Animations[0].Maximum = {4, 5, 6};
  m.Animations[0].Radius = 7;
  const Model model = Import(m).Value;
  std::vector<std::string> names;
  std::vector<bool> nonLooping;
  for (const TSequence& s : model.Sequences) {
    names.push_back(s.Name);
    nonLooping.push_back(s.NonLooping);
  }
  EXPECT_THAT(names, ElementsAre("Stand", "Stand 1", "Stand 2", "Cinematic 655361", "Death",
                                 "Cinematic 372", "Stand Hit", "Attack", "Attack 1"));
  EXPECT_THAT(nonLooping, ElementsAre(false, false, false, true, true, false, true, true, true));
  const TSequence& stand = model.Sequences[0];
  EXPECT_EQ(stand.IntervalEnd, 100);
  EXPECT_EQ(stand.MoveSpeed, 2.5f);  // fractions kept
  EXPECT_EQ(model.Sequences[1].MoveSpeed, 3.5f);
  EXPECT_EQ(stand.Rarity, 0);
  EXPECT_EQ(stand.Extent.MinimumExtent, (Vec3{50, 100, 150}));
  EXPECT_EQ(stand.Extent.MaximumExtent, (Vec3{200, 250, 300}));
  EXPECT_EQ(stand.Extent.BoundsRadius, 350);
  // Every geoset repeats its own extent once per sequence.
  EXPECT_EQ(model.Geosets[0].Anims.size(), 9u);
  EXPECT_EQ(model.Geosets[0].Anims[4], model.Geosets[0].Extent);
}

TEST(M2Import, BonesAttachmentsAndCameras) {
  M2TestModel m = test::MinimalM2();
  m.GlobalSequences = {50};
  m.Bones.resize(3);
  m.Bones[0].Translation = FloatTrack({0, 10}, {0.02F, 0, 0, 0, 0, 0});
  m.Bones[0].Pivot = {1, 2, 3};
  m.Bones[1].Parent = 0;
  m.Bones[1].Flags = 0x8;
  m.Bones[1].Rotation = FloatTrack({7}, {0, 0, 0, 1});  // one timestamp: no track
  m.Bones[1].Scaling = FloatTrack({0, 5}, {1, 1, 1, 2, 2, 2});
  // Hermite keys carry tangents, scaled with the value.
  m.Bones[2].Translation =
      FloatTrack({0, 10}, {1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0}, 2);
  m.Bones[2].Rotation = {1, 0, {0, 20}, Floats({0, 0, 0, 1, 0, 0, 1, 0})};
  for (const int32_t id : {1, 21, 35, 40, -1}) {
    test::M2TestAttachment attachment;
    attachment.Id = id;
    attachment.Bone = id == 40 ? 0xFFFFFFFF : 2;
    attachment.Position = {0, 0, 1};
    attachment.Visibility = {0, kNone16, {0, 10}, Ints({32767, 0})};
    m.Attachments.push_back(attachment);
  }
  test::M2TestCamera camera;
  camera.FieldOfView = 1.0F;
  camera.FarClip = 10;
  camera.NearClip = 0.5F;
  camera.Translation = FloatTrack({0, 10}, {1, 2, 3, 4, 5, 6});
  camera.Position = {1, 1, 1};
  camera.TargetPosition = {0, 0, 2};
  camera.Rotation = FloatTrack({0}, {0.5F});
  m.Cameras = {camera};
  const Model model = Import(m).Value;

  ASSERT_EQ(model.Bones.size(), 3u);
  const TBone& root = model.Bones[0];
  EXPECT_EQ(root.Node.Name, "bone_b0");
  EXPECT_EQ(root.Node.ObjectId, 0);
  EXPECT_EQ(root.Node.Parent, -1);
  EXPECT_EQ(root.GeosetId, kGeosetIdMultiple);
  EXPECT_EQ(root.GeosetAnimId, -1);
  EXPECT_FLOAT_EQ(model.Controllers[root.Node.TranslationTrack].Key(0).Value[0], 1.0F);
  EXPECT_EQ(model.PivotPoints[0], (Vec3{50, 100, 150}));
  const TBone& child = model.Bones[1];
  EXPECT_EQ(child.Node.Name, "bone_b1");
  EXPECT_EQ(child.Node.Parent, 0);
  EXPECT_TRUE(child.Node.Billboarded);
  EXPECT_EQ(child.Node.RotationTrack, -1);
  EXPECT_EQ(model.Controllers[child.Node.ScalingTrack].Key(1).Value[2], 2.0F);  // scaling unscaled
  const TController& hermite = model.Controllers[model.Bones[2].Node.TranslationTrack];
  EXPECT_EQ(hermite.InterpType(), kHermite);
  EXPECT_EQ(hermite.Key(1).Value[0], 200);
  EXPECT_EQ(hermite.Key(1).InTan[0], 250);
  EXPECT_EQ(hermite.Key(1).OutTan[0], 300);
  const TController& rotation = model.Controllers[model.Bones[2].Node.RotationTrack];
  EXPECT_EQ(rotation.GlobalSeqId, 0);
  EXPECT_EQ(rotation.ComponentCount(), 4);
  EXPECT_EQ(rotation.Key(1).Value[3], 0);
  EXPECT_EQ(rotation.Key(1).Value[2], 1);

  std::vector<std::string> names;
  for (const TAttachment& a : model.Attachments) names.push_back(a.Node.Name);
  EXPECT_THAT(names, ElementsAre("Hand First Right Ref", "Hand First Right Ref",
                                 "Hand First Right Ref", "Unk40", "Unk-1"));
  const TAttachment& attachment = model.Attachments[0];
  EXPECT_EQ(attachment.Node.ObjectId, 3);  // after the bones
  EXPECT_EQ(attachment.Node.Parent, 2);
  EXPECT_EQ(model.Attachments[3].Node.Parent, -1);
  EXPECT_EQ(attachment.AttachmentID, -1);
  EXPECT_EQ(model.PivotPoints.size(), 8u);
  EXPECT_EQ(model.PivotPoints[3], (Vec3{0, 0, 50}));
  const TController& visibility = model.Controllers[attachment.VisibilityTrack];
  EXPECT_EQ(visibility.InterpType(), kDontInterp);
  EXPECT_EQ(visibility.Key(0).Value[0], 1.0F);

  ASSERT_EQ(model.Cameras.size(), 1u);
  const TCamera& c = model.Cameras[0];
  EXPECT_EQ(c.Name, "Camera0");
  EXPECT_FLOAT_EQ(c.FieldOfView, 1.2217303F);
  EXPECT_EQ(c.FarClip, 500);
  EXPECT_EQ(c.NearClip, 25);
  EXPECT_EQ(c.Position, (Vec3{50, 50, 50}));
  EXPECT_EQ(c.TargetPosition, (Vec3{0, 0, 100}));
  EXPECT_EQ(model.Controllers[c.TranslationTrack].Key(1).Value[2], 6);  // not scaled
  EXPECT_EQ(c.TargetTranslationTrack, -1);
  EXPECT_EQ(c.RotationTrack, -1);
}

FormatError ImportError(const std::string& bytes) {
  const Expected<LoadedModel> loaded = ImportM2Bytes(bytes, "unit.m2");
  EXPECT_FALSE(loaded.has_value());
  return loaded ? FormatError{} : loaded.error();
}

TEST(M2Import, OtherFilesAndLaterLayoutsAreRefusedClearly) {
  std::string bytes = test::WriteM2(test::MinimalM2());
  bytes[3] = '1';
  FormatError error = ImportError(bytes);
  EXPECT_EQ(error.Kind, FormatErrorKind::WrongFormat);
  EXPECT_EQ(Describe(error),
            "unit.m2:byte 0: not a file of this format: a World of Warcraft model begins with "
            "\"MD20\"");

  M2TestModel later = test::MinimalM2();
  later.Version = 272;
  error = ImportError(test::WriteM2(later));
  EXPECT_EQ(error.Kind, FormatErrorKind::UnsupportedVersion);
  EXPECT_THAT(error.Detail, ::testing::HasSubstr("separate .skin files"));
  later.Version = 260;
  EXPECT_EQ(ImportError(test::WriteM2(later)).Kind, FormatErrorKind::UnsupportedVersion);

  EXPECT_EQ(ImportError("MD20").Kind, FormatErrorKind::UnexpectedEnd);
  EXPECT_EQ(ImportError("").Kind, FormatErrorKind::WrongFormat);

  M2TestModel empty = test::MinimalM2();
  empty.Views[0].Submeshes.clear();
  EXPECT_EQ(ImportError(test::WriteM2(empty)).Kind, FormatErrorKind::NoGeometry);
}

TEST(M2Import, ReferencesOutsideTheFileOrTheirArraysAreErrors) {
  struct Case {
    const char* name;
    void (*damage)(M2TestModel&);
    FormatErrorKind kind;
  };
  const Case cases[] = {
      {"vertex list entry past the vertices", [](M2TestModel& m) { m.Views[0].VertexList[2] = 3; },
       FormatErrorKind::BadReference},
      {"submesh past its vertex list",
       [](M2TestModel& m) { m.Views[0].Submeshes[0].VertexCount = 4; },
       FormatErrorKind::BadReference},
      {"triangle outside its submesh", [](M2TestModel& m) { m.Views[0].Triangles[1] = 7; },
       FormatErrorKind::BadReference},
      {"partial triangle",
       [](M2TestModel& m) {
         m.Views[0].Triangles.push_back(0);
         m.Views[0].Submeshes[0].IndexCount = 4;
       },
       FormatErrorKind::BadReference},
      {"weighted bone past the bones", [](M2TestModel& m) { m.Vertices[1].Bones[0] = 1; },
       FormatErrorKind::BadReference},
      {"texture past the textures", [](M2TestModel& m) { m.Views[0].Units[0].Texture = 1; },
       FormatErrorKind::BadReference},
      {"render flags past their array", [](M2TestModel& m) { m.Views[0].Units[0].RenderFlags = 1; },
       FormatErrorKind::BadReference},
      {"colour past the colours", [](M2TestModel& m) { m.Views[0].Units[0].Colour = 0; },
       FormatErrorKind::BadReference},
      {"transparency past its array", [](M2TestModel& m) { m.Views[0].Units[0].Transparency = 0; },
       FormatErrorKind::BadReference},
      {"order lookup past its array", [](M2TestModel& m) { m.Views[0].Units[0].OrderLookup = 1; },
       FormatErrorKind::BadReference},
      {"texture animation past its array", [](M2TestModel& m) { m.TextureAnimLookup = {0}; },
       FormatErrorKind::BadReference},
      {"parent past the bones", [](M2TestModel& m) { m.Bones[0].Parent = 1; },
       FormatErrorKind::BadReference},
      {"global sequence past its array",
       [](M2TestModel& m) {
         m.Bones[0].Scaling = {1, 0, {0, 1}, Floats({1, 1, 1, 2, 2, 2})};
       },
       FormatErrorKind::BadReference},
      {"interpolation type 4",
       [](M2TestModel& m) {
         m.Bones[0].Scaling = {4, kNone16, {0, 1}, Floats({1, 1, 1, 2, 2, 2})};
       },
       FormatErrorKind::BadNumber},
      {"fewer values than timestamps",
       [](M2TestModel& m) {
         m.Bones[0].Scaling = {1, kNone16, {0, 1}, Floats({1, 1, 1, 2, 2, 2})};
         m.Bones[0].Scaling.ValueCount = 1;
       },
       FormatErrorKind::CountTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M2TestModel m = test::MinimalM2();
    c.damage(m);
    const FormatError error = ImportError(test::WriteM2(m));
    EXPECT_EQ(error.Kind, c.kind) << Describe(error);
    EXPECT_EQ(error.File, "unit.m2");
    EXPECT_THAT(Describe(error.Place), ::testing::StartsWith("byte "));
  }
}

TEST(M2Import, ArraysReachingPastTheFileNameTheirReference) {
  std::string bytes = test::WriteM2(test::MinimalM2());
  const auto setU32 = [&](std::size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); };
  setU32(0x38, static_cast<uint32_t>(bytes.size()));  // the bones' offset
  FormatError error = ImportError(bytes);
  EXPECT_EQ(error.Kind, FormatErrorKind::BadReference);
  EXPECT_EQ(Describe(error.Place), "byte 52");
  EXPECT_THAT(error.Detail, ::testing::HasSubstr("the bones"));

  bytes = test::WriteM2(test::MinimalM2());
  setU32(0x34, 0x7FFFFFFF);  // the bones' count
  error = ImportError(bytes);
  EXPECT_EQ(error.Kind, FormatErrorKind::CountTooLarge);
  EXPECT_EQ(Describe(error.Place), "byte 52");
}

TEST(M2Import, EveryTruncationFailsAndNoCorruptionCrashes) {
  const std::string whole = test::WriteM2(test::MinimalM2());
  for (std::size_t length = 0; length < whole.size(); ++length) {
    // A fresh buffer of exactly this length, so that a sanitizer sees any over-read.
    const std::string cut = whole.substr(0, length);
    EXPECT_FALSE(ImportM2Bytes(cut, "unit.m2").has_value()) << "length " << length;
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const char value : {'\x00', '\x7F', '\xFF'}) {
      std::string damaged = whole;
      damaged[at] = value;
      const Expected<LoadedModel> loaded = ImportM2Bytes(damaged, "unit.m2");
      if (!loaded) {
        EXPECT_FALSE(Describe(loaded.error()).empty());
      }
    }
  }
}

}  // namespace
}  // namespace tarkel
