// Reading, writing and reading again keeps every model of the corpus as it
// was, and writing is repeatable to the byte. The written file orders its
// blocks and tracks its own way, so the tracks of the model read back are
// numbered in that order: models are compared with their tracks numbered by
// use.

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "formats/mdl/track_numbering.h"
#include "missing_files.h"

namespace tarkel {
namespace {

// Collects the .mdl files directly inside the corpus mdl directory. A missing directory gives an
// empty list. The list is sorted because directory_iterator gives no fixed order, and sorting
// keeps the loop order and failure messages stable.
std::vector<std::filesystem::path> CorpusModels() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(TARKEL_CORPUS_DIR) / "mdl";
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".mdl") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(MdlRoundTrip, EveryReadableCorpusModelComesBackEqual) {
  const auto files = CorpusModels();
  // An empty list goes to TARKEL_SKIP_MISSING with the directory that was searched.
  if (files.empty()) TARKEL_SKIP_MISSING(TARKEL_CORPUS_DIR "/mdl");
  int readable = 0;
  for (const auto& file : files) {
    const auto first = ReadMdl(file.string());
    if (!first) continue;  // malformed or unsupported on purpose
    ++readable;
    // Each readable file is written, read back and compared with its tracks renumbered. The second
    // read must be free of count mismatches, since the writer sets the counts itself. Writing it
    // again must give the same bytes.
    const std::string text = MdlText(first->Value);
    const auto second = ReadMdlText(text, file.filename().string());
    ASSERT_TRUE(second) << file.filename() << ": " << Describe(second.error());
    EXPECT_TRUE(RenumberTracksByUse(second->Value) == RenumberTracksByUse(first->Value))
        << file.filename();
    // Only BlockCountMismatch fails the test; other notice kinds on the second read are allowed.
    for (const ReadNotice& notice : second->Notices) {
      EXPECT_NE(notice.Kind, ReadNoticeKind::BlockCountMismatch)
          << file.filename() << ": " << Describe(notice);
    }
    EXPECT_EQ(MdlText(second->Value), text) << file.filename();
  }
  // At least 25 corpus files must read, so a corpus that mostly fails to load cannot pass by
  // skipping them.
  EXPECT_GE(readable, 25);
}

// Builds a track with two keys, at frame 33 and frame 2000000000. The values fill only the first
// `components` slots and include a tiny exponent, a value near the float maximum and negative
// zero. Tangents are set only for Hermite and Bezier.
TController Track(int32_t interp, int32_t components, int32_t globalSeqId = -1) {
  TController track(interp, components, globalSeqId);
  // Only the slots the track uses hold values.
  const std::array<float, 4> value = {0.1f, -2e-7f, 3e38f, -0.0f};
  const bool tangents = interp == kHermite || interp == kBezier;
  TControllerKey key;
  key.Frame = 33;
  for (int32_t c = 0; c < components; ++c) {
    key.Value[c] = value[c];
    // InTan runs 1, 2, 3 and OutTan runs -1, -2, -3 by component, so swapping the two or
    // reordering the components would show.
    key.InTan[c] = tangents ? static_cast<float>(c + 1) : 0;
    key.OutTan[c] = tangents ? -static_cast<float>(c + 1) : 0;
  }
  track.AppendKey(key);
  key.Frame = 2000000000;
  track.AppendKey(key);
  return track;
}

// Values that the usual files do not hold: zeros where "not given" is -1,
// negative numbers, exponents, every flag and every word.
Model UnusualModel() {
  Model model;
  model.ModelName = "Mixed Case \xD6\xD0\xCE\xC4";  // GBK bytes stay bytes
  model.BlendTime = 0;
  // The extent mixes a tiny negative value, a value near the float maximum and a BoundsRadius of
  // 0.
  model.ModelExtent = {{-1e-9f, 0, 0}, {0, 0, 3e38f}, 0};
  model.GlobalSequences = {2, 1000};
  TSequence sequence;
  sequence.Name = "Stand Ready";
  sequence.Rarity = 0;
  sequence.MoveSpeed = 0;
  sequence.NonLooping = true;
  model.Sequences = {sequence};
  // The first texture has no image but has a ReplaceableId and both wrap flags. The second has a
  // path and no flags.
  model.Textures = {{"", 1, true, true}, {"Textures\\A.blp", 0, false, false}};
  TMaterial material;
  material.PriorityPlane = 0;
  material.SortPrimsFarZ = true;
  material.FullResolution = true;
  // One layer for each integer from kFilterNone to kFilterAddAlpha inclusive. TextureID = mode - 2
  // gives each layer a different id, negative for modes below 2.
  for (int32_t mode = kFilterNone; mode <= kFilterAddAlpha; ++mode) {
    TLayer layer;
    layer.FilterMode = mode;
    layer.Alpha = mode == kFilterNone ? -0.5f : 0;
    layer.TextureID = mode - 2;
    layer.TVertexAnimId = 0;
    layer.CoordId = 0;
    // Only the Blend layer gets NoDepthSet, NoDepthTest and SphereEnvMap.
    layer.NoDepthSet = layer.NoDepthTest = layer.SphereEnvMap = mode == kFilterBlend;
    material.Layers.push_back(layer);
  }
  material.Layers[1].AlphaStatic = false;
  material.Layers[1].AlphaTrack = 0;
  material.Layers[1].Alpha = 2;  // the key count of an animated alpha
  // Layer 2's texture becomes animated on controller 1, with TextureID holding the key count of 2.
  material.Layers[2].TextureStatic = false;
  material.Layers[2].TextureTrack = 1;
  material.Layers[2].TextureID = 2;
  // The default second material checks that an empty material survives the round trip.
  model.Materials = {material, TMaterial{}};
  // Each controller is used exactly once. 0 is layer 1's alpha, 1 is layer 2's texture, 2 is the
  // ribbon colour, 3 is the texture anim's rotation, 4 is the bone translation and 5 is the
  // light's AttenuationEnd. The global sequence ids 1 and 0 fall within the two durations.
  model.Controllers = {Track(kLinear, 1), Track(kDontInterp, 1, 1), Track(kHermite, 3, 0),
                       Track(kBezier, 4), Track(kLinear, 3),        Track(kLinear, 1)};
  TTextureAnim textureAnim;
  textureAnim.RotationTrack = 3;
  model.TextureAnims = {textureAnim};

  TGeoset geoset;
  // Vertices include a tiny value, negative zero and a value with many significant digits.
  geoset.Vertices = {{1e-20f, -0.0f, 123456.79f}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  geoset.Normals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
  geoset.TVertices = {{0.5f, 1}, {0, 0}, {1, 1}, {0.25f, 0.75f}};
  geoset.ExtraTVertices = {{{1, 0}, {0, 1}, {1, 1}, {0, 0}}};
  geoset.VertexGroup = {0, 1, 1, 0};
  // VertexGroup indexes into Groups, which has two entries. The second geoset anim is
  // default-constructed.
  geoset.Faces = {{0, 1, 2}, {1, 2, 3, 3, 2, 0}};
  geoset.Groups = {{0}, {0, 1}};
  geoset.Anims = {{{0, 0, 0}, {1, 1, 1}, 600}, {}};
  geoset.Extent = {{-1, -2, -3}, {1, 2, 3}, 0};
  // MaterialID 1 points at the empty second material.
  geoset.MaterialID = 1;
  geoset.SelectionGroup = -3;
  geoset.Unselectable = true;
  model.Geosets = {geoset};
  TGeosetAnim geosetAnim;
  // A negative colour component is written with ColorGiven set and an alpha of 0.
  geosetAnim.Color = {-1, 0.5f, 0.25f};
  geosetAnim.ColorGiven = true;
  geosetAnim.Alpha = 0;
  geosetAnim.DropShadow = true;
  geosetAnim.GeosetId = 0;
  model.GeosetAnims = {geosetAnim};

  TBone bone;
  bone.Node.Name = "Bone_Root";
  bone.Node.ObjectId = 0;
  // The bone uses the Multiple and None constants, while the helper uses 0 for both ids.
  bone.GeosetId = kGeosetIdMultiple;
  bone.GeosetAnimId = kGeosetAnimIdNone;
  bone.Node.Billboarded = bone.Node.BillboardedLockX = bone.Node.BillboardedLockY = true;
  bone.Node.BillboardedLockZ = bone.Node.CameraAnchored = true;
  bone.Node.DontInheritTranslation = true;
  bone.Node.TranslationTrack = 4;
  model.Bones = {bone};
  TBone helper;
  helper.Node.Name = "Helper01";
  helper.Node.ObjectId = 1;
  helper.Node.Parent = 0;
  helper.GeosetId = 0;
  helper.GeosetAnimId = 0;
  model.Helpers = {helper};
  TLight light;
  light.Node.Name = "Omni";
  light.Node.ObjectId = 2;
  light.LightType = kLightAmbient;
  light.AttenuationStart = 0;
  light.AttenuationEnd = 5;  // a track index
  // AttenuationEnd is marked animated, so its 5 refers to controller 5.
  light.AttenuationEndStatic = false;
  light.Intensity = 0;
  light.Color = {0, 0, 0};
  light.AmbIntensity = 0;
  light.AmbColor = {0, 0, 0};
  light.VisibilityTrack = -1;
  model.Lights = {light};
  TAttachment attachment;
  attachment.Node.Name = "Origin Ref";
  attachment.Node.ObjectId = 3;
  attachment.AttachmentID = 0;
  attachment.Path = "Abilities\\Weapons\\X.mdl";
  model.Attachments = {attachment};
  TParticleEmitter emitter;
  emitter.Node.Name = "PE";
  emitter.Node.ObjectId = 4;
  emitter.EmitterUsesMDL = true;
  emitter.EmissionRate = 0;
  // Each value here is 0 or negative, differing from the -1 and -1000000 that missing entries
  // give, except Gravity -1, which is not Gravity's missing default.
  emitter.Gravity = -1;
  emitter.Longitude = 0;
  emitter.Latitude = -0.5f;
  emitter.LifeSpan = 0;
  emitter.InitVelocity = 0;
  emitter.Path = "x.mdl";
  model.ParticleEmitters = {emitter};
  TParticleEmitter2 emitter2;
  emitter2.Node.Name = "PE2";
  emitter2.Node.ObjectId = 5;
  emitter2.Node.DontInheritScaling = true;
  emitter2.SortPrimsFarZ = emitter2.Unshaded = emitter2.LineEmitter = true;
  emitter2.Unfogged = emitter2.ModelSpace = emitter2.XYQuad = emitter2.Squirt = true;
  emitter2.Speed = 0;
  emitter2.Variation = 0;
  emitter2.Latitude = 0;
  emitter2.Gravity = 0;
  emitter2.LifeSpan = 0;
  emitter2.EmissionRate = 0;
  emitter2.Width = -1;
  emitter2.Length = 1e-5f;
  emitter2.FilterMode = kEmitterModulate2x;
  // Rows and Columns of 0 differ from the default of 1 that missing entries give, so they only
  // survive if the writer emits them.
  emitter2.Rows = 0;
  emitter2.Columns = 0;
  emitter2.HeadOrTail = 1;
  emitter2.TailLength = -5;
  emitter2.Time = 0;
  emitter2.SegmentColor = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  emitter2.SegmentAlpha = {255, 0, -1};
  emitter2.ParticleScaling = {1, 2, 3};
  emitter2.LifeSpanUVAnim = {1, 2, 3};
  emitter2.DecayUVAnim = {4, 5, 6};
  emitter2.TailUVAnim = {7, 8, 9};
  emitter2.TailDecayUVAnim = {10, 11, 12};
  emitter2.TextureID = -1;
  emitter2.ReplaceableId = 2;
  emitter2.PriorityPlane = 0;
  model.ParticleEmitters2 = {emitter2};
  TRibbonEmitter ribbon;
  ribbon.Node.Name = "RE";
  ribbon.Node.ObjectId = 6;
  ribbon.HeightAbove = 0;
  ribbon.HeightBelow = 0;
  ribbon.Alpha = 0;
  ribbon.Color = {2, 0, 0};  // a track index
  ribbon.ColorStatic = false;
  ribbon.TextureSlot = 2;
  // -1000000 differs from the ribbon EmissionRate's missing default of -1.
  ribbon.EmissionRate = -1000000;
  ribbon.LifeSpan = 0;
  ribbon.Gravity = 0;
  ribbon.Rows = 0;
  ribbon.Columns = -1;
  ribbon.MaterialID = -1;
  model.RibbonEmitters = {ribbon};
  TCamera camera;
  camera.Name = "Camera01";
  camera.FieldOfView = 0;
  // FarClip equals its missing-entry default of -1000000, and NearClip of 0 does not.
  camera.FarClip = -1000000;
  camera.NearClip = 0;
  model.Cameras = {camera};
  TEventObject event;
  event.Node.Name = "SNDxMixedCase";
  event.Node.ObjectId = 7;
  event.GlobalSeqId = 1;
  event.EventFrames = {0, -5};
  model.EventObjects = {event};
  // One shape per kind, each with a single vertex and a BoundsRadius of 0.
  for (int32_t kind : {kShapeBox, kShapePlane, kShapeCylinder, kShapeSphere}) {
    TCollisionShape shape;
    shape.Node.Name = "Shape";
    shape.Node.ObjectId = 8 + kind;
    shape.ShapeType = kind;
    shape.Vertices = {{1, 2, 3}};
    shape.BoundsRadius = 0;
    model.CollisionShapes.push_back(shape);
  }
  // Twelve default-constructed pivot points.
  model.PivotPoints.resize(12);
  return model;
}

// Each record list is compared on its own, then the whole model, and last the written text of the
// read model against the first text.
TEST(MdlRoundTrip, UnusualValuesSurviveAWriteAndARead) {
  const Model model = UnusualModel();
  const std::string text = MdlText(model);
  const auto read = ReadMdlText(text, "unusual.mdl");
  // On failure this prints the read error along with the full written text.
  ASSERT_TRUE(read) << Describe(read.error()) << "\n" << text;
  const Model back = RenumberTracksByUse(read->Value);
  const Model want = RenumberTracksByUse(model);
  // Field by field, so a failure names the record kind.
  EXPECT_EQ(back.Sequences, want.Sequences);
  EXPECT_EQ(back.Textures, want.Textures);
  EXPECT_EQ(back.Materials, want.Materials);
  EXPECT_EQ(back.Geosets, want.Geosets);
  EXPECT_EQ(back.GeosetAnims, want.GeosetAnims);
  EXPECT_EQ(back.Bones, want.Bones);
  EXPECT_EQ(back.Helpers, want.Helpers);
  EXPECT_EQ(back.Lights, want.Lights);
  EXPECT_EQ(back.Attachments, want.Attachments);
  EXPECT_EQ(back.ParticleEmitters, want.ParticleEmitters);
  EXPECT_EQ(back.ParticleEmitters2, want.ParticleEmitters2);
  EXPECT_EQ(back.RibbonEmitters, want.RibbonEmitters);
  EXPECT_EQ(back.Cameras, want.Cameras);
  EXPECT_EQ(back.EventObjects, want.EventObjects);
  EXPECT_EQ(back.CollisionShapes, want.CollisionShapes);
  EXPECT_EQ(back.Controllers, want.Controllers);
  EXPECT_TRUE(back == want);
  EXPECT_EQ(MdlText(read->Value), text);
}

}  // namespace
}  // namespace tarkel
