/*
 * Builds small MDX files of versions 900 to 1200 byte by byte with the Bytes builder from the test
 * support. Start writes the MDLX tag, the version chunk and a model header; each VersionNNN
 * function appends textures, one material whose single layer holds that version's fields, geosets,
 * a bone and pivots, then returns the bytes as a string. File chooses a builder by version. Each
 * damaged builder starts from a valid head and then breaks one count or size, so a reader must
 * notice it before reading past the chunk.
 */
#include "formats/mdx/mdx_reforged_fixtures.h"

#include <optional>
#include <string_view>

#include "formats/mdx/mdx_test_support.h"

namespace tarkel::mdx_test::reforged {

namespace {

using namespace std::string_literals;

Bytes Start(int32_t version) {
  Bytes header;
  header.Text("Hd", 336).U32(0).Floats({5, -1, -2, -3, 1, 2, 3}).I32(150);
  Bytes file;
  file.Tag("MDLX").Chunk("VERS", Bytes().I32(version)).Chunk("MODL", header);
  return file;
}

Bytes Textures() {
  Bytes textures;
  // Two texture entries: one with a path padded to 256 bytes, one with an empty path.
  textures.I32(0).Text("Textures\\Hero_Diffuse.dds", 256).U32(0).U32(3);
  textures.I32(1).Text("", 256).U32(0).U32(0);
  return Bytes().Chunk("TEXS", textures);
}

Bytes ScalarKey(int32_t frame, float value) {
  return Bytes().I32(frame).F32(value);
}

// A one-triangle geoset of a version from 900 on, with the optional blocks
// of the counts given.
Bytes Geoset(int32_t lod, std::string_view name, std::optional<uint32_t> tangents,
             std::optional<uint32_t> skinBytes) {
  Bytes geoset;
  geoset.Tag("VRTX").U32(3).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
  geoset.Tag("NRMS").U32(3).Floats({0, 0, 1, 0, 0, 1, 0, 0, 1});
  geoset.Tag("PTYP").U32(1).U32(4).Tag("PCNT").U32(1).U32(3);
  geoset.Tag("PVTX").U32(3).U16(0).U16(1).U16(2);
  geoset.Tag("GNDX").U32(3).U8(0).U8(0).U8(0);
  geoset.Tag("MTGC").U32(1).U32(1).Tag("MATS").U32(1).I32(0);
  geoset.I32(0).I32(0).U32(0).I32(lod).Text(name, 80);
  geoset.Floats({1, 0, 0, 0, 1, 1, 0}).U32(0);
  if (tangents) {
    // The count is written as given, with four floats per tangent, so a count other than the three
    // vertices (as in TangentsOfWrongCount) leaves tangents and vertices unmatched; with 3, the
    // reader holds 12 floats.
    geoset.Tag("TANG").U32(*tangents);
    for (uint32_t i = 0; i < *tangents; ++i) geoset.Floats({1, 0, 0, -1});
  }
  if (skinBytes) {
    // Each byte whose index modulo 8 is 4 is 255; with 24 bytes (8 per vertex), bytes 4, 12 and 20
    // are 255, which the test checks at index 4.
    geoset.Tag("SKIN").U32(*skinBytes);
    for (uint32_t i = 0; i < *skinBytes; ++i) geoset.U8(i % 8 == 4 ? 255 : 0);
  }
  geoset.Tag("UVAS").U32(1).Tag("UVBS").U32(3).Floats({0, 0, 1, 0, 0, 1});
  return Bytes().Record(geoset);
}

Bytes Bone() {
  Bytes bone = NodeHeader("Root", 0, -1, 0x100);
  bone.I32(0).I32(-1);
  return Bytes().Chunk("BONE", bone);
}

// A material: its shader name where the version has one, then its layers.
Bytes Material(int32_t version, const Bytes& layers, uint32_t layerCount,
               std::string_view shader = "Shader_HD_DefaultUnit") {
  Bytes material;
  material.I32(0).U32(0);
  // Only 900 and 1000 carry a shader name; for 1100 and 1200 the material goes straight to its
  // layers, and the test expects an empty shader.
  if (version >= 900 && version < 1100) material.Text(shader, 80);
  // The layer count is written apart from the layer bytes; every caller passes 1 to match its
  // single record.
  material.Tag("LAYS").U32(layerCount).Append(layers);
  return Bytes().Chunk("MTLS", Bytes().Record(material));
}

// The fixed part of a layer up to its alpha.
Bytes LayerStart() {
  return Bytes().U32(1).U32(0x10).I32(0).I32(-1).I32(0).F32(1);
}

// The fields 1000 adds, all static.
Bytes Fresnel(float emissive) {
  return Bytes().F32(emissive).Floats({1, 1, 1}).F32(0).F32(0);
}

Bytes LayerTextures(uint32_t count) {
  Bytes textures;
  textures.I32(1).U32(count);
  // Each entry writes its index twice, so entry i has 2*4 bytes and the count comes first.
  for (uint32_t i = 0; i < count; ++i)
    textures.I32(static_cast<int32_t>(i)).I32(static_cast<int32_t>(i));
  return textures;
}

Bytes Popcorn() {
  Bytes fields;
  fields.F32(2).F32(0).F32(0).Floats({1, 1, 1}).F32(1).I32(0);
  // The s suffix keeps the bytes after the embedded NUL in the string; without it the literal
  // would stop at the NUL and no "junk" tail would reach the file.
  fields.Text("Effects\\Sparks.pkb\0junk"s, 260).Text("stand", 260);
  fields.Append(Track("KPPA", 1, 1, -1, ScalarKey(0, 0.5f)));
  fields.Append(Track("KPPC", 1, 1, -1, Bytes().I32(0).Floats({0.1f, 0.2f, 0.3f})));
  fields.Append(Track("KPPE", 1, 1, -1, ScalarKey(0, 30)));
  fields.Append(Track("KPPL", 1, 1, -1, ScalarKey(0, 1.5f)));
  fields.Append(Track("KPPS", 1, 1, -1, ScalarKey(0, 4)));
  // Two keys, at frames 0 and 100, matching the key count of 2.
  fields.Append(Track("KPPV", 2, 0, -1, ScalarKey(0, 1).Append(ScalarKey(100, 0))));
  Bytes corn = NodeHeader("Sparks", 1, 0, 0x8000);
  corn.Append(fields);
  return Bytes().Chunk("CORN", Bytes().Record(corn));
}

Bytes BindPose(uint32_t count, uint32_t matrices) {
  Bytes pose;
  pose.U32(count);
  // Each matrix is twelve floats ending in 5. The count is written apart from the matrices, so
  // BindPoseCountBeyondChunk can claim 5 and supply 1.
  for (uint32_t i = 0; i < matrices; ++i) pose.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 5});
  return Bytes().Chunk("BPOS", pose);
}

