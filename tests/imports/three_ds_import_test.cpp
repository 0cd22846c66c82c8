/*
 * Tests ImportThreeDs, which reads a 3DS file and appends all its objects to a model as one new
 * geoset, together with ParseThreeDs on cut input. The helpers build files from nested chunks:
 * point, face and texture-coordinate chunks go inside a mesh chunk, which sits in a named object,
 * which sits in the editor chunk under the main chunk. The fixture model has two geosets, one
 * texture and one material, and Insert writes the bytes to a temporary file before importing.
 * Tests check what is appended (geoset, texture, material, geoset animation) and that every
 * failure leaves the model equal to its copy.
 */
#include "imports/three_ds_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "imports/three_ds_mesh.h"
#include "model/byte_reader.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

using ::testing::ElementsAre;

// 3DS files built from chunks: a 2-byte id, a 4-byte length counting the
// header, then the body.
std::string Chunk(uint16_t id, const std::string& body) {
  ByteWriter w;
  w.U16(id);
  // The length counts the 6-byte header as well as the body, so a reader that skips by it lands on
  // the next chunk.
  w.U32(static_cast<uint32_t>(body.size() + 6));
  w.Raw(body);
  return w.Take();
}

std::string PointList(const std::vector<Vec3>& points) {
  ByteWriter w;
  w.U16(static_cast<uint16_t>(points.size()));
  for (const Vec3& p : points) {
    w.F32(p.x);
    w.F32(p.y);
    w.F32(p.z);
  }
  return Chunk(0x4110, w.Take());
}

std::string FaceList(const std::vector<std::array<uint16_t, 3>>& faces,
                     const std::string& nested = "") {
  ByteWriter w;
  w.U16(static_cast<uint16_t>(faces.size()));
  for (const auto& face : faces) {
    for (const uint16_t index : face) w.U16(index);
    // Each face record is three indices plus this flags word, 8 bytes per face.
    w.U16(7);  // edge flags
  }
  // Subchunks such as the material group 0x4130 follow the face records inside the same chunk.
  return Chunk(0x4120, w.Take() + nested);
}

std::string TextureCoordinates(const std::vector<Vec2>& uvs) {
  ByteWriter w;
  w.U16(static_cast<uint16_t>(uvs.size()));
  for (const Vec2& uv : uvs) {
    w.F32(uv.u);
    w.F32(uv.v);
  }
  return Chunk(0x4140, w.Take());
}

std::string Object(const std::string& name, const std::string& mesh) {
  // The object name is zero-terminated, and its mesh chunk follows at once.
  return Chunk(0x4000, name + std::string(1, '\0') + Chunk(0x4100, mesh));
}

std::string ThreeDsFile(const std::string& objects) {
  const std::string version = Chunk(0x0002, std::string("\x03\0\0\0", 4));
  // The keyframe chunk holds text the importer must pass over; only the editor chunk's objects
  // become geometry.
  return Chunk(0x4D4D, version +
                           Chunk(0x3D3D, Chunk(0x3D3E, std::string("\x03\0\0\0", 4)) + objects) +
                           Chunk(0xB000, "keyframes"));
}

// A square of 4 points without texture coordinates, then a textured triangle.
std::string TwoObjects() {
  // The square has four points and two faces with a nested material group, but no texture
  // coordinates. The triangle lists its points in the order 0, 2, 1.
  const std::string square =
      PointList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}) +
      FaceList({{0, 1, 2}, {0, 2, 3}}, Chunk(0x4130, std::string("Material\0\1\0\0\0", 13)));
  const std::string triangle = PointList({{0, 0, 5}, {0, 2, 5}, {2, 0, 5}}) +
                               TextureCoordinates({{0.5F, 0.5F}, {1, 0}, {0, 1}}) +
                               FaceList({{0, 2, 1}});
  return ThreeDsFile(Object("Square", square) + Object("Tri", triangle));
}

