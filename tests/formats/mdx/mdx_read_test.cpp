// Reading hand-built MDX files, one chunk kind at a time: the conversions
// between the file's codes and the model's (colour order, codes one apart,
// "not given" markers, integer texture tracks, key sizes). Every fixture also
// writes back byte for byte.

#include <gtest/gtest.h>

#include <limits>

#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"

namespace tarkel {
namespace {

using mdx_test::Bytes;
using mdx_test::FirstDifference;
using mdx_test::MdxFile;
using mdx_test::NodeHeader;
using mdx_test::Track;
using mdx_test::TriangleGeosets;

// Builds one MDX fixture per chunk kind from the mdx_test builders, reads it, and checks the model
// fields the reader fills from the file's codes, flag words and tracks. kInfinity is the float the
// fixtures write where a radius is to mean not given. Read adds a test failure and returns an
// empty Model when loading fails. ReadBack also demands that MdxBytes reproduce the input exactly,
// so tests whose files hold a value that does not come back, such as an infinite radius, use Read
// instead.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Model Read(const std::string& file) {
  const Expected<LoadedModel> loaded = ReadMdxBytes(file, "fixture.mdx");
  if (!loaded) {
    ADD_FAILURE() << Describe(loaded.error());
    return {};
  }
  return loaded->Value;
}

// Reads `file` and checks that it writes back unchanged.
Model ReadBack(const std::string& file) {
  const Model model = Read(file);
  EXPECT_EQ(FirstDifference(MdxBytes(model), file), "same");
  return model;
}

TEST(MdxRead, HeaderSequencesAndGlobalSequences) {
  Bytes sequences;
  auto sequence = [&](std::string_view name, float moveSpeed, uint32_t flags, float rarity,
                      float radius) {
    // Each record is an 80-byte name, frames 100 and 200, move speed, flag word, rarity, a zero
    // word, then the bounds radius and six extent floats.
    sequences.Text(name, 80).Ints({100, 200}).F32(moveSpeed).U32(flags).F32(rarity).U32(0);
    sequences.Floats({radius, -1, -1, -1, 1, 1, 1});
  };
  sequence("Stand", 0.4f, 0, 0.0f, kInfinity);
  sequence("Walk", 2.5f, 1, 3.5f, 12.0f);
  sequence("Run", 0.0f, 0, 2.0f, 0.0f);
  Bytes global;
  global.Ints({0, 1000});
  // An infinite radius does not come back: the model holds none.
  const Model model = Read(
      MdxFile(Bytes().Chunk("SEQS", sequences).Chunk("GLBS", global).Append(TriangleGeosets())));

  // Name, blend time and bounds radius come from the header MdxFile supplies.
  EXPECT_EQ(model.ModelName, "Fixture");
  EXPECT_EQ(model.BlendTime, 150);
  EXPECT_EQ(model.ModelExtent.BoundsRadius, 5);
  ASSERT_EQ(model.Sequences.size(), 3u);
  struct Want {
    float MoveSpeed, Rarity;
    bool NonLooping;
    float Radius;
  };
  // Stand's infinite radius reads as -1 while Run's 0 stays 0, and flag word 1 is what makes Walk
  // non-looping; move speed and rarity are held as written.
  const Want want[] = {{0.4f, 0, false, -1}, {2.5f, 3.5f, true, 12}, {0, 2, false, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(model.Sequences[i].Name);
    EXPECT_EQ(model.Sequences[i].MoveSpeed, want[i].MoveSpeed);
    EXPECT_EQ(model.Sequences[i].Rarity, want[i].Rarity);
    EXPECT_EQ(model.Sequences[i].NonLooping, want[i].NonLooping);
    EXPECT_EQ(model.Sequences[i].Extent.BoundsRadius, want[i].Radius);
  }
  // A duration of 0 is held as read.
  EXPECT_EQ(model.GlobalSequences, (std::vector<int32_t>{0, 1000}));
}

TEST(MdxRead, MaterialsLayersAndTextures) {
  Bytes layers;
  layers.Record(Bytes()
                    .I32(2)  // filter mode 2 = Blend, held as 3
                    .U32(0x1 | 0x10 | 0x80)
                    .I32(0)       // texture
                    .I32(-1)      // no texture animation
                    .I32(0)       // coord id 0 = not given
                    .F32(1.0f));  // alpha 1 = not given
  // The second layer has the other three flag bits and a KMTF texture track with two keys: texture
  // 3 at frame 0 and texture 1 at frame 50.
  layers.Record(Bytes()
                    .I32(6)
                    .U32(0x2 | 0x20 | 0x40)
                    .I32(1)
                    .I32(0)
                    .I32(2)
                    .F32(0.0f)  // a static alpha of 0 stays 0
                    .Append(Track("KMTF", 2, 0, -1, Bytes().Ints({0, 3, 50, 1}))));
  Bytes material;
  // Priority plane 0 and material flags 0x1 and 0x20, then the LAYS tag and its layer count of 2.
  material.I32(0).U32(0x1 | 0x20).Tag("LAYS").U32(2).Append(layers);
  Bytes textures;
  // A replaceable id, a 256-byte path, a zero word and flags; flags 0x3 give both wrap fields.
  textures.I32(0).Text("Textures\\Knight.blp", 256).U32(0).U32(0x3);
  textures.I32(1).Text("", 256).U32(0).U32(0);
  const Model model = ReadBack(MdxFile(Bytes()
                                           .Chunk("MTLS", Bytes().Record(material))
                                           .Chunk("TEXS", textures)
                                           .Append(TriangleGeosets())));

  ASSERT_EQ(model.Materials.size(), 1u);
  const TMaterial& read = model.Materials[0];
  EXPECT_EQ(read.PriorityPlane, 0);
  // Flags 0x1 and 0x20 give ConstantColor and FullResolution and leave SortPrimsFarZ clear.
  EXPECT_TRUE(read.ConstantColor && read.FullResolution && !read.SortPrimsFarZ);
  ASSERT_EQ(read.Layers.size(), 2u);
  const TLayer& first = read.Layers[0];
  // File code 2 reads as model code 3, kFilterBlend; the second layer's code 6 likewise reads as
  // kFilterAddAlpha.
  EXPECT_EQ(first.FilterMode, kFilterBlend);
  EXPECT_TRUE(first.Unshaded && first.TwoSided && first.NoDepthSet);
  EXPECT_FALSE(first.SphereEnvMap || first.Unfogged || first.NoDepthTest);
  // The markers for not given are held as read values, so the model shows 0 and 1 and the writer
  // repeats them.
  EXPECT_EQ(first.CoordId, 0);
  EXPECT_EQ(first.Alpha, 1);
  // With no texture or alpha track both values count as static.
  EXPECT_TRUE(first.AlphaStatic && first.TextureStatic);
  const TLayer& second = read.Layers[1];
  EXPECT_EQ(second.FilterMode, kFilterAddAlpha);
  EXPECT_TRUE(second.SphereEnvMap && second.Unfogged && second.NoDepthTest);
  EXPECT_EQ(second.CoordId, 2);
  EXPECT_EQ(second.Alpha, 0.0f);
  EXPECT_FALSE(second.TextureStatic);
  ASSERT_EQ(second.TextureTrack, 0);
  // The texture track is controller 0 because the first layer has no tracks.
  const TController& textureTrack = model.Controllers[0];
  EXPECT_EQ(textureTrack.InterpType(), kDontInterp);
  ASSERT_EQ(textureTrack.KeyCount(), 2u);
  EXPECT_EQ(textureTrack.Key(0).Value[0], 3.0f);  // stored as the integer 3
  // Frame(1) is the second key's frame, 50.
  EXPECT_EQ(textureTrack.Frame(1), 50);

  ASSERT_EQ(model.Textures.size(), 2u);
  EXPECT_EQ(model.Textures[0].Image, "Textures\\Knight.blp");
  EXPECT_TRUE(model.Textures[0].WrapWidth && model.Textures[0].WrapHeight);
  // An empty path is allowed; the record's first word becomes ReplaceableId.
  EXPECT_EQ(model.Textures[1].ReplaceableId, 1);
}

TEST(MdxRead, GeosetsKeepTheirListsExtentsAndCoordinateSets) {
  Bytes geoset;
  geoset.Tag("VRTX").U32(4).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
  geoset.Tag("NRMS").U32(4).Floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
  // PTYP lists two primitive types and PCNT two index counts of 3 each.
  geoset.Tag("PTYP").U32(2).U32(4).U32(4).Tag("PCNT").U32(2).U32(3).U32(3);
  geoset.Tag("PVTX").U32(6).U16(0).U16(1).U16(2).U16(2).U16(1).U16(3);
  geoset.Tag("GNDX").U32(4).U8(0).U8(0).U8(1).U8(1);
  geoset.Tag("MTGC").U32(2).U32(1).U32(2).Tag("MATS").U32(3).Ints({0, 0, 1});
  // Material id 1, selection group 7, flag word 4, then an infinite bounds radius and six extent
  // floats.
  geoset.I32(1).I32(7).U32(4).Floats({kInfinity, 0, 0, 0, 1, 1, 0});
  // Two animation extents, the first with radius 0 and the second with radius 3.
  geoset.U32(2).Floats({0, 0, 0, 0, 1, 1, 1}).Floats({3, 0, 0, 0, 1, 1, 1});
  // UVAS says two coordinate sets follow, each in its own UVBS block.
  geoset.Tag("UVAS").U32(2);
  geoset.Tag("UVBS").U32(4).Floats({0, 0, 1, 0, 0, 1, 1, 1});
  geoset.Tag("UVBS").U32(4).Floats({0.5f, 0, 1, 0, 0, 1, 1, 1});
  // The infinite radius (not given) comes back as 0.
  const Model model = Read(MdxFile(Bytes().Chunk("GEOS", Bytes().Record(geoset))));

  ASSERT_EQ(model.Geosets.size(), 1u);
  const TGeoset& read = model.Geosets[0];
  EXPECT_EQ(read.Vertices.size(), 4u);
  EXPECT_EQ(read.Vertices[3], (Vec3{1, 1, 0}));
  // PCNT's counts 3 and 3 split the six PVTX indices into faces {0,1,2} and {2,1,3}.
  ASSERT_EQ(read.Faces.size(), 2u);
  EXPECT_EQ(read.Faces[1], (TFace{2, 1, 3}));
  EXPECT_TRUE(read.FaceTypes.empty());  // all triangles
  EXPECT_EQ(read.VertexGroup, (std::vector<int32_t>{0, 0, 1, 1}));
  // MTGC sizes 1 and 2 split MATS {0,0,1} into groups {0} and {0,1}.
  EXPECT_EQ(read.Groups, (std::vector<TFace>{{0}, {0, 1}}));
  EXPECT_EQ(read.MaterialID, 1);
  EXPECT_EQ(read.SelectionGroup, 7);
  // Flag word 4 is what sets Unselectable.
  EXPECT_TRUE(read.Unselectable);
  EXPECT_EQ(read.Extent.BoundsRadius, -1);  // infinity: not given
  ASSERT_EQ(read.Anims.size(), 2u);
  EXPECT_EQ(read.Anims[0].BoundsRadius, -1);  // here 0 is what means not given
  EXPECT_EQ(read.Anims[1].BoundsRadius, 3);
  // The first UVBS set fills TVertices and the second goes to ExtraTVertices.
  EXPECT_EQ(read.TVertices[1], (Vec2{1, 0}));
  ASSERT_EQ(read.ExtraTVertices.size(), 1u);
  EXPECT_EQ(read.ExtraTVertices[0][0], (Vec2{0.5f, 0}));
}

TEST(MdxRead, GeosetAnimationsReverseColoursAndTheirTracks) {
  Bytes staticColour;
  // Alpha 0.5, flags 0x1 and 0x2, and a colour the model holds in reverse order: 0.2, 0.4, 0.6
  // reads as 0.6, 0.4, 0.2.
  staticColour.F32(0.5f).U32(0x1 | 0x2).Floats({0.2f, 0.4f, 0.6f}).I32(0);
  Bytes animated;
  animated.F32(1).U32(0).Floats({1, 1, 1}).I32(0);
  // Interpolation 1 with one key: alpha 0.25 at frame 0.
  animated.Append(Track("KGAO", 1, 1, -1, Bytes().I32(0).F32(0.25f)));
  // A Hermite colour key: value, in-tangent and out-tangent, each reversed.
  animated.Append(
      Track("KGAC", 1, 2, 0, Bytes().I32(10).Floats({0.2f, 0.4f, 0.6f, 1, 2, 3, 4, 5, 6})));
  const Model model = ReadBack(
      MdxFile(TriangleGeosets().Chunk("GEOA", Bytes().Record(staticColour).Record(animated))));

  ASSERT_EQ(model.GeosetAnims.size(), 2u);
  const TGeosetAnim& first = model.GeosetAnims[0];
  EXPECT_EQ(first.Color, (Vec3{0.6f, 0.4f, 0.2f}));
  // Flag bits 0x1 and 0x2 give DropShadow and ColorGiven, and with no tracks alpha and colour stay
  // static.
  EXPECT_TRUE(first.ColorGiven && first.DropShadow && first.ColorStatic && first.AlphaStatic);
  EXPECT_EQ(first.Alpha, 0.5f);
  const TGeosetAnim& second = model.GeosetAnims[1];
  EXPECT_FALSE(second.ColorGiven);  // flag 0x2 clear
  // The KGAO and KGAC tracks make alpha and colour animated.
  EXPECT_FALSE(second.AlphaStatic || second.ColorStatic);
  const TController& colour = model.Controllers.at(second.ColorTrack);
  EXPECT_EQ(colour.InterpType(), kHermite);
  EXPECT_EQ(colour.GlobalSeqId, 0);
  // Hermite keys carry value, in-tangent and out-tangent, nine floats for three components.
  EXPECT_EQ(colour.ComponentCount(), 3);
  const TControllerKey& key = colour.Key(0);
  EXPECT_EQ((Vec3{key.Value[0], key.Value[1], key.Value[2]}), (Vec3{0.6f, 0.4f, 0.2f}));
  // In-tangent 1, 2, 3 and out-tangent 4, 5, 6 are each reversed like the value.
  EXPECT_EQ((Vec3{key.InTan[0], key.InTan[1], key.InTan[2]}), (Vec3{3, 2, 1}));
  EXPECT_EQ((Vec3{key.OutTan[0], key.OutTan[1], key.OutTan[2]}), (Vec3{6, 5, 4}));

  // Without flag 0x2 the colour tints nothing, yet its bytes are kept.
  Bytes noColour;
  noColour.F32(1).U32(0).Floats({0.1f, 0.2f, 0.3f}).I32(0);
  const Expected<LoadedModel> loaded = ReadMdxBytes(
      MdxFile(TriangleGeosets().Chunk("GEOA", Bytes().Record(noColour))), "fixture.mdx");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_FALSE(loaded->Value.GeosetAnims.at(0).ColorGiven);
  // The stored colour is still reversed although it is not marked as given.
  EXPECT_EQ(loaded->Value.GeosetAnims.at(0).Color, (Vec3{0.3f, 0.2f, 0.1f}));
}

TEST(MdxRead, KeySizesFollowComponentsAndInterpolation) {
  struct Case {
    const char* Tag;
    int32_t Interpolation;
    int Floats;  // per key after the frame
    int32_t InterpType;
  };
  const Case cases[] = {
      {"KGTR", 0, 3, kDontInterp}, {"KGRT", 1, 4, kLinear},  // 16 and 20 bytes
      {"KGRT", 2, 12, kHermite},   {"KGSC", 3, 9, kBezier},  // 52 and 40 bytes
      {"KATV", 2, 3, kHermite},                              // 16 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Tag) + " interpolation " + std::to_string(c.Interpolation));
    Bytes keys;
    // Key k has frame 10k and floats 100k+i, so key 1's last float is 100 plus Floats minus 1; for
    // Hermite KGRT that is 111.
    for (int k = 0; k < 2; ++k) {
      keys.I32(k * 10);
      for (int i = 0; i < c.Floats; ++i) keys.F32(static_cast<float>(k * 100 + i));
    }
    // The track goes inside the node header, and the bone's two trailing words are geoset id 0 and
    // geoset anim id -1.
    const Model model = ReadBack(MdxFile(TriangleGeosets().Chunk(
        "BONE", NodeHeader("Bone", 0, -1, 0x100, Track(c.Tag, 2, c.Interpolation, -1, keys))
                    .Ints({0, -1}))));
    // A single track in the file gives exactly one controller.
    ASSERT_EQ(model.Controllers.size(), 1u);
    const TController& track = model.Controllers[0];
    EXPECT_EQ(track.InterpType(), c.InterpType);
    ASSERT_EQ(track.KeyCount(), 2u);
    EXPECT_EQ(track.Frame(1), 10);
    const int components = track.ComponentCount();
    // Key 1's last value component is float components-1 after its frame: 102 for KGSC, 103 for
    // KGRT.
    EXPECT_EQ(track.Key(1).Value[components - 1], 100 + components - 1);
    // Only keys with tangents hold more floats than components; the out-tangent group comes last,
    // so its last entry is the key's last float.
    if (c.Floats > components) {
      EXPECT_EQ(track.Key(1).OutTan[components - 1], 100 + c.Floats - 1);
    }
  }
}

TEST(MdxRead, BonesHelpersAndNodeFlags) {
  Bytes bones;
  // The root and the arm each carry 0x100 plus three node flag bits; the helper below carries
  // three other bits and no 0x100.
  bones.Append(NodeHeader("Root", 0, -1, 0x100 | 0x1 | 0x8 | 0x80)).Ints({-1, -1});
  bones.Append(NodeHeader("Arm", 1, 0, 0x100 | 0x4 | 0x40)).Ints({0, 2});
  Bytes helpers;
  helpers.Append(NodeHeader("Helper", 2, 1, 0x2 | 0x10 | 0x20));
  const Model model =
      ReadBack(MdxFile(TriangleGeosets().Chunk("BONE", bones).Chunk("HELP", helpers)));

  ASSERT_EQ(model.Bones.size(), 2u);
  const TBone& root = model.Bones[0];
  EXPECT_TRUE(root.Node.DontInheritTranslation && root.Node.Billboarded &&
              root.Node.CameraAnchored);
  EXPECT_FALSE(root.Node.DontInheritRotation || root.Node.BillboardedLockX);
  // On a bone, geoset id -1 reads as kGeosetIdMultiple and geoset anim id -1 as kGeosetAnimIdNone,
  // while the helper, which has no such words, gets plain -1.
  EXPECT_EQ(root.GeosetId, kGeosetIdMultiple);
  EXPECT_EQ(root.GeosetAnimId, kGeosetAnimIdNone);
  EXPECT_EQ(root.Mdx, TMdxExtras{});  // the bone type flag is the usual one
  const TBone& arm = model.Bones[1];
  EXPECT_TRUE(arm.Node.DontInheritRotation && arm.Node.BillboardedLockZ);
  EXPECT_EQ(arm.Node.Parent, 0);
  EXPECT_EQ(arm.GeosetAnimId, 2);
  ASSERT_EQ(model.Helpers.size(), 1u);
  const TBone& helper = model.Helpers[0];
  EXPECT_TRUE(helper.Node.DontInheritScaling && helper.Node.BillboardedLockX &&
              helper.Node.BillboardedLockY);
  EXPECT_EQ(helper.GeosetId, -1);
  EXPECT_EQ(helper.GeosetAnimId, -1);
}

TEST(MdxRead, LightsKeepValuesOrTheirTracks) {
  Bytes light;
  light.Append(NodeHeader("Light", 0, -1, 0x200));
  // Type 1, attenuation 80 and 200, colour, intensity 2, ambient colour, ambient intensity 0.
  light.I32(1)
      .Floats({80, 200})
      .Floats({0.1f, 0.2f, 0.3f})
      .F32(2)
      .Floats({0.4f, 0.5f, 0.6f})
      .F32(0);
  // Colour before intensity: tracks are recognised in any order.
  light.Append(Track("KLAC", 1, 0, -1, Bytes().I32(0).Floats({1, 0.5f, 0})));
  light.Append(Track("KLAI", 1, 0, -1, Bytes().I32(0).F32(3)));
  light.Append(Track("KLAV", 1, 0, -1, Bytes().I32(0).F32(1)));
  const Model model = ReadBack(MdxFile(TriangleGeosets().Chunk("LITE", Bytes().Record(light))));

  ASSERT_EQ(model.Lights.size(), 1u);
  const TLight& read = model.Lights[0];
  // Type code 1 reads as kLightDirectional.
  EXPECT_EQ(read.LightType, kLightDirectional);
  EXPECT_EQ(read.AttenuationStart, 80);
  EXPECT_TRUE(read.AttenuationStartStatic);
  // The ambient colour is reversed like other colours.
  EXPECT_EQ(read.AmbColor, (Vec3{0.6f, 0.5f, 0.4f}));
  // Animated: the value holds the track's index.
  EXPECT_FALSE(read.ColorStatic);
  EXPECT_EQ(read.Color.x, 0);
  EXPECT_FALSE(read.IntensityStatic);
  // KLAC became controller 0 and KLAI controller 1, and those indices replace the static colour
  // and intensity.
  EXPECT_EQ(read.Intensity, 1);
  // KLAV, read third, is controller 2.
  EXPECT_EQ(read.VisibilityTrack, 2);
  // Key values are reversed too: file 1, 0.5, 0 gives 0, 0.5, 1.
  const auto& colourKey = model.Controllers[0].Key(0).Value;
  EXPECT_EQ(colourKey[0], 0);
  EXPECT_EQ(colourKey[2], 1);
  // The static colour and intensity beside the tracks are kept for the writer.
  EXPECT_EQ(read.Mdx.StaticValues.size(), 2u);
}

TEST(MdxRead, AttachmentsEventsAndCollisionShapes) {
  Bytes attachment;
  // A 256-byte path, a zero word and attachment id 5, then a KATV visibility track.
  attachment.Append(NodeHeader("Hand", 0, -1, 0x800)).Text("Weapon.mdl", 256).U32(0).I32(5);
  attachment.Append(Track("KATV", 1, 0, -1, Bytes().I32(0).F32(1)));
  Bytes events;
  // KEVT holds a count of 2, a global sequence word 0, then the two frames.
  events.Append(NodeHeader("SND1", 1, -1, 0x400)).Tag("KEVT").U32(2).I32(0).Ints({10, 20});
  Bytes shapes;
  // Shape type 0 takes two points and no radius word.
  shapes.Append(NodeHeader("Box", 2, -1, 0x2000)).I32(0).Floats({-1, -1, -1, 1, 1, 1});
  // Type 2 takes one point and a radius; here the radius is infinite.
  shapes.Append(NodeHeader("Sphere", 3, -1, 0x2000)).I32(2).Floats({0, 0, 5, kInfinity});
  shapes.Append(NodeHeader("Plane", 4, -1, 0x2000)).I32(1).Floats({0, 0, 0, 1, 1, 0});
  // Type 1 takes two points, and type 3 two points and a radius of 0.5.
  shapes.Append(NodeHeader("Cylinder", 5, -1, 0x2000)).I32(3).Floats({0, 0, 0, 0, 0, 2, 0.5f});
  // The sphere's infinite radius (not given) comes back as -1.
  const Model model = Read(MdxFile(TriangleGeosets()
                                       .Chunk("ATCH", Bytes().Record(attachment))
                                       .Chunk("EVTS", events)
                                       .Chunk("CLID", shapes)));

  ASSERT_EQ(model.Attachments.size(), 1u);
  EXPECT_EQ(model.Attachments[0].Path, "Weapon.mdl");
  EXPECT_EQ(model.Attachments[0].AttachmentID, 5);
  EXPECT_EQ(model.Attachments[0].VisibilityTrack, 0);
  ASSERT_EQ(model.EventObjects.size(), 1u);
  EXPECT_EQ(model.EventObjects[0].EventFrames, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(model.EventObjects[0].GlobalSeqId, 0);
  ASSERT_EQ(model.CollisionShapes.size(), 4u);
  struct Want {
    int32_t ShapeType;
    std::size_t Points;
    float Radius;
  };
  // Shapes with no radius word read -1, as does the sphere's infinite radius; only the cylinder
  // keeps 0.5.
  const Want want[] = {
      {kShapeBox, 2, -1}, {kShapeSphere, 1, -1}, {kShapePlane, 2, -1}, {kShapeCylinder, 2, 0.5f}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(model.CollisionShapes[i].Node.Name);
    EXPECT_EQ(model.CollisionShapes[i].ShapeType, want[i].ShapeType);
    EXPECT_EQ(model.CollisionShapes[i].Vertices.size(), want[i].Points);
    EXPECT_EQ(model.CollisionShapes[i].BoundsRadius, want[i].Radius);
  }
}

TEST(MdxRead, EmittersAndCameras) {
  Bytes emitter;
  emitter.Append(NodeHeader("Smoke", 0, -1, 0x1000 | 0x8000));
  // Gravity -2 is the second float, and InitVelocity 30 is the last float after the path.
  emitter.Floats({10, -2, 0.5f, 0.25f}).Text("Dust.mdl", 256).U32(0).Floats({1.5f, 30});
  emitter.Append(Track("KPEV", 1, 0, -1, Bytes().I32(0).F32(1)));
  Bytes emitter2;
  // Besides 0x1000, flags 0x4, 0x10000 and 0x100000 give DontInheritRotation, SortPrimsFarZ and
  // XYQuad below.
  emitter2.Append(NodeHeader("Sparks", 1, -1, 0x1000 | 0x4 | 0x10000 | 0x100000));
  emitter2.Floats({100, 0.1f, 0.2f, 9.8f, 1, 20, 6, 5}).I32(4).Ints({2, 3, 1}).Floats({0.5f, 0.7f});
  emitter2.Floats({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}).U8(255).U8(128).U8(0);
  emitter2.Floats({1, 2, 3}).Ints({0, 1, 1, 2, 3, 1, 4, 5, 1, 6, 7, 1}).Ints({0, 1, 0, 2});
  // Smoke's KPEV track is controller 0, so this KP2E track becomes controller 1.
  emitter2.Append(Track("KP2E", 1, 0, -1, Bytes().I32(0).F32(25)));
  Bytes ribbon;
  ribbon.Append(NodeHeader("Trail", 2, -1, 0x4000));
  ribbon.Floats({5, 6, 0.75f, 0.1f, 0.2f, 0.3f, 2}).Ints({0, 10, 1, 1, 0}).F32(-3);
  ribbon.Append(Track("KRTX", 1, 0, -1, Bytes().Ints({0, 2})));
  Bytes camera;
  camera.Text("Portrait", 80).Floats({1, 2, 3, 0.8f, 1000, 8, 0, 0, 0});
  camera.Append(Track("KCTR", 1, 0, -1, Bytes().I32(0).Floats({4, 5, 6})));
  camera.Append(Track("KTTR", 1, 0, -1, Bytes().I32(0).Floats({7, 8, 9})));
  const Model model = ReadBack(MdxFile(TriangleGeosets()
                                           .Chunk("PREM", Bytes().Record(emitter))
                                           .Chunk("PRE2", Bytes().Record(emitter2))
                                           .Chunk("RIBB", Bytes().Record(ribbon))
                                           .Chunk("CAMS", Bytes().Record(camera))));

  const TParticleEmitter& smoke = model.ParticleEmitters.at(0);
  EXPECT_TRUE(smoke.EmitterUsesMDL);
  EXPECT_EQ(smoke.Gravity, -2);
  EXPECT_EQ(smoke.Path, "Dust.mdl");
  EXPECT_EQ(smoke.InitVelocity, 30);
  EXPECT_EQ(smoke.VisibilityTrack, 0);

  const TParticleEmitter2& sparks = model.ParticleEmitters2.at(0);
  EXPECT_TRUE(sparks.Node.DontInheritRotation && sparks.SortPrimsFarZ && sparks.XYQuad);
  EXPECT_FALSE(sparks.Unshaded || sparks.LineEmitter);
  // Length 6 and width 5 are the last two of the eight leading floats.
  EXPECT_EQ(sparks.Length, 6);
  EXPECT_EQ(sparks.Width, 5);
  // Filter mode 4 reads as kEmitterAlphaKey.
  EXPECT_EQ(sparks.FilterMode, kEmitterAlphaKey);
  EXPECT_EQ(sparks.HeadOrTail, 1);
  // The first of the three segment colours, reversed.
  EXPECT_EQ(sparks.SegmentColor[0], (Vec3{0.3f, 0.2f, 0.1f}));
  EXPECT_EQ(sparks.SegmentAlpha, (std::array<int32_t, 3>{255, 128, 0}));
  // The last of the four three-word UV groups gives the tail decay: 6, 7, 1.
  EXPECT_EQ(sparks.TailDecayUVAnim, (std::array<int32_t, 3>{6, 7, 1}));
  EXPECT_TRUE(sparks.Squirt);
  // From the final words 0, 1, 0, 2: squirt 1, priority plane 0 and replaceable id 2.
  EXPECT_EQ(sparks.ReplaceableId, 2);
  EXPECT_EQ(sparks.PriorityPlane, 0);
  EXPECT_FALSE(sparks.EmissionRateStatic);
  EXPECT_EQ(sparks.EmissionRate, 1);  // the index of its track

  const TRibbonEmitter& trail = model.RibbonEmitters.at(0);
  // The ribbon colour 0.1, 0.2, 0.3 is reversed as well.
  EXPECT_EQ(trail.Color, (Vec3{0.3f, 0.2f, 0.1f}));
  EXPECT_EQ(trail.EmissionRate, 10);
  EXPECT_EQ(trail.Gravity, -3);
  EXPECT_FALSE(trail.TextureSlotStatic);
  // KRTX animates the texture slot, so TextureSlot holds a controller index whose first key holds
  // the integer 2 as a float.
  EXPECT_EQ(model.Controllers.at(trail.TextureSlot).Key(0).Value[0], 2);

  // "KCTR" moves the camera itself, "KTTR" its target.
  const TCamera& portrait = model.Cameras.at(0);
  // The camera record is an 80-byte name, a position, field of view 0.8, two more floats and a
  // target position.
  EXPECT_EQ(portrait.FieldOfView, 0.8f);
  EXPECT_EQ(model.Controllers.at(portrait.TranslationTrack).Key(0).Value[0], 4);
  EXPECT_EQ(model.Controllers.at(portrait.TargetTranslationTrack).Key(0).Value[0], 7);
  // No rotation track was given, so -1.
  EXPECT_EQ(portrait.RotationTrack, -1);
}

TEST(MdxRead, ModelNamesUseAllTheirBytes) {
  // A name that fills all 336 bytes of its field, leaving no room for a terminator.
  const std::string full(336, 'n');
  Bytes header;
  header.Text(full, 336).U32(0).Floats({0, 0, 0, 0, 0, 0, 0}).I32(0);
  Bytes file;
  file.Tag("MDLX").Chunk("VERS", Bytes().I32(800)).Chunk("MODL", header).Append(TriangleGeosets());
  // The whole field is read as the name and written back unchanged.
  EXPECT_EQ(ReadBack(file.Str()).ModelName, full);
}

TEST(MdxRead, AModelWithoutGeosetsLoadsAsAnyOther) {
  // MdxFile over empty Bytes gives a file with no geosets, which must load without any notice.
  const Expected<LoadedModel> loaded = ReadMdxBytes(MdxFile(Bytes()), "empty.mdx");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(loaded->Notices.empty());
}

}  // namespace
}  // namespace tarkel