Bytes Pivots() {
  return Bytes().Chunk("PIVT", Bytes().Floats({0, 0, 0, 0, 0, 5}));
}

std::string Version900() {
  Bytes layer = LayerStart();
  layer.F32(1).Append(Track("KMTE", 1, 1, -1, ScalarKey(0, 0.75f)));
  Bytes file = Start(900);
  file.Append(Textures());
  // The "\0old" bytes follow the shader name inside its 80-byte field; the reader keeps them as
  // ShaderTail.
  file.Append(Material(900, Bytes().Record(layer), 1, "Shader_HD_DefaultUnit\0old"s));
  // The first geoset has LOD -1, a name with bytes after its NUL and 3 tangents; the second has
  // LOD 1, no name and 24 skin bytes.
  file.Chunk("GEOS", Geoset(-1, "Far\0x\0y"s, 3, std::nullopt).Append(Geoset(1, "", {}, 24)));
  file.Append(Bone()).Append(Pivots()).Append(Popcorn());
  file.Chunk("FAFX", Bytes().Text("Head", 80).Text("Face\\Hero.facefx", 260));
  file.Append(BindPose(2, 2));
  return file.Str();
}

std::string Version1000() {
  Bytes layer = LayerStart();
  layer.Append(Fresnel(0.5f));
  layer.Append(Track("KFC3", 1, 1, -1, Bytes().I32(0).Floats({0.1f, 0.2f, 0.3f})));
  layer.Append(Track("KFCA", 1, 1, -1, ScalarKey(0, 0.5f)));
  layer.Append(Track("KFTC", 1, 1, -1, ScalarKey(0, 1)));
  Bytes file = Start(1000);
  file.Append(Textures()).Append(Material(1000, Bytes().Record(layer), 1));
  file.Chunk("GEOS", Geoset(0, "", 3, 24)).Append(Bone()).Append(Pivots());
  return file.Str();
}