class ThreeDsImport : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TGeoset geoset;
    geoset.Vertices = {{1, 2, 3}, {4, 5, 6}};
    geoset.VertexGroup = {0, 1};
    geoset.Groups = {{0}, {2, 1}};
    geoset.Faces = {{0, 1, 1}};
    // Geoset 0's animation extents are what the added geoset is expected to copy.
    geoset.Anims = {TExtent{{-1, -1, -1}, {1, 1, 1}, 2}, TExtent{{-3, -3, -3}, {3, 3, 3}, 6}};
    model_.Geosets = {geoset, geoset};
    model_.Textures.resize(1);
    model_.Textures[0].Image = "Textures\\Skin.blp";
    model_.Materials.resize(1);
    model_.Materials[0].Layers.resize(2);
    model_.Materials[0].Layers[0].TextureID = 0;
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // The defaults pick geoset 1, vertex 1. That vertex's VertexGroup is 1, so Groups[1] = {2, 1}
  // becomes the new geoset's only group.
  Expected<ThreeDsInsert> Insert(const std::string& bytes, int32_t geoset = 1, int32_t vertex = 1) {
    return ImportThreeDs(model_, Write("mesh.3ds", bytes), geoset, vertex);
  }

  Model model_;
};

TEST_F(ThreeDsImport, MergesEveryObjectIntoOneGeosetBoundToTheSelectedVertex) {
  const Model before = model_;
  const Expected<ThreeDsInsert> result = Insert(TwoObjects());
  ASSERT_TRUE(result.has_value()) << Describe(result.error());
  EXPECT_EQ(result->Outcome, ThreeDsOutcome::GeosetAdded);
  EXPECT_EQ(result->NewGeoset, 2);
  ASSERT_EQ(model_.Geosets.size(), 3u);
  const TGeoset& added = model_.Geosets[2];

  ASSERT_EQ(added.Vertices.size(), 7u);
  EXPECT_EQ(added.Vertices[4], (Vec3{0, 0, 5}));  // as stored, not scaled
  // The square's faces keep their indices; the triangle's are shifted by the square's 4 points, so
  // {0, 2, 1} becomes {4, 6, 5}.
  EXPECT_THAT(added.Faces, ElementsAre(TFace{0, 1, 2, 0, 2, 3, 4, 6, 5}));
  // The square has no coordinates, so it gets four zero entries before the triangle's three.
  EXPECT_THAT(added.TVertices, ElementsAre(Vec2{}, Vec2{}, Vec2{}, Vec2{}, Vec2{0.5F, 0.5F},
                                           Vec2{1, 0}, Vec2{0, 1}));
  ASSERT_EQ(added.Normals.size(), 7u);
  // The square lies in z = 0 and is wound counterclockwise seen from +z. The triangle's edges (2,
  // 0, 0) and (0, 2, 0) cross to (0, 0, 4). Both therefore give (0, 0, 1).
  EXPECT_EQ(added.Normals[0], (Vec3{0, 0, 1}));
  EXPECT_EQ(added.Normals[4], (Vec3{0, 0, 1}));
  EXPECT_THAT(added.VertexGroup, ElementsAre(0, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(added.Groups, ElementsAre(TFace{2, 1}));
  EXPECT_EQ(added.Anims, model_.Geosets[0].Anims);
  // The extent does not come from the imported points, which span only 0 to 5.
  EXPECT_EQ(added.Extent.MinimumExtent, (Vec3{-350, -350, -350}));
  EXPECT_EQ(added.Extent.MaximumExtent, (Vec3{350, 350, 350}));
  EXPECT_EQ(added.Extent.BoundsRadius, 400);
  // The flag leaves later derived-geometry work to RefreshChangedGeometry.
  EXPECT_TRUE(added.Derived.GeometryChanged);

  // A team-colour texture and a one-layer material on it are appended.
  ASSERT_EQ(model_.Textures.size(), 2u);
  TTexture teamColour;
  // The expected team-colour texture is a default TTexture that differs only in ReplaceableId.
  teamColour.ReplaceableId = 1;
  EXPECT_EQ(model_.Textures[1], teamColour);
  ASSERT_EQ(model_.Materials.size(), 2u);
  EXPECT_EQ(added.MaterialID, 1);
  const TMaterial& material = model_.Materials[1];
  EXPECT_EQ(material.PriorityPlane, 0);
  ASSERT_EQ(material.Layers.size(), 1u);
  TLayer expected;
  expected.FilterMode = kFilterNone;
  expected.TwoSided = true;
  expected.TextureID = 1;
  EXPECT_EQ(material.Layers[0], expected);

  // Fewer geoset animations than geosets: none is added. Nothing else changes.
  EXPECT_TRUE(model_.GeosetAnims.empty());
  // Removing the three appended entries must give back exactly the model as it was before the
  // import.
  model_.Geosets.pop_back();
  model_.Textures.pop_back();
  model_.Materials.pop_back();
  EXPECT_EQ(model_, before);
}

TEST_F(ThreeDsImport, ReusesTheTeamColourAndAddsAGeosetAnimationWhenEveryGeosetHasOne) {
  // With one geoset animation per existing geoset, the import adds one for the new geoset too.
  model_.GeosetAnims.resize(2);
  ASSERT_TRUE(Insert(TwoObjects()).has_value());
  ASSERT_EQ(model_.GeosetAnims.size(), 3u);
  const TGeosetAnim& anim = model_.GeosetAnims[2];
  EXPECT_EQ(anim.GeosetId, 2);
  EXPECT_EQ(anim.Alpha, 1.0F);
  EXPECT_TRUE(anim.AlphaStatic);
  EXPECT_EQ(anim.Color, (Vec3{1, 1, 1}));
  EXPECT_TRUE(anim.ColorStatic);
  EXPECT_FALSE(anim.DropShadow);

  // This second import binds to geoset 2, vertex 0, whose group is also {2, 1}. It reuses texture
  // 1 and material 1, so their counts stay at 2.
  ASSERT_TRUE(Insert(TwoObjects(), 2, 0).has_value());
  EXPECT_EQ(model_.Geosets.size(), 4u);
  EXPECT_EQ(model_.GeosetAnims.size(), 4u);
  EXPECT_EQ(model_.Textures.size(), 2u);
  EXPECT_EQ(model_.Materials.size(), 2u);
  EXPECT_EQ(model_.Geosets[3].MaterialID, 1);
  EXPECT_THAT(model_.Geosets[3].Groups, ElementsAre(TFace{2, 1}));
}

TEST_F(ThreeDsImport, ObjectsWithoutFacesKeepTheirPointsAndGetOneTriangle) {
  // Neither object has a face chunk. Their 3 points are still merged, and the single face {0, 0,
  // 0} has no area, so every normal stays zero.
  const std::string file = ThreeDsFile(Object("A", PointList({{0, 0, 0}, {1, 0, 0}})) +
                                       Object("B", PointList({{0, 1, 0}})));
  const Expected<ThreeDsInsert> result = Insert(file);
  ASSERT_TRUE(result.has_value()) << Describe(result.error());
  const TGeoset& added = model_.Geosets[2];
  EXPECT_EQ(added.Vertices.size(), 3u);
  EXPECT_EQ(added.TVertices.size(), 3u);
  EXPECT_THAT(added.Faces, ElementsAre(TFace{0, 0, 0}));
  EXPECT_EQ(added.Normals, std::vector<Vec3>(3));
}

TEST_F(ThreeDsImport, AFileWithoutPointsAddsNothing) {
  const Model before = model_;
  for (const std::string& file :
       {std::string(), ThreeDsFile(""), ThreeDsFile(Object("Empty", PointList({})))}) {
    const Expected<ThreeDsInsert> result = Insert(file);
    ASSERT_TRUE(result.has_value()) << Describe(result.error());
    EXPECT_EQ(result->Outcome, ThreeDsOutcome::NoPoints);
    EXPECT_EQ(model_, before);
  }
}

TEST_F(ThreeDsImport, DamagedFilesAreClearErrorsAndLeaveTheModelAsItWas) {
  const Model before = model_;
  struct Case {
    const char* name;
    std::string file;
    FormatErrorKind kind;
    const char* place;
  };
  // The face uses index 1, but its object has only one point.
  const std::string badFace = Object("A", PointList({{0, 0, 0}}) + FaceList({{0, 0, 1}}));
  std::string tooManyPoints = PointList({{0, 0, 0}});
  // Byte 6 is the low byte of the point count, which comes right after the 6-byte header.
  tooManyPoints[6] = 2;  // the count says two points, the chunk holds one
  // Places count from the start of the file. The main header ends at 6, the version chunk at 16,
  // the editor header at 22, the 0x3D3E chunk at 32, the object header at 38 and the name "A" plus
  // its zero at 40. The mesh header then ends at 46, where the points start, and 6 + 2 + 12 bytes
  // later the faces start at 66.
  const Case cases[] = {
      {"face past its object's points", ThreeDsFile(badFace), FormatErrorKind::BadReference,
       "chunk 0x4120 at byte 66"},
      {"count past the chunk", ThreeDsFile(Object("A", tooManyPoints)),
       FormatErrorKind::CountTooLarge, "chunk 0x4110 at byte 46"},
      {"chunk shorter than its header", Chunk(0x4D4D, std::string("\x10\x41\x02\0\0\0", 6)),
       FormatErrorKind::BadReference, "chunk 0x4110 at byte 6"},
      {"name without an end", Chunk(0x4000, "name"), FormatErrorKind::UnexpectedEnd,
       "chunk 0x4000 at byte 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Expected<ThreeDsInsert> result = Insert(c.file);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().Kind, c.kind) << Describe(result.error());
    EXPECT_EQ(Describe(result.error().Place), c.place);
    EXPECT_EQ(model_, before);
  }

  // No file is written here, so the read fails before any parsing.
  const Expected<ThreeDsInsert> missing = ImportThreeDs(model_, Path("absent.3ds"), 1, 1);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().Kind, FormatErrorKind::CannotOpen);

  // Every cut of a sound file, in a fresh buffer: up to five bytes are padding,
  // longer cuts break the main chunk.
  const std::string whole = TwoObjects();
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::string cut = whole.substr(0, length);
    const Expected<ThreeDsMesh> mesh = ParseThreeDs(cut, "cut.3ds");
    // From 6 bytes on, the cut holds the main header, whose length reaches past the end of the
    // cut.
    EXPECT_EQ(mesh.has_value(), length < 6) << "length " << length;
  }
}

TEST_F(ThreeDsImport, DeepNestingDoesNotExhaustTheStack) {
  // Editor chunks nested 100000 deep around one object, headers written outside in.
  constexpr uint32_t kDepth = 100000;
  const std::string inner = Object("Deep", PointList({{0, 0, 0}}));
  ByteWriter w;
  for (uint32_t level = 0; level < kDepth; ++level) {
    w.U16(0x3D3D);
    // Each level's length covers its own header and every header inside it. Level 0 is
    // inner.size() + 600000 and the innermost is inner.size() + 6, so the chunks nest exactly.
    w.U32(static_cast<uint32_t>(inner.size() + 6 * (kDepth - level)));
  }
  w.Raw(inner);
  const std::string file = w.Take();
  const Expected<ThreeDsInsert> result = Insert(file);
  ASSERT_TRUE(result.has_value()) << Describe(result.error());
  // The single point at the bottom must still become the new geoset's vertex.
  EXPECT_EQ(model_.Geosets.back().Vertices.size(), 1u);
}

}  // namespace
}  // namespace tarkel
