/*
 * Builds the fixtures the MDX tests share. One part lists the corpus files. Another part writes
 * raw MDX bytes with the Bytes builder: the file start, a triangle geoset chunk, node headers and
 * track blocks. The rest builds in-memory models, from a single triangle up to EveryKind. Byte
 * helpers return Bytes values that callers chain and pass to MdxFile, which puts FileStart in
 * front. EveryKind's controller list is indexed by the track numbers that its layers, geoset
 * anims, bones, lights and texture animation hold, so adding or reordering tracks must keep those
 * numbers in step.
 */
#include "formats/mdx/mdx_test_support.h"

#include <algorithm>

namespace tarkel::mdx_test {

// The error_code overload makes a missing folder yield an empty list instead of throwing. Sorting
// gives a fixed order, because directory_iterator order is unspecified.
std::vector<std::filesystem::path> CorpusFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// VERS holds the single integer 800. MODL holds the name padded to 336 bytes, a zero word, seven
// floats and the integer 150. Chunk computes each chunk's size from its content.
Bytes FileStart(std::string_view name) {
  Bytes header;
  header.Text(name, 336).U32(0).Floats({5, -1, -2, -3, 1, 2, 3}).I32(150);
  Bytes file;
  file.Tag("MDLX").Chunk("VERS", Bytes().I32(800)).Chunk("MODL", header);
  return file;
}

// The given chunks follow the header chunks directly with nothing after them, so the file ends
// where the last given chunk ends.
std::string MdxFile(const Bytes& chunks) {
  return FileStart().Append(chunks).Str();
}

// Record puts the geoset's inclusive size in front, so the GEOS size is that word plus the
// content. For example, the VRTX block alone is 4 + 4 + 9 * 4 = 44 bytes.
Bytes TriangleGeosets() {
  Bytes geoset;
  geoset.Tag("VRTX").U32(3).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
  geoset.Tag("NRMS").U32(3).Floats({0, 0, 1, 0, 0, 1, 0, 0, 1});
  geoset.Tag("PTYP").U32(1).U32(4).Tag("PCNT").U32(1).U32(3);
  geoset.Tag("PVTX").U32(3).U16(0).U16(1).U16(2);
  geoset.Tag("GNDX").U32(3).U8(0).U8(0).U8(0);
  geoset.Tag("MTGC").U32(1).U32(1).Tag("MATS").U32(1).I32(0);
  geoset.I32(0).I32(0).U32(0).Floats({1, 0, 0, 0, 1, 1, 0}).U32(0);
  geoset.Tag("UVAS").U32(1).Tag("UVBS").U32(3).Floats({0, 0, 1, 0, 0, 1});
  return Bytes().Chunk("GEOS", Bytes().Record(geoset));
}

// A node with no tracks is 4 + 80 + 4 + 4 + 4 = 96 bytes, and its size word reads 96. Its flags
// word therefore sits 100 bytes after a chunk tag that directly precedes the node.
Bytes NodeHeader(std::string_view name, int32_t objectId, int32_t parent, uint32_t flags,
                 const Bytes& tracks) {
  Bytes node;
  node.Text(name, 80).I32(objectId).I32(parent).U32(flags).Append(tracks);
  return Bytes().Record(node);
}

// keyCount is written as given and never checked against `keys`, so a fixture can state a count
// that disagrees with the key bytes.
Bytes Track(std::string_view tag, uint32_t keyCount, int32_t interpolation, int32_t globalSeq,
            const Bytes& keys) {
  Bytes track;
  track.Tag(tag).U32(keyCount).I32(interpolation).I32(globalSeq).Append(keys);
  return track;
}

// std::mismatch stops at the shorter range. When one string is a prefix of the other, the reported
// byte is the shorter size: sizes 10 and 12 with equal first 10 bytes give byte 10.
std::string FirstDifference(const std::string& written, const std::string& expected) {
  if (written == expected) return "same";
  const auto at = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
  return "sizes " + std::to_string(written.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at byte " + std::to_string(at.first - written.begin());
}

// Gives 0 when the tag is absent or the word would run past the end, so 0 does not tell a missing
// word from a stored zero. The word is copied in the host's byte order.
uint32_t WordAfter(const std::string& bytes, std::string_view tag, std::size_t offset) {
  const std::size_t at = bytes.find(tag);
  uint32_t word = 0;
  if (at != std::string::npos && at + offset + 4 <= bytes.size()) {
    std::memcpy(&word, bytes.data() + at + offset, 4);
  }
  return word;
}

// Same geometry as TriangleGeosets: all three vertices are in group 0, which holds matrix 0, and
// the extent radius is 1.5.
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

namespace {

// Keys are appended in the order given; the default interpolation is kLinear.
TController MakeTrack(int32_t components, std::vector<TControllerKey> keys,
                      int32_t interpolation = kLinear) {
  TController track(interpolation, components);
  for (const TControllerKey& key : keys) track.AppendKey(key);
  return track;
}

}  // namespace

Model EveryKind() {
  Model model;
  model.ModelName = "Every kind";
  model.BlendTime = 150;
  // Written and read back, this radius of -1 comes out as 0, which the write test expects.
  model.ModelExtent = {{-1, -2, -3}, {1, 2, 3}, -1};
  model.Sequences.push_back({"Stand", 0, 1000, 0, false, 270, {{-1, -1, -1}, {1, 1, 1}, 2}});
  model.Sequences.push_back({"Death", 1100, 2000, 3, true, 0, {}});
  model.GlobalSequences = {1000, 2};
  model.Textures.push_back({"Textures\\Knight.blp", 0, true, false});
  model.Textures.push_back({"", 1, false, false});

  // One track per animated property, in the order the file holds them.
  model.Controllers.push_back(MakeTrack(1, {{0, {0.25f}}, {100, {0.75f}}}));      // 0 layer alpha
  // The writer stores this track's values as integers, rounding them: 2.6 is written as 3.
  model.Controllers.push_back(MakeTrack(1, {{0, {1}}, {50, {0}}}, kDontInterp));  // 1 texture id
  model.Controllers.push_back(MakeTrack(3, {{0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, kHermite));  // 2
  model.Controllers.push_back(MakeTrack(4, {{0, {0, 0, 0, 1}}, {10, {0, 0, 1, 0}}}));           // 3
  model.Controllers.push_back(MakeTrack(3, {{0, {0.2f, 0.4f, 0.6f}}}));            // 4 colour
  model.Controllers.push_back(MakeTrack(4, {{0, {0, 0, 0, 1}}}, kBezier));         // 5 rotation
  model.Controllers.push_back(MakeTrack(1, {{0, {1}}, {500, {0}}}, kDontInterp));  // 6 visibility
  model.Controllers.push_back(MakeTrack(1, {{0, {12}}}));                          // 7 intensity
  // Only track 6, the bone's visibility, is tied to global sequence 0, of length 1000.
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
  // Alpha comes from controller 0 and the texture id from controller 1; the static values are
  // unused while the Static flags are false.
  animated.AlphaTrack = 0;
  animated.TextureStatic = false;
  animated.TextureTrack = 1;
  animated.TVertexAnimId = 0;
  material.Layers = {plain, animated};
  model.Materials.push_back(material);
  // Refers to tracks 2 and 3 by index, with -1 in its third slot.
  model.TextureAnims.push_back({2, 3, -1, {}});

  TGeoset geoset = Triangle();
  // The second anim keeps its radius of -1, which reads back unchanged.
  geoset.Anims = {{{0, 0, 0}, {1, 1, 0}, 1.5f}, {{0, 0, 0}, {1, 1, 0}, -1}};
  geoset.SelectionGroup = 3;
  geoset.Unselectable = true;
  model.Geosets.push_back(geoset);

  TGeosetAnim anim;
  anim.Alpha = 0.5f;
  anim.Color = {0.1f, 0.2f, 0.3f};
  anim.ColorGiven = true;
  anim.DropShadow = true;
  anim.GeosetId = 0;
  model.GeosetAnims.push_back(anim);
  TGeosetAnim colourTrack;
  colourTrack.Alpha = 1;
  colourTrack.ColorStatic = false;
  colourTrack.ColorTrack = 4;
  colourTrack.ColorGiven = true;
  colourTrack.GeosetId = 0;
  model.GeosetAnims.push_back(colourTrack);

  TBone bone;
  bone.Node.Name = "Root";
  bone.Node.ObjectId = 0;
  bone.GeosetId = kGeosetIdMultiple;
  bone.GeosetAnimId = kGeosetAnimIdNone;
  bone.Node.Billboarded = true;
  bone.Node.DontInheritRotation = true;
  bone.Node.RotationTrack = 5;
  bone.VisibilityTrack = 6;
  model.Bones.push_back(bone);

  TLight light;
  light.Node.Name = "Glow";
  light.Node.ObjectId = 1;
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
  helper.Node.Name = "Helper";
  helper.Node.ObjectId = 2;
  helper.Node.Parent = 0;
  helper.Node.CameraAnchored = true;
  model.Helpers.push_back(helper);

  TAttachment attachment;
  attachment.Node.Name = "Hand";
  attachment.Node.ObjectId = 3;
  attachment.Node.Parent = 0;
  attachment.AttachmentID = 4;
  attachment.Path = "Sword.mdl";
  model.Attachments.push_back(attachment);

  // Nine pivots, one for each ObjectId from 0 to 8, indexed by that id: the light's is {1, 2, 3},
  // the helper's {0, 0, 50} and the attachment's {4, 5, 6}.
  model.PivotPoints = {{0, 0, 0}, {1, 2, 3}, {0, 0, 50}, {4, 5, 6}, {0, 0, 0},
                       {0, 0, 0}, {0, 0, 0}, {0, 0, 0},  {0, 0, 0}};

  TParticleEmitter emitter;
  emitter.Node.Name = "Smoke";
  emitter.Node.ObjectId = 4;
  emitter.EmitterUsesMDL = true;
  emitter.EmissionRate = 10;
  emitter.Gravity = -2;
  emitter.LifeSpan = 1.5f;
  emitter.Path = "Dust.mdl";
  model.ParticleEmitters.push_back(emitter);

  TParticleEmitter2 sparks;
  sparks.Node.Name = "Sparks";
  sparks.Node.ObjectId = 5;
  sparks.Unfogged = true;
  sparks.Node.DontInheritScaling = true;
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
  ribbon.Node.Name = "Trail";
  ribbon.Node.ObjectId = 6;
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
  event.Node.Name = "SNDxBOOM";
  event.Node.ObjectId = 7;
  // Frame 100 lies inside Stand (0 to 1000) and frame 1500 inside Death (1100 to 2000).
  event.EventFrames = {100, 1500};
  model.EventObjects.push_back(event);

  TCollisionShape sphere;
  sphere.Node.Name = "Hit";
  sphere.Node.ObjectId = 8;
  sphere.ShapeType = kShapeSphere;
  // A sphere shape has one vertex, used with BoundsRadius 40.
  sphere.Vertices = {{0, 0, 30}};
  sphere.BoundsRadius = 40;
  model.CollisionShapes.push_back(sphere);
  return model;
}

}  // namespace tarkel::mdx_test
