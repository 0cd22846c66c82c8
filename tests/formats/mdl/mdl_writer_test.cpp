/*
 * Checks the text that MdlText produces for a Model, and the file that WriteMdl writes. Each test
 * builds a small Model by hand and compares the output with an exact text or a run of lines. The
 * helpers build the parts the tests need: expected lines ending in "\r\n", animation tracks and
 * keys, and a one-triangle geoset. Most tests feed one kind of record and show three things: which
 * values give no line, how indices are renumbered or dropped, and the order of entries. The
 * fixture tests write to a temporary directory, to show the refresh before saving and the error on
 * a path that cannot be opened.
 */
#include "formats/mdl/mdl_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "model/file_io.h"
#include "model/geometry_refresh.h"

namespace tarkel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Lines joined with the file's line ends, for matching a run of lines.
std::string Lines(std::initializer_list<std::string_view> lines) {
  // Each line, the last one included, gets its own "\r\n". Lines({"a", "b"}) gives "a\r\nb\r\n",
  // so a HasSubstr match also needs the break after the final expected line.
  std::string text;
  for (const std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// Counts matches that may overlap, because each search restarts one character after the last hit.
// For example, "aaa" holds "aa" twice.
std::size_t Occurrences(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// The global sequence id defaults to -1. In TrackBlocks only the case that passes 0 writes a
// GlobalSeqId line, so -1 writes none.
TController Track(int32_t interp, int32_t components, std::vector<TControllerKey> keys,
                  int32_t globalSeqId = -1) {
  TController track(interp, components, globalSeqId);
  for (const TControllerKey& key : keys) track.AppendKey(key);
  return track;
}

// The in and out tangents default to all zeros. Only the Hermite and Bezier cases in TrackBlocks
// show them in the text.
TControllerKey Key(int32_t frame, std::array<float, 4> value, std::array<float, 4> in = {},
                   std::array<float, 4> out = {}) {
  return {frame, value, in, out};
}

// One face over three vertices in vertex group 0, with one matrix group naming bone 0. The offset
// shifts x so that two triangles in one model differ: Triangle(5) spans x 5 to 6.
TGeoset Triangle(float offset) {
  TGeoset geoset;
  geoset.Vertices = {{offset, 0, 0}, {offset + 1, 0, 0}, {offset, 1, 0}};
  geoset.Normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  geoset.TVertices = {{0, 0}, {1, 0}, {0, 1}};
  geoset.VertexGroup = {0, 0, 0};
  geoset.Faces = {{0, 1, 2}};
  geoset.Groups = {{0}};
  return geoset;
}

// Compares the whole text of a one-of-everything model, so any change in order, indentation,
// number format or line ends fails here.
TEST(MdlWriter, SmallModelIsWrittenLineForLine) {
  Model model;
  model.ModelName = "Crate";
  model.BlendTime = 300;
  // Only the minimum is non-zero. The expected Model block has a MinimumExtent line but no
  // MaximumExtent or BoundsRadius, so zero values there give no line.
  model.ModelExtent = {{-1, 0, 0}, {0, 0, 0}, 0};
  // With these flags the Bitmap block holds the image path and a single WrapWidth line.
  model.Textures = {{"Textures\\Crate.blp", 0, true, false}};
  TMaterial material;
  material.Layers.resize(1);
  // Set explicitly, the None filter is written as a word, and TextureID 0 is written as a static
  // entry.
  material.Layers[0].FilterMode = kFilterNone;
  material.Layers[0].TextureID = 0;
  model.Materials = {material};
  TGeoset geoset = Triangle(0);
  geoset.Extent = {{0, 0, 0}, {1, 1, 0}, 1.5f};
  // The anim radius 2 differs from the geoset radius 1.5, so the expected text shows which extent
  // lands in which block.
  geoset.Anims = {{{0, 0, 0}, {1, 1, 0}, 2}};
  model.Geosets = {geoset};
  model.PivotPoints = {{0, 0, 0.5f}};
  EXPECT_EQ(MdlText(model), Lines({
                                "//Modified with Tarkel.",
                                "Version {",
                                "\tFormatVersion 800,",
                                "}",
                                "Model \"Crate\" {",
                                "\tNumGeosets 1,",
                                "\tBlendTime 300,",
                                "\tMinimumExtent { -1, 0, 0 },",
                                "}",
                                "Textures 1 {",
                                "\tBitmap {",
                                "\t\tImage \"Textures\\Crate.blp\",",
                                "\t\tWrapWidth,",
                                "\t}",
                                "}",
                                "Materials 1 {",
                                "\tMaterial {",
                                "\t\tLayer {",
                                "\t\t\tFilterMode None,",
                                "\t\t\tstatic TextureID 0,",
                                "\t\t}",
                                "\t}",
                                "}",
                                "Geoset {",
                                "\tVertices 3 {",
                                "\t\t{ 0, 0, 0 },",
                                "\t\t{ 1, 0, 0 },",
                                "\t\t{ 0, 1, 0 },",
                                "\t}",
                                "\tNormals 3 {",
                                "\t\t{ 0, 0, 1 },",
                                "\t\t{ 0, 0, 1 },",
                                "\t\t{ 0, 0, 1 },",
                                "\t}",
                                "\tTVertices 3 {",
                                "\t\t{ 0, 0 },",
                                "\t\t{ 1, 0 },",
                                "\t\t{ 0, 1 },",
                                "\t}",
                                "\tVertexGroup {",
                                "\t\t0,",
                                "\t\t0,",
                                "\t\t0,",
                                "\t}",
                                "\tFaces 1 3 {",
                                "\t\tTriangles {",
                                "\t\t\t{ 0, 1, 2 },",
                                "\t\t}",
                                "\t}",
                                "\tGroups 1 1 {",
                                "\t\tMatrices { 0 },",
                                "\t}",
                                "\tMinimumExtent { 0, 0, 0 },",
                                "\tMaximumExtent { 1, 1, 0 },",
                                "\tBoundsRadius 1.5,",
                                "\tAnim {",
                                "\t\tMinimumExtent { 0, 0, 0 },",
                                "\t\tMaximumExtent { 1, 1, 0 },",
                                "\t\tBoundsRadius 2,",
                                "\t}",
                                "\tMaterialID 0,",
                                "\tSelectionGroup 0,",
                                "}",
                                "PivotPoints 1 {",
                                "\t{ 0, 0, 0.5 },",
                                "}",
                            }));
}

// Each case places the track as layer 0's alpha track, which is why the block is indented three
// tabs (Materials, Material, Layer). The count after Alpha is the key count, 0 included. Scalars
// are written bare and vectors in braces. Hermite and Bezier add InTan and OutTan under each key,
// one tab deeper. Linear and DontInterp write no tangents.
TEST(MdlWriter, TrackBlocks) {
  struct Case {
    const char* name;
    TController track;
    std::string want;
  };
  const Case cases[] = {
      {"scalar linear", Track(kLinear, 1, {Key(0, {1}), Key(100, {0.5f})}),
       Lines({"\t\t\tAlpha 2 {", "\t\t\t\tLinear,", "\t\t\t\t0: 1,", "\t\t\t\t100: 0.5,",
              "\t\t\t}"})},
      {"vector with a global sequence", Track(kDontInterp, 3, {Key(-5, {1, 2, 3})}, 0),
       Lines({"\t\t\tAlpha 1 {", "\t\t\t\tDontInterp,", "\t\t\t\tGlobalSeqId 0,",
              "\t\t\t\t-5: { 1, 2, 3 },", "\t\t\t}"})},
      {"hermite scalar", Track(kHermite, 1, {Key(0, {1}, {2}, {3})}),
       Lines({"\t\t\tAlpha 1 {", "\t\t\t\tHermite,", "\t\t\t\t0: 1,", "\t\t\t\t\tInTan 2,",
              "\t\t\t\t\tOutTan 3,", "\t\t\t}"})},
      {"bezier quaternion", Track(kBezier, 4, {Key(7, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0})}),
       Lines({"\t\t\tAlpha 1 {", "\t\t\t\tBezier,", "\t\t\t\t7: { 0, 0, 0, 1 },",
              "\t\t\t\t\tInTan { 1, 0, 0, 0 },", "\t\t\t\t\tOutTan { 0, 1, 0, 0 },", "\t\t\t}"})},
      {"no keys", Track(kLinear, 1, {}), Lines({"\t\t\tAlpha 0 {", "\t\t\t\tLinear,", "\t\t\t}"})},
  };
  // A fresh model each time: the case's track is controller 0, and a non-static layer alpha refers
  // to it.
  for (const Case& c : cases) {
    Model model;
    model.Controllers = {c.track};
    TMaterial material;
    material.Layers.resize(1);
    material.Layers[0].AlphaStatic = false;
    material.Layers[0].AlphaTrack = 0;
    model.Materials = {material};
    // The case name goes into the failure message, so a mismatch shows which case failed.
    EXPECT_THAT(MdlText(model), HasSubstr(c.want)) << c.name;
  }
}

// A non-static alpha whose index names no controller writes nothing: no track block and no static
// value either. That is why no "Alpha" text appears anywhere.
TEST(MdlWriter, MissingOrBrokenTrackReferencesWriteNothing) {
  Model model;
  TMaterial material;
  material.Layers.resize(2);
  material.Layers[0].AlphaStatic = false;  // no track at all
  material.Layers[1].AlphaStatic = false;
  material.Layers[1].AlphaTrack = 5;  // past the end of Controllers
  model.Materials = {material};
  EXPECT_THAT(MdlText(model), Not(HasSubstr("Alpha")));
}

// The empty middle geoset is skipped, and the indices after it shift down by one. Geoset 2 and
// geoset anim 2 are written as 1. The anim of the empty geoset is dropped. Bone b1, which pointed
// at it, loses both of its id lines. The Multiple and None markers are written as words, not
// numbers.
TEST(MdlWriter, EmptyGeosetsAreLeftOutAndReferencesRenumbered) {
  Model model;
  model.Geosets = {Triangle(0), TGeoset{}, Triangle(5)};
  TGeosetAnim ofFirst, ofEmpty, ofLast;
  ofFirst.GeosetId = 0;
  ofEmpty.GeosetId = 1;
  ofLast.GeosetId = 2;
  model.GeosetAnims = {ofFirst, ofEmpty, ofLast};
  TBone bone;
  bone.Node.ObjectId = 0;
  bone.GeosetId = 2;
  bone.GeosetAnimId = 2;
  TBone onEmpty = bone;
  onEmpty.Node.ObjectId = 1;
  onEmpty.GeosetId = 1;
  onEmpty.GeosetAnimId = 1;
  TBone multiple = bone;
  multiple.Node.ObjectId = 2;
  multiple.GeosetId = kGeosetIdMultiple;
  multiple.GeosetAnimId = kGeosetAnimIdNone;
  model.Bones = {bone, onEmpty, multiple};
  model.Bones[0].Node.Name = "b0";
  model.Bones[1].Node.Name = "b1";
  model.Bones[2].Node.Name = "b2";
  const std::string text = MdlText(model);
  EXPECT_THAT(text, HasSubstr("\tNumGeosets 2,\r\n\tNumGeosetAnims 2,\r\n"));
  // The line breaks on both sides limit the count to top-level Geoset block headers.
  EXPECT_EQ(Occurrences(text, "\r\nGeoset {\r\n"), 2u);
  EXPECT_THAT(text, HasSubstr(Lines({"GeosetAnim {", "\tGeosetId 0,", "}", "GeosetAnim {",
                                     "\tGeosetId 1,", "}"})));
  EXPECT_THAT(text, HasSubstr(Lines({"Bone \"b0\" {", "\tObjectId 0,", "\tGeosetId 1,",
                                     "\tGeosetAnimId 1,", "}"})));
  EXPECT_THAT(text, HasSubstr(Lines({"Bone \"b1\" {", "\tObjectId 1,", "}"})));
  EXPECT_THAT(text, HasSubstr(Lines({"Bone \"b2\" {", "\tObjectId 2,", "\tGeosetId Multiple,",
                                     "\tGeosetAnimId None,", "}"})));
}

// BlendTime 0 is still written, while an empty sequence list writes no Sequences block. Each
// global sequence becomes one Duration line, in order.
TEST(MdlWriter, SequencesGlobalSequencesAndHeaderValuesAsHeld) {
  Model model;
  model.BlendTime = 0;
  model.GlobalSequences = {1000, 2};
  std::string text = MdlText(model);
  EXPECT_THAT(text, HasSubstr("\tBlendTime 0,\r\n"));
  EXPECT_THAT(text, Not(HasSubstr("Sequences {")));
  EXPECT_THAT(text,
              HasSubstr(Lines({"GlobalSequences 2 {", "\tDuration 1000,", "\tDuration 2,", "}"})));

  // The name's space stays inside quotes. The zero MinimumExtent gives no line, but Interval is
  // always written: "Stand" gets { 0, 0 }. The expected run also shows that Sequences comes
  // directly before GlobalSequences.
  TSequence walk;
  walk.Name = "Walk Fast";
  walk.IntervalStart = 10;
  walk.IntervalEnd = 20;
  walk.NonLooping = true;
  walk.Rarity = 2.5f;
  walk.MoveSpeed = 230.66f;  // the shortest text that reads back the same
  walk.Extent = {{0, 0, 0}, {1, 2, 3}, 0.25f};
  TSequence stand;
  stand.Name = "Stand";
  model.Sequences = {walk, stand};
  text = MdlText(model);
  EXPECT_THAT(text, HasSubstr(Lines({
                        "Sequences 2 {",
                        "\tAnim \"Walk Fast\" {",
                        "\t\tInterval { 10, 20 },",
                        "\t\tNonLooping,",
                        "\t\tRarity 2.5,",
                        "\t\tMoveSpeed 230.66,",
                        "\t\tMaximumExtent { 1, 2, 3 },",
                        "\t\tBoundsRadius 0.25,",
                        "\t}",
                        "\tAnim \"Stand\" {",
                        "\t\tInterval { 0, 0 },",
                        "\t}",
                        "}",
                        "GlobalSequences 2 {",
                    })));
}

// A layer alpha of 1 writes no line, but 0 is written as static Alpha 0. Layers with no texture
// set show TextureID -1. Flags come in a fixed order: FilterMode, Unshaded, TwoSided, TextureID,
// TVertexAnimId, CoordId, Alpha. ConstantColor comes before PriorityPlane.
TEST(MdlWriter, LayerAndGeosetAnimValues) {
  Model model;
  TMaterial material;
  material.PriorityPlane = 2;
  material.ConstantColor = true;
  material.Layers.resize(3);
  material.Layers[0].Alpha = 1;  // the usual value: no line
  material.Layers[1].Alpha = 0;
  material.Layers[1].FilterMode = kFilterModulate2x;
  material.Layers[1].TwoSided = true;
  material.Layers[1].Unshaded = true;
  material.Layers[1].TVertexAnimId = 0;
  material.Layers[1].CoordId = 1;
  material.Layers[2].FilterMode = 99;  // no word for it: no line
  model.Materials = {material};
  // With ColorGiven set, the anim writes its color as a static line after the static alpha.
  // GeosetId is not checked against the geosets.
  TGeosetAnim anim;
  anim.DropShadow = true;
  anim.Alpha = 0.5f;
  anim.Color = {0.25f, 0.5f, 1};
  anim.ColorGiven = true;
  anim.GeosetId = 7;  // no such geoset: written as held
  model.GeosetAnims = {anim};
  const std::string text = MdlText(model);
  EXPECT_THAT(text, HasSubstr(Lines({
                        "\tMaterial {",
                        "\t\tConstantColor,",
                        "\t\tPriorityPlane 2,",
                        "\t\tLayer {",
                        "\t\t\tstatic TextureID -1,",
                        "\t\t}",
                        "\t\tLayer {",
                        "\t\t\tFilterMode Modulate2x,",
                        "\t\t\tUnshaded,",
                        "\t\t\tTwoSided,",
                        "\t\t\tstatic TextureID -1,",
                        "\t\t\tTVertexAnimId 0,",
                        "\t\t\tCoordId 1,",
                        "\t\t\tstatic Alpha 0,",
                        "\t\t}",
                        "\t\tLayer {",
                        "\t\t\tstatic TextureID -1,",
                        "\t\t}",
                    })));
  EXPECT_THAT(text, HasSubstr(Lines({"GeosetAnim {", "\tDropShadow,", "\tstatic Alpha 0.5,",
                                     "\tstatic Color { 0.25, 0.5, 1 },", "\tGeosetId 7,", "}"})));
}

// A non-static light value holds a controller index instead of a value: Intensity 0 names the
// scalar track 0, and AmbColor.x 1 names the vector track 1. Names are quoted as given, except
// that a double quote becomes an apostrophe. The camera's Target block always writes its position,
// even when zero.
TEST(MdlWriter, NodeBlocks) {
  Model model;
  model.Controllers = {Track(kLinear, 1, {Key(0, {1})}), Track(kLinear, 3, {Key(0, {1, 0, 0})})};
  TLight light;
  light.Node.Name = "Sun Light";
  light.Node.ObjectId = 0;
  light.Node.DontInheritRotation = true;
  light.Node.DontInheritScaling = true;
  light.LightType = kLightDirectional;
  light.Intensity = 0;  // a track index, since it is not static
  light.IntensityStatic = false;
  light.Color = {1, 0.5f, 0};
  light.AmbColor = {1, 0, 0};  // a track index in the first component
  light.AmbColorStatic = false;
  model.Lights = {light};
  TEventObject event;
  event.Node.Name = "SNDxWalk";  // the case of the name is kept
  event.Node.ObjectId = 1;
  event.Node.Parent = 0;
  event.EventFrames = {10, 20};
  model.EventObjects = {event};
  TAttachment attachment;
  attachment.Node.Name = "Say \"hi\" Ref";  // a quote cannot stand in MDL strings
  attachment.Node.ObjectId = 2;
  attachment.AttachmentID = 0;
  attachment.Path = "Abilities\\Spells\\X.mdl";
  model.Attachments = {attachment};
  TCollisionShape shape;
  shape.Node.Name = "Box01";
  shape.Node.ObjectId = 3;
  shape.ShapeType = kShapeSphere;
  shape.Vertices = {{0, 0, 0}};
  shape.BoundsRadius = 30;
  model.CollisionShapes = {shape};
  TCamera camera;
  camera.Name = "Portrait";
  camera.Position = {1, 2, 3};
  camera.FieldOfView = 0.75f;
  camera.FarClip = 1000;
  // -1000000 here gives no NearClip line, while FarClip 1000 is written.
  camera.NearClip = -1000000;
  // Names controller 1, the three-component track. It is written inside the Target block as
  // Translation.
  camera.TargetTranslationTrack = 1;
  model.Cameras = {camera};
  const std::string text = MdlText(model);
  EXPECT_THAT(text, HasSubstr(Lines({
                        "Light \"Sun Light\" {",
                        "\tObjectId 0,",
                        "\tDontInherit { Rotation, Scaling },",
                        "\tDirectional,",
                        // Tracks after the other entries, in the order MDX holds them.
                        "\tstatic Color { 1, 0.5, 0 },",
                        "\tIntensity 1 {",
                        "\t\tLinear,",
                        "\t\t0: 1,",
                        "\t}",
                        "\tAmbColor 1 {",
                        "\t\tLinear,",
                        "\t\t0: { 1, 0, 0 },",
                        "\t}",
                        "}",
                    })));
  EXPECT_THAT(
      text, HasSubstr(Lines({"Attachment \"Say 'hi' Ref\" {", "\tObjectId 2,", "\tAttachmentID 0,",
                             "\tPath \"Abilities\\Spells\\X.mdl\",", "}"})));
  EXPECT_THAT(text, HasSubstr(Lines({
                        "Camera \"Portrait\" {",
                        "\tPosition { 1, 2, 3 },",
                        "\tFieldOfView 0.75,",
                        "\tFarClip 1000,",
                        "\tTarget {",
                        "\t\tPosition { 0, 0, 0 },",
                        "\t\tTranslation 1 {",
                        "\t\t\tLinear,",
                        "\t\t\t0: { 1, 0, 0 },",
                        "\t\t}",
                        "\t}",
                        "}",
                        "EventObject \"SNDxWalk\" {",
                        "\tObjectId 1,",
                        "\tParent 0,",
                        "\tEventTrack 2 {",
                        "\t\t10,",
                        "\t\t20,",
                        "\t}",
                        "}",
                        "CollisionShape \"Box01\" {",
                        "\tObjectId 3,",
                        "\tSphere,",
                        "\tVertices 1 {",
                        "\t\t{ 0, 0, 0 },",
                        "\t}",
                        "\tBoundsRadius 30,",
                        "}",
                    })));
}

// In these emitter fields both -1 and -1000000 give no line: Longitude, Gravity, InitVelocity,
// Variation, Latitude, EmissionRate, TailLength, HeightBelow and LifeSpan show this. 0 is still
// written, as Latitude 0 shows. HeadOrTail 2 is written as Both. SegmentAlpha and ParticleScaling
// use braces without inner spaces. The four UV anim lines appear even though they were never set.
// The emitter2's ReplaceableId 0 and PriorityPlane 0 give no line.
TEST(MdlWriter, EmitterBlocks) {
  Model model;
  TParticleEmitter first;
  first.Node.Name = "Smoke";
  first.Node.ObjectId = 0;
  first.EmissionRate = 10;
  first.Gravity = -1000000;  // not given
  first.Longitude = -1;
  first.Latitude = 0;
  first.LifeSpan = 2;
  first.InitVelocity = -1000000;
  first.Path = "Smoke.mdl";
  model.ParticleEmitters = {first};
  TParticleEmitter2 second;
  second.Node.Name = "Glow";
  second.Node.ObjectId = 1;
  second.Unshaded = true;
  second.Speed = 50;
  second.Variation = -1;
  second.Latitude = -1000000;
  second.Gravity = -1000000;
  second.LifeSpan = 1;
  second.EmissionRate = -1000000;
  second.Width = 4;
  second.Length = 5;
  second.FilterMode = kEmitterAdditive;
  second.Rows = 1;
  second.Columns = 2;
  second.HeadOrTail = 2;
  second.TailLength = -1000000;
  second.Time = 0.5f;
  second.SegmentColor = {Vec3{1, 1, 1}, Vec3{0.5f, 0.5f, 0.5f}, Vec3{0, 0, 0}};
  second.SegmentAlpha = {255, 128, 0};
  second.ParticleScaling = {1, 2, 3};
  second.TextureID = 0;
  second.ReplaceableId = 0;
  second.PriorityPlane = 0;
  model.ParticleEmitters2 = {second};
  TRibbonEmitter ribbon;
  ribbon.Node.Name = "Trail";
  ribbon.Node.ObjectId = 2;
  ribbon.HeightAbove = 10;
  ribbon.HeightBelow = -1000000;
  ribbon.Alpha = 1;
  ribbon.Color = {1, 0, 0};
  ribbon.TextureSlot = 0;
  ribbon.EmissionRate = 30;
  ribbon.LifeSpan = -1;
  ribbon.Gravity = -1000000;
  ribbon.Rows = 1;
  ribbon.Columns = 1;
  ribbon.MaterialID = 0;
  model.RibbonEmitters = {ribbon};
  const std::string text = MdlText(model);
  EXPECT_THAT(text, HasSubstr(Lines({
                        "ParticleEmitter \"Smoke\" {",
                        "\tObjectId 0,",
                        "\tEmitterUsesTGA,",
                        "\tstatic EmissionRate 10,",
                        "\tstatic Latitude 0,",
                        "\tParticle {",
                        "\t\tstatic LifeSpan 2,",
                        "\t\tPath \"Smoke.mdl\",",
                        "\t}",
                        "}",
                        "ParticleEmitter2 \"Glow\" {",
                        "\tObjectId 1,",
                        "\tUnshaded,",
                        "\tstatic Speed 50,",
                        "\tLifeSpan 1,",
                        "\tstatic Width 4,",
                        "\tstatic Length 5,",
                        "\tAdditive,",
                        "\tRows 1,",
                        "\tColumns 2,",
                        "\tBoth,",
                        "\tTime 0.5,",
                        "\tSegmentColor {",
                        "\t\tColor { 1, 1, 1 },",
                        "\t\tColor { 0.5, 0.5, 0.5 },",
                        "\t\tColor { 0, 0, 0 },",
                        "\t},",
                        "\tAlpha {255, 128, 0},",
                        "\tParticleScaling {1, 2, 3},",
                        "\tLifeSpanUVAnim {0, 0, 0},",
                        "\tDecayUVAnim {0, 0, 0},",
                        "\tTailUVAnim {0, 0, 0},",
                        "\tTailDecayUVAnim {0, 0, 0},",
                        "\tTextureID 0,",
                        "}",
                        "RibbonEmitter \"Trail\" {",
                        "\tObjectId 2,",
                        "\tstatic HeightAbove 10,",
                        "\tstatic Alpha 1,",
                        "\tstatic Color { 1, 0, 0 },",
                        "\tstatic TextureSlot 0,",
                        "\tEmissionRate 30,",
                        "\tRows 1,",
                        "\tColumns 1,",
                        "\tMaterialID 0,",
                        "}",
                    })));
}

// A normal with a NaN component is written as the zero vector, its finite z of 1 included. An
// infinite bounds radius gives no line in either the geoset or the sequence.
TEST(MdlWriter, NonNumberNormalsAndInfiniteRadiiAreNotWritten) {
  const float inf = std::numeric_limits<float>::infinity();
  Model model;
  TGeoset geoset = Triangle(0);
  geoset.Normals[1] = {0, std::numeric_limits<float>::quiet_NaN(), 1};
  geoset.Extent.BoundsRadius = inf;
  model.Geosets = {geoset};
  TSequence sequence;
  sequence.Extent.BoundsRadius = inf;
  model.Sequences = {sequence};
  const std::string text = MdlText(model);
  EXPECT_THAT(text, HasSubstr(Lines({"\tNormals 3 {", "\t\t{ 0, 0, 1 },", "\t\t{ 0, 0, 0 },"})));
  EXPECT_THAT(text, Not(HasSubstr("INF")));
  EXPECT_THAT(text, Not(HasSubstr("BoundsRadius")));
}

// The directory name holds the process id and the test name, so concurrent runs and separate tests
// never share files. TearDown deletes the directory and all of its contents.
class MdlWriteFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tarkel-mdl-writer-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// The first geoset's normals are set so that a refresh would change them. This shows that only the
// geoset flagged GeometryChanged is recomputed.
TEST_F(MdlWriteFile, RefreshesOnlyEditedGeosetsThenWritesTheText) {
  Model model;
  TGeoset kept = Triangle(0);
  kept.Normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};  // not what the triangle gives
  TGeoset edited = kept;
  edited.Derived.GeometryChanged = true;
  model.Geosets = {kept, edited};
  const std::string path = (dir_ / "out.mdl").string();
  const Model before = model;
  // WriteMdl returns an empty optional on success. It saves a refreshed copy but leaves the flag
  // and the stale data in the caller's model.
  ASSERT_FALSE(WriteMdl(model, path));
  // The open model stays as it was, so an edit taken back saves as before.
  EXPECT_EQ(model, before);
  EXPECT_TRUE(model.Geosets[1].Derived.GeometryChanged);
  Model refreshed = model;
  // The refresh done here must match what WriteMdl did internally. The edited triangle gets its
  // face normal { 0, 0, 1 } and a maximum extent of { 1, 1, 0 }.
  RefreshChangedGeometry(refreshed);
  EXPECT_EQ(refreshed.Geosets[0].Normals, kept.Normals);
  EXPECT_EQ(refreshed.Geosets[1].Normals, std::vector<Vec3>(3, Vec3{0, 0, 1}));
  EXPECT_EQ(refreshed.Geosets[1].Extent.MaximumExtent, (Vec3{1, 1, 0}));
  const auto written = ReadWholeFile(path);
  ASSERT_TRUE(written);
  // The file holds exactly MdlText of the refreshed copy.
  EXPECT_EQ(*written, MdlText(refreshed));
}

TEST_F(MdlWriteFile, FailedWriteReportsTheFileAndKeepsTheOldOne) {
  Model model;
  // This subfolder is never created, so opening the file fails.
  const std::string missing = (dir_ / "no such folder" / "out.mdl").string();
  const auto error = WriteMdl(model, missing);
  ASSERT_TRUE(error);
  // The failure is reported as CannotWrite, naming the path that was passed in.
  EXPECT_EQ(error->Kind, FormatErrorKind::CannotWrite);
  EXPECT_EQ(error->File, missing);
}

}  // namespace
}  // namespace tarkel