std::string Version1100() {
  Bytes layer = LayerStart();
  // After the fresnel fields come a shader type id of 1 and a count of 6 texture entries, each an
  // id and a slot: (0,0), (1,1), (1,2) followed by its own KMTF track, (-1,3), (1,4) and (1,7).
  layer.Append(Fresnel(1)).I32(1).U32(6);
  layer.I32(0).I32(0).I32(1).I32(1);
  layer.I32(1).I32(2).Append(Track("KMTF", 2, 0, -1, Bytes().Ints({0, 1, 10, 0})));
  layer.I32(-1).I32(3).I32(1).I32(4).I32(1).I32(7);
  layer.Append(Track("KMTA", 1, 1, -1, ScalarKey(0, 0.5f)));
  // A tag no version defines, left after the layer's known tracks for the reader to keep as its
  // tail.
  layer.Tag("KZZZ").U32(1).U32(2);
  Bytes file = Start(1100);
  file.Append(Textures()).Append(Material(1100, Bytes().Record(layer), 1));
  file.Chunk("GEOS", Geoset(0, "", 3, 24)).Append(Bone()).Append(Pivots());
  return file.Str();
}

std::string Version1200() {
  Bytes layer = LayerStart();
  layer.Append(Fresnel(1)).Append(LayerTextures(1));
  Bytes light = NodeHeader("Sun", 1, -1, 0x200);
  light.U32(1).F32(80).F32(200).Floats({1, 0.9f, 0.8f}).F32(1).Floats({0, 0, 1}).F32(0.25f);
  // The 1200 shadow intensity, following the ambient intensity of 0.25.
  light.F32(0.625f);
  Bytes file = Start(1200);
  file.Append(Textures()).Append(Material(1200, Bytes().Record(layer), 1));
  file.Chunk("GEOS", Geoset(0, "", {}, {})).Append(Bone());
  file.Chunk("LITE", Bytes().Record(light)).Append(Pivots());
  return file.Str();
}

}  // namespace

std::string File(int32_t version) {
  switch (version) {
    case 900:
      return Version900();
    case 1000:
      return Version1000();
    case 1100:
      return Version1100();
    // Any version but 900, 1000 and 1100 gets the 1200 file.
    default:
      return Version1200();
  }
}

std::string BindPoseCountBeyondChunk() {
  // Claims 5 matrices but holds only 1.
  return Start(900).Append(BindPose(5, 1)).Str();
}

std::string SkinOfWrongSize() {
  // 16 skin bytes where 3 vertices need 24.
  return Start(900).Chunk("GEOS", Geoset(0, "", {}, 16)).Str();
}

std::string TangentsOfWrongCount() {
  // Two tangents for three vertices.
  return Start(900).Chunk("GEOS", Geoset(0, "", 2, {})).Str();
}

std::string HugeLayerTextureCount() {
  Bytes layer = LayerStart();
  // A texture count of 0x10000000 followed by only one entry's bytes.
  layer.Append(Fresnel(1)).I32(1).U32(0x10000000).I32(0).I32(0);
  return Start(1100).Append(Material(1100, Bytes().Record(layer), 1)).Str();
}

std::string ShortLayer() {
  Bytes layer = LayerStart();
  // A version-1000 layer needs the fresnel fields after its start; a single float stops it short
  // of its fixed part.
  layer.F32(1);
  return Start(1000).Append(Material(1000, Bytes().Record(layer), 1)).Str();
}

}  // namespace tarkel::mdx_test::reforged
