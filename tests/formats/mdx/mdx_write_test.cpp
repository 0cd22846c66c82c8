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

using mdx_test::EveryKind;
using mdx_test::Triangle;
using mdx_test::WordAfter;

float FloatAfter(const std::string& bytes, std::string_view tag, std::size_t offset) {
  return std::bit_cast<float>(WordAfter(bytes, tag, offset));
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
  bone.Node.Name = "Bone";
  bone.Node.ObjectId = 0;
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
  unnumbered.AttachmentID = -1;
  TAttachment zero = unnumbered;
  zero.AttachmentID = 0;
  TAttachment five = unnumbered;
  five.AttachmentID = 5;
  model.Attachments = {unnumbered, five, zero, unnumbered, zero};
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
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 5, 0, 1, 0}));
  EXPECT_EQ(loaded->Value.Materials[0].Layers[0].Alpha, 0.0f);
  EXPECT_EQ(loaded->Value.Bones[0].GeosetId, 0);
}

TEST(MdxWrite, TextureTracksAreIntegersAndEveryTriangleListIsWritten) {
  Model model = EveryKind();
  model.Controllers[1].Value(0)[0] = 2.6f;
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
  // The open model keeps its normals and flag; the file has fresh ones.
  EXPECT_EQ(model.Geosets[1].Normals[0], (Vec3{1, 0, 0}));
  EXPECT_TRUE(model.Geosets[1].Derived.GeometryChanged);
  const Expected<LoadedModel> loaded = ReadMdx(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Value.Geosets[0].Normals[0], (Vec3{1, 0, 0}));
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
