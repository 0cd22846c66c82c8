// Bones, helpers, lights, attachments, pivots, emitters, cameras, event
// objects and collision shapes.

#include <gtest/gtest.h>

#include "formats/mdl/mdl_read_support.h"

namespace tarkel {
namespace {

// Each case splices its entries into a minimal bone after ObjectId. Case does not matter for the
// words, so "Multiple" and "multiple" both become kGeosetIdMultiple and "None" and "NONE" both
// become kGeosetAnimIdNone. Numbers are taken as written. An empty entry list leaves both ids at
// -1.
TEST(MdlReadBone, GeosetIdWordsAndNumbers) {
  const struct {
    const char* entries;
    int32_t geosetId;
    int32_t geosetAnimId;
  } cases[] = {
      {"GeosetId Multiple, GeosetAnimId None,", kGeosetIdMultiple, kGeosetAnimIdNone},
      {"GeosetId 3, GeosetAnimId 1,", 3, 1},
      {"geosetid multiple, geosetanimid NONE,", kGeosetIdMultiple, kGeosetAnimIdNone},
      {"", -1, -1},
  };
  for (const auto& c : cases) {
    const Model model = MustReadModel(std::string("Bone \"b\" { ObjectId 0, ") + c.entries + " }");
    // ASSERT returns from the whole test, so a read that yields no bone stops before Bones[0] is
    // indexed. The streamed entries name the failing case.
    ASSERT_EQ(model.Bones.size(), 1u) << c.entries;
    EXPECT_EQ(model.Bones[0].GeosetId, c.geosetId) << c.entries;
    EXPECT_EQ(model.Bones[0].GeosetAnimId, c.geosetAnimId) << c.entries;
  }
}

// Tracks are numbered in the order they appear in the text. Visibility comes first in the bone, so
// it is controller 0, and Rotation is controller 1. The helper's DontInherit names only
// Translation, and the helper gives no Translation track, so its TranslationTrack stays at -1.
TEST(MdlReadBone, FlagsDontInheritAndTracksOfBonesAndHelpers) {
  const Model model = MustReadModel(R"(
Bone "Chest Bone" {
  ObjectId 0,
  Parent -1,
  Billboarded, BillboardedLockX, BillboardedLockY, BillboardedLockZ, CameraAnchored,
  DontInherit { Rotation, Scaling },
  Visibility 2 { DontInterp, 0: 1, 50: 0, }
  Rotation 1 { Linear, 0: { 0, 0, 0, 1 }, }
}
Helper "HELPER Mixed" {
  ObjectId 1,
  Parent 0,
  DontInherit { Translation },
})");
  ASSERT_EQ(model.Bones.size(), 1u);
  ASSERT_EQ(model.Helpers.size(), 1u);
  const TBone& bone = model.Bones[0];
  EXPECT_EQ(bone.Node.Name, "Chest Bone");
  // Each flag word written without a value sets its field to true.
  EXPECT_TRUE(bone.Node.Billboarded && bone.Node.BillboardedLockX && bone.Node.BillboardedLockY &&
              bone.Node.BillboardedLockZ && bone.Node.CameraAnchored);
  // DontInherit { Rotation, Scaling } sets exactly those two fields and leaves Translation false.
  EXPECT_TRUE(bone.Node.DontInheritRotation);
  EXPECT_FALSE(bone.Node.DontInheritTranslation);
  EXPECT_TRUE(bone.Node.DontInheritScaling);
  EXPECT_EQ(bone.VisibilityTrack, 0);
  // Visibility is a one-component track, and key 1 is its frame-50 key with value 0.
  EXPECT_EQ(model.Controllers[0].ComponentCount(), 1);
  EXPECT_EQ(model.Controllers[0].Key(1).Value[0], 0);
  EXPECT_EQ(bone.Node.RotationTrack, 1);
  // Rotation keys carry four components, as in the { 0, 0, 0, 1 } key above.
  EXPECT_EQ(model.Controllers[1].ComponentCount(), 4);
  const TBone& helper = model.Helpers[0];
  EXPECT_EQ(helper.Node.Name, "HELPER Mixed");
  EXPECT_EQ(helper.Node.ObjectId, 1);
  EXPECT_EQ(helper.Node.Parent, 0);
  EXPECT_TRUE(helper.Node.DontInheritTranslation);
  EXPECT_EQ(helper.Node.TranslationTrack, -1);
}

TEST(MdlReadBone, NamesAreBytes) {
  // GBK-encoded Chinese and Windows-1251 Cyrillic come back byte for byte.
  const std::string gbk = "\xB9\xC7\xF7\xC0";
  const std::string cyrillic = "\xCA\xEE\xF1\xF2\xFC";
  const Model model = MustReadModel("Bone \"" + gbk + "\" { ObjectId 0, }\nHelper \"" + cyrillic +
                                    "\" { ObjectId 1, }");
  // The names are compared with operator==, so any change to a single byte fails.
  EXPECT_EQ(model.Bones[0].Node.Name, gbk);
  EXPECT_EQ(model.Helpers[0].Node.Name, cyrillic);
}

// Glow mixes static constants with animated fields. For an animated field the stored number is the
// index of its controller, not a value. Tracks are taken in text order: AttenuationEnd is 0,
// AmbColor is 1 and Visibility is 2. Bare and Sky only name a light type.
TEST(MdlReadLight, ConstantsTracksAndDefaults) {
  const Model model = MustReadModel(R"(
Light "Glow" {
  ObjectId 2,
  Parent 0,
  Omnidirectional,
  DontInherit { Rotation, Scaling },
  static AttenuationStart 80,
  AttenuationEnd 2 { Linear, 0: 100, 10: 200, }
  static Intensity 5,
  static Color { 1, 0.5, 0.25 },
  AmbColor 2 { Linear, 0: { 1, 1, 1 }, 10: { 0, 0, 0 }, }
  Visibility 1 { DontInterp, 0: 1, }
}
Light "Bare" { Directional, }
Light "Sky" { Ambient, })");
  ASSERT_EQ(model.Lights.size(), 3u);
  const TLight& light = model.Lights[0];
  EXPECT_EQ(light.LightType, kLightOmnidirectional);
  EXPECT_TRUE(light.Node.DontInheritRotation && light.Node.DontInheritScaling);
  EXPECT_FALSE(light.Node.DontInheritTranslation);
  // "static AttenuationStart 80" keeps the number itself and marks the field static.
  EXPECT_EQ(light.AttenuationStart, 80);
  EXPECT_TRUE(light.AttenuationStartStatic);
  EXPECT_FALSE(light.AttenuationEndStatic);
  EXPECT_EQ(light.AttenuationEnd, 0);  // the index of its track, as a float
  EXPECT_EQ(light.Color, (Vec3{1, 0.5f, 0.25f}));
  EXPECT_TRUE(light.ColorStatic);
  EXPECT_FALSE(light.AmbColorStatic);
  EXPECT_EQ(light.AmbColor, (Vec3{1, 1, 1}));  // track 1 in the first component
  // Controller 1 is AmbColor's track, with three components per key.
  EXPECT_EQ(model.Controllers[1].ComponentCount(), 3);
  // Visibility is the third track in the block, after AttenuationEnd and AmbColor, so its index is
  // 2.
  EXPECT_EQ(light.VisibilityTrack, 2);
  const TLight& bare = model.Lights[1];
  EXPECT_EQ(bare.LightType, kLightDirectional);
  // Bare has no ObjectId entry, so its ObjectId stays at -1.
  EXPECT_EQ(bare.Node.ObjectId, -1);
  // What MDX stores for values a light leaves out.
  EXPECT_EQ(bare.AmbIntensity, 0);
  EXPECT_EQ(bare.AmbColor, (Vec3{1, 1, 1}));
  EXPECT_EQ(bare.Intensity, 0);
  // The Ambient word alone picks kLightAmbient.
  EXPECT_EQ(model.Lights[2].LightType, kLightAmbient);
}

// Name and Path keep their case and their backslashes. The expected C++ literal escapes each
// backslash, so the string read from the file holds single ones.
TEST(MdlReadAttachment, PathAndNameKeepCase) {
  const Model model = MustReadModel(R"(
Attachment "Hand Right Ref" {
  ObjectId 3,
  Parent 1,
  AttachmentID 2,
  Path "Abilities\Weapons\Sword.MDL",
  Visibility 1 { DontInterp, 0: 0, }
}
Attachment "Origin Ref" { ObjectId 4, })");
  ASSERT_EQ(model.Attachments.size(), 2u);
  EXPECT_EQ(model.Attachments[0].Node.Name, "Hand Right Ref");
  EXPECT_EQ(model.Attachments[0].Path, "Abilities\\Weapons\\Sword.MDL");
  EXPECT_EQ(model.Attachments[0].AttachmentID, 2);
  // Visibility is the attachment's only track, so it is controller 0.
  EXPECT_EQ(model.Attachments[0].VisibilityTrack, 0);
  // Without an AttachmentID entry the field is -1, and Path stays empty.
  EXPECT_EQ(model.Attachments[1].AttachmentID, -1);
  EXPECT_TRUE(model.Attachments[1].Path.empty());
}

// Points come back in text order. The second point checks a negative value, a decimal and an
// exponent: 6e1 is 60.
TEST(MdlReadPivotPoints, InOrder) {
  const Model model = MustReadModel("PivotPoints 2 { { 1, 2, 3 }, { -4, 5.5, 6e1 }, }");
  EXPECT_EQ(model.PivotPoints, (std::vector<Vec3>{{1, 2, 3}, {-4, 5.5f, 60}}));
}

// Smoke sets only ObjectId, so it pins the defaults. Sparks nests a Particle block whose LifeSpan,
// InitVelocity and Path land on the emitter itself, beside its own fields.
TEST(MdlReadParticleEmitter, DefaultsAndTheParticleBlock) {
  const Model model = MustReadModel(R"(
ParticleEmitter "Smoke" { ObjectId 5, }
ParticleEmitter "Sparks" {
  ObjectId 6,
  Parent 5,
  EmitterUsesMDL,
  static EmissionRate 10,
  Gravity 2 { Linear, 0: 1, 10: 2, }
  static Longitude 0.5,
  Particle {
    static LifeSpan 1.5,
    static InitVelocity 100,
    Path "Models\Spark.mdl",
  }
  Visibility 1 { DontInterp, 0: 1, }
})");
  ASSERT_EQ(model.ParticleEmitters.size(), 2u);
  const TParticleEmitter& bare = model.ParticleEmitters[0];
  EXPECT_FALSE(bare.EmitterUsesMDL);
  EXPECT_EQ(bare.EmissionRate, -1);
  // Gravity and InitVelocity default to -1000000, while EmissionRate, Longitude, Latitude and
  // LifeSpan default to -1.
  EXPECT_EQ(bare.Gravity, -1000000);
  EXPECT_EQ(bare.Longitude, -1);
  EXPECT_EQ(bare.Latitude, -1);
  EXPECT_EQ(bare.LifeSpan, -1);
  EXPECT_EQ(bare.InitVelocity, -1000000);
  // Without a Parent entry, Parent is -1.
  EXPECT_EQ(bare.Node.Parent, -1);
  const TParticleEmitter& e = model.ParticleEmitters[1];
  EXPECT_TRUE(e.EmitterUsesMDL);
  EXPECT_EQ(e.EmissionRate, 10);
  EXPECT_FALSE(e.GravityStatic);
  EXPECT_EQ(e.Gravity, 0);  // track 0
  EXPECT_EQ(e.Longitude, 0.5f);
  EXPECT_EQ(e.LifeSpan, 1.5f);
  EXPECT_EQ(e.InitVelocity, 100);
  EXPECT_EQ(e.Path, "Models\\Spark.mdl");
  // Gravity's track came first as 0, so the Visibility track that follows is 1.
  EXPECT_EQ(e.VisibilityTrack, 1);
}

// Bare pins the defaults: Blend filter, one row, one column, HeadOrTail 0, and -1 or -1000000 for
// the unset numbers. Full sets every flag word and mixes constants written with and without
// "static" with one animated field.
TEST(MdlReadParticleEmitter2, SettingsWordsAndDefaults) {
  const Model model = MustReadModel(R"(
ParticleEmitter2 "Bare" { ObjectId 0, }
ParticleEmitter2 "Full" {
  ObjectId 1,
  DontInherit { Translation },
  SortPrimsFarZ, Unshaded, LineEmitter, Unfogged, ModelSpace, XYQuad, Squirt,
  static Speed 50,
  Variation 2 { Linear, 0: 0.1, 9: 0.2, }
  static Latitude 30,
  static Gravity -9.5,
  LifeSpan 1.5,
  static EmissionRate 20,
  static Width 5,
  static Length 6,
  Modulate2x,
  Rows 4,
  Columns 8,
  Tail,
  TailLength 2,
  Time 0.5,
  SegmentColor {
    Color { 1, 0, 0 },
    Color { 0, 1, 0 },
    Color { 0, 0, 1 },
  },
  Alpha { 255, 128, 0 },
  ParticleScaling { 1, 2, 3 },
  LifeSpanUVAnim { 0, 1, 2 },
  DecayUVAnim { 3, 4, 5 },
  TailUVAnim { 6, 7, 8 },
  TailDecayUVAnim { 9, 10, 11 },
  TextureID 3,
  ReplaceableId 2,
  PriorityPlane 1,
})");
  ASSERT_EQ(model.ParticleEmitters2.size(), 2u);
  const TParticleEmitter2& bare = model.ParticleEmitters2[0];
  EXPECT_EQ(bare.FilterMode, kEmitterBlend);
  EXPECT_EQ(bare.Rows, 1);
  EXPECT_EQ(bare.Columns, 1);
  EXPECT_EQ(bare.HeadOrTail, 0);
  EXPECT_EQ(bare.Speed, -1000000);
  EXPECT_EQ(bare.Variation, -1);
  EXPECT_EQ(bare.TailLength, -1000000);
  EXPECT_EQ(bare.Time, -1000000);
  EXPECT_EQ(bare.TextureID, 0);
  EXPECT_EQ(bare.PriorityPlane, 0);
  const TParticleEmitter2& e = model.ParticleEmitters2[1];
  EXPECT_TRUE(e.Node.DontInheritTranslation);
  EXPECT_TRUE(e.SortPrimsFarZ && e.Unshaded && e.LineEmitter && e.Unfogged && e.ModelSpace &&
              e.XYQuad && e.Squirt);
  EXPECT_EQ(e.Speed, 50);
  EXPECT_FALSE(e.VariationStatic);
  EXPECT_EQ(e.Variation, 0);  // track 0
  // "static Gravity -9.5" keeps its sign.
  EXPECT_EQ(e.Gravity, -9.5f);
  // LifeSpan has no "static" prefix, yet it is still read as a constant.
  EXPECT_EQ(e.LifeSpan, 1.5f);
  EXPECT_EQ(e.Width, 5);
  EXPECT_EQ(e.Length, 6);
  // Modulate2x stands alone as a word in the block, and that word sets FilterMode.
  EXPECT_EQ(e.FilterMode, kEmitterModulate2x);
  EXPECT_EQ(e.Rows, 4);
  EXPECT_EQ(e.Columns, 8);
  // The Tail word gives HeadOrTail 1.
  EXPECT_EQ(e.HeadOrTail, 1);
  EXPECT_EQ(e.TailLength, 2);
  EXPECT_EQ(e.Time, 0.5f);
  // The three Color entries of SegmentColor fill the array in order. Only the first and last are
  // checked here.
  EXPECT_EQ(e.SegmentColor[0], (Vec3{1, 0, 0}));
  EXPECT_EQ(e.SegmentColor[2], (Vec3{0, 0, 1}));
  // The Alpha block fills SegmentAlpha as integers.
  EXPECT_EQ(e.SegmentAlpha, (std::array<int32_t, 3>{255, 128, 0}));
  EXPECT_EQ(e.ParticleScaling, (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(e.TailDecayUVAnim, (std::array<int32_t, 3>{9, 10, 11}));
  EXPECT_EQ(e.TextureID, 3);
  EXPECT_EQ(e.ReplaceableId, 2);
  EXPECT_EQ(e.PriorityPlane, 1);
}

// Head gives 0, Tail gives 1 and Both gives 2. Each case also carries one filter word. The last
// case has no head or tail word, so HeadOrTail stays 0: the entry "TailLength 3" is not taken as
// Tail.
TEST(MdlReadParticleEmitter2, HeadTailBothAndFilterWords) {
  const struct {
    const char* words;
    int32_t headOrTail;
    int32_t filterMode;
  } cases[] = {
      {"Head, Additive,", 0, kEmitterAdditive},
      {"Tail, Modulate,", 1, kEmitterModulate},
      {"Both, AlphaKey,", 2, kEmitterAlphaKey},
      {"TailLength 3, Blend,", 0, kEmitterBlend},
  };
  for (const auto& c : cases) {
    // The emitter needs no ObjectId for its words to be read.
    const Model model = MustReadModel(std::string("ParticleEmitter2 \"e\" { ") + c.words + " }");
    EXPECT_EQ(model.ParticleEmitters2[0].HeadOrTail, c.headOrTail) << c.words;
    EXPECT_EQ(model.ParticleEmitters2[0].FilterMode, c.filterMode) << c.words;
  }
}

// Bare pins the defaults: HeightAbove, HeightBelow and Gravity are -1000000; Alpha, TextureSlot,
// EmissionRate and LifeSpan are -1; Rows and Columns are 1; MaterialID is 0; Color is zero. In
// Trail, HeightBelow is the first track (0) and Color the second (1).
TEST(MdlReadRibbonEmitter, ConstantsTracksAndDefaults) {
  const Model model = MustReadModel(R"(
RibbonEmitter "Bare" { ObjectId 0, }
RibbonEmitter "Trail" {
  ObjectId 1,
  static HeightAbove 10,
  HeightBelow 1 { Linear, 0: 4, }
  static Alpha 0.75,
  Color 1 { Linear, 0: { 1, 0, 0 }, }
  static TextureSlot 2,
  EmissionRate 30,
  LifeSpan 1.5,
  Gravity 2,
  Rows 2,
  Columns 3,
  MaterialID 1,
})");
  const TRibbonEmitter& bare = model.RibbonEmitters[0];
  EXPECT_EQ(bare.HeightAbove, -1000000);
  EXPECT_EQ(bare.HeightBelow, -1000000);
  EXPECT_EQ(bare.Alpha, -1);
  EXPECT_EQ(bare.TextureSlot, -1);
  EXPECT_EQ(bare.EmissionRate, -1);
  EXPECT_EQ(bare.LifeSpan, -1);
  EXPECT_EQ(bare.Gravity, -1000000);
  EXPECT_EQ(bare.Rows, 1);
  EXPECT_EQ(bare.Columns, 1);
  EXPECT_EQ(bare.MaterialID, 0);
  EXPECT_EQ(bare.Color, (Vec3{0, 0, 0}));
  const TRibbonEmitter& e = model.RibbonEmitters[1];
  EXPECT_EQ(e.HeightAbove, 10);
  EXPECT_FALSE(e.HeightBelowStatic);
  // HeightBelow's track comes first in the text, so the field holds index 0.
  EXPECT_EQ(e.HeightBelow, 0);
  EXPECT_EQ(e.Alpha, 0.75f);
  EXPECT_FALSE(e.ColorStatic);
  // The track index lands in Color's x component. The y and z components are not checked.
  EXPECT_EQ(e.Color.x, 1);  // track 1
  // "static TextureSlot 2" marks the field static and keeps the 2.
  EXPECT_TRUE(e.TextureSlotStatic);
  EXPECT_EQ(e.TextureSlot, 2);
  EXPECT_EQ(e.EmissionRate, 30);
  EXPECT_EQ(e.LifeSpan, 1.5f);
  EXPECT_EQ(e.Gravity, 2);
  EXPECT_EQ(e.Rows, 2);
  EXPECT_EQ(e.Columns, 3);
  EXPECT_EQ(e.MaterialID, 1);
}

// A camera has no ObjectId or Parent here. Its Rotation is track 0 with one component per key, and
// the Translation inside Target is track 1. Both positions are kept as written.
TEST(MdlReadCamera, TargetRotationAndDefaults) {
  const Model model = MustReadModel(R"(
Camera "Portrait" {
  Position { 1, 2, 3 },
  Rotation 1 { Linear, 0: 0.5, }
  FieldOfView 0.7854,
  FarClip 1000,
  NearClip 8,
  Target {
    Position { 4, 5, 6 },
    Translation 1 { Linear, 0: { 1, 1, 1 }, }
  }
}
Camera "Bare" { Target { Position { 0, 0, 1 }, } })");
  ASSERT_EQ(model.Cameras.size(), 2u);
  const TCamera& c = model.Cameras[0];
  EXPECT_EQ(c.Position, (Vec3{1, 2, 3}));
  EXPECT_EQ(c.RotationTrack, 0);
  EXPECT_EQ(model.Controllers[0].ComponentCount(), 1);  // a roll angle
  EXPECT_EQ(c.FieldOfView, 0.7854f);
  EXPECT_EQ(c.FarClip, 1000);
  EXPECT_EQ(c.NearClip, 8);
  EXPECT_EQ(c.TargetPosition, (Vec3{4, 5, 6}));
  // The target's Translation is the second track in the text, so its index is 1.
  EXPECT_EQ(c.TargetTranslationTrack, 1);
  const TCamera& bare = model.Cameras[1];
  // Bare pins the defaults: FieldOfView is -1, both clip planes are -1000000, and with no target
  // track TargetTranslationTrack is -1.
  EXPECT_EQ(bare.FieldOfView, -1);
  EXPECT_EQ(bare.FarClip, -1000000);
  EXPECT_EQ(bare.NearClip, -1000000);
  EXPECT_EQ(bare.TargetTranslationTrack, -1);
  EXPECT_EQ(bare.TargetPosition, (Vec3{0, 0, 1}));
}

// EventTrack lists frames rather than keys. A GlobalSeqId inside the track is stored on the event
// object, which holds -1 when the entry is absent.
TEST(MdlReadEventObject, FramesAndGlobalSequence) {
  const Model model = MustReadModel(R"(
EventObject "SNDxFootstep" {
  ObjectId 7,
  Parent 0,
  EventTrack 3 { 1, 22, 16777217, }
}
EventObject "FTPxLeft" { EventTrack 1 { GlobalSeqId 2, 500, } })");
  ASSERT_EQ(model.EventObjects.size(), 2u);
  EXPECT_EQ(model.EventObjects[0].Node.Name, "SNDxFootstep");
  // 16777217 is 2^24 + 1, which a 32-bit float cannot hold, so this passes only if frames are
  // parsed as integers.
  EXPECT_EQ(model.EventObjects[0].EventFrames, (std::vector<int32_t>{1, 22, 16777217}));
  EXPECT_EQ(model.EventObjects[0].GlobalSeqId, -1);
  EXPECT_EQ(model.EventObjects[1].EventFrames, (std::vector<int32_t>{500}));
  EXPECT_EQ(model.EventObjects[1].GlobalSeqId, 2);
}

// The shape word that appears sets ShapeType, and Vertices come back in order. Shapes with no
// ObjectId are still kept and counted.
TEST(MdlReadCollisionShape, ShapesAreCountedAsFound) {
  const Model model = MustReadModel(R"(
CollisionShape "Box01" {
  ObjectId 8,
  Box,
  Vertices 2 { { -5, -5, 0 }, { 5, 5, 10 }, }
}
CollisionShape "Ball" { ObjectId 9, Sphere, Vertices 1 { { 0, 0, 5 }, } BoundsRadius 5, }
CollisionShape "Flat" { Plane, }
CollisionShape "Post" { Cylinder, BoundsRadius 2, })");
  ASSERT_EQ(model.CollisionShapes.size(), 4u);
  EXPECT_EQ(model.CollisionShapes[0].ShapeType, kShapeBox);
  EXPECT_EQ(model.CollisionShapes[0].Vertices, (std::vector<Vec3>{{-5, -5, 0}, {5, 5, 10}}));
  // Box has no BoundsRadius entry, so the field is -1.
  EXPECT_EQ(model.CollisionShapes[0].BoundsRadius, -1);
  EXPECT_EQ(model.CollisionShapes[1].ShapeType, kShapeSphere);
  // Here BoundsRadius follows the Vertices block with no comma between them, and it is still read.
  EXPECT_EQ(model.CollisionShapes[1].BoundsRadius, 5);
  EXPECT_EQ(model.CollisionShapes[2].ShapeType, kShapePlane);
  EXPECT_EQ(model.CollisionShapes[3].ShapeType, kShapeCylinder);
}

}  // namespace
}  // namespace tarkel
