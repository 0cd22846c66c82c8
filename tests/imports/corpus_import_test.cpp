// Real M2 and 3DS files made by other tools: each imports what its entry
// says, or is refused with the error its entry names.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "corpus_files.h"
#include "formats/model_files.h"
#include "imports/m2_import.h"
#include "imports/open_model_file.h"
#include "imports/three_ds_import.h"
#include "missing_files.h"
#include "model/file_io.h"
#include "model/geometry_refresh.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

// Saves `model` as MDX at `path` (which gives edited geosets their normals
// first) and reads the file back.
Model SavedAndReadBack(Model& model, const std::string& path) {
  const auto error = WriteModelFile(model, path);
  EXPECT_FALSE(error.has_value()) << Describe(*error);
  const Expected<LoadedModel> read = OpenModelFile(path);
  std::filesystem::remove(path);
  EXPECT_TRUE(read.has_value()) << Describe(read.error());
  return read ? read->Value : Model{};
}

// What MDX holds of an imported model comes back unchanged. A few "not given"
// values have no MDX form of their own and come back as the format's usual
// value (a layer alpha of 1, a rarity or move speed of 0, a bone's geoset
// animation, an attachment's id); from then on the model is a fixed point.
void ExpectMdxKeepsTheImport(Model imported, const std::string& path) {
  const Model first = SavedAndReadBack(imported, path);
  // An imported geoset counts as edited: the file holds its fresh normals.
  RefreshChangedGeometry(imported);
  EXPECT_EQ(first.Geosets, imported.Geosets);
  EXPECT_EQ(first.Controllers, imported.Controllers);
  EXPECT_EQ(first.Textures, imported.Textures);
  EXPECT_EQ(first.TextureAnims, imported.TextureAnims);
  EXPECT_EQ(first.GeosetAnims, imported.GeosetAnims);
  EXPECT_EQ(first.Cameras, imported.Cameras);
  EXPECT_EQ(first.PivotPoints, imported.PivotPoints);
  EXPECT_EQ(first.GlobalSequences, imported.GlobalSequences);
  EXPECT_EQ(first.ModelExtent, imported.ModelExtent);
  EXPECT_EQ(first.Materials.size(), imported.Materials.size());
  EXPECT_EQ(first.Sequences.size(), imported.Sequences.size());
  EXPECT_EQ(first.Bones.size(), imported.Bones.size());
  EXPECT_EQ(first.Attachments.size(), imported.Attachments.size());
  Model again = first;
  EXPECT_EQ(SavedAndReadBack(again, path), first);
}

// What each M2 file gives: its geoset count, or the kind of error it is
// refused with (Geosets 0).
struct M2Outcome {
  std::size_t Geosets = 0;
  FormatErrorKind Refused = FormatErrorKind::CannotOpen;
};

const std::map<std::string, M2Outcome> kM2Files = {
    {"doorknob6__vanilla-wow-interface-textures__Interface__Buttons__TalkToMe.m2", {8}},
    {"doorknob6__vanilla-wow-interface-textures__Interface__Buttons__UI-AutoCastButton.m2",
     {0, FormatErrorKind::NoGeometry}},  // emitters only
    {"doorknob6__vanilla-wow-interface-textures__Interface__Glues__Models__UI_NightElf__UI_"
     "NightElf.m2",
     {92}},
    {"doorknob6__vanilla-wow-interface-textures__Interface__Glues__Models__UI_RS_Human__UI_RS_"
     "Human.m2",
     {20}},
    {"doorknob6__vanilla-wow-interface-textures__Interface__InventoryItems__INVNOART.m2", {4}},
    {"doorknob6__vanilla-wow-interface-textures__Interface__Minimap__MinimapArrow.m2", {4}},
    {"doorknob6__vanilla-wow-interface-textures__Interface__Minimap__Ping__MinimapPing.m2", {20}},
    // Version 272 keeps its views in separate .skin files.
    {"vjeux__jsWoWModelViewer__assets__Item__Objectcomponents__weapon__axe_1h_axe_a_01.m2",
     {0, FormatErrorKind::UnsupportedVersion}},
};

class CorpusImport : public testing::TempFolderTest {};

TEST_F(CorpusImport, EachM2FileImportsOrIsRefusedAsListed) {
  const bool found =
      testing::CheckEachCorpusFile("m2", kM2Files, [&](const auto& path, const M2Outcome& want) {
        const Expected<std::string> bytes = ReadWholeFile(path.string());
        ASSERT_TRUE(bytes.has_value());
        // From bytes: an import from the corpus folder must not convert files there.
        const Expected<LoadedModel> loaded = ImportM2Bytes(*bytes, path.string());
        if (want.Geosets == 0) {
          ASSERT_FALSE(loaded.has_value());
          EXPECT_EQ(loaded.error().Kind, want.Refused) << Describe(loaded.error());
          return;
        }
        ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
        EXPECT_EQ(loaded->Value.Geosets.size(), want.Geosets);
        ExpectMdxKeepsTheImport(loaded->Value, Path("imported.mdx"));
      });
  if (!found) TARKEL_SKIP_MISSING(testing::CorpusFolder("m2").string());
}

// What each 3DS file adds as one geoset, its meshes joined in file order: its
// counts, one point with its texture coordinates (the last whose coordinates
// are not 0, 0, or the last point when the file has none) and its last
// triangle, which shows the points of earlier meshes counted before it. The
// values were read with an independent chunk reader. The empty file adds
// nothing.
struct ThreeDsMesh {
  std::size_t Points = 0;
  std::size_t Triangles = 0;
  std::size_t Point = 0;
  Vec3 Position;
  Vec2 Uv;
  std::array<int32_t, 3> LastTriangle = {};
};

const std::map<std::string, ThreeDsMesh> k3dsFiles = {
    {"assimp__assimp__test__models-nonbsd__3DS__cart_wheel.3DS",
     {720, 1400, 719, {-1.47025526f, 13.6349497f, 31.9277668f}, {0, 0}, {719, 716, 464}}},
    {"assimp__assimp__test__models-nonbsd__3DS__jeep1.3ds",
     {1948,
      2032,
      1947,
      {-0.980711579f, -3.95569658f, 4.37126064f},
      {0.520160079f, 0.00158685446f},
      {1945, 1943, 1941}}},
    {"assimp__assimp__test__models-nonbsd__3DS__mar_rifle.3ds",
     {421,
      572,
      420,
      {-0.597007155f, -33.3742676f, 18.4211903f},
      {0.644937098f, 0.967165232f},
      {419, 414, 420}}},
    {"assimp__assimp__test__models-nonbsd__3DS__mp5_sil.3ds",
     {256,
      366,
      255,
      {-0.419997871f, -9.66663074f, 3.19013834f},
      {0.851626098f, 0.371312439f},
      {251, 253, 249}}},
    {"assimp__assimp__test__models__3DS__CameraRollAnim.3ds",
     {26, 12, 24, {-24.7863274f, -24.7863274f, 38.7464371f}, {1, 1}, {24, 6, 25}}},
    {"assimp__assimp__test__models__3DS__CameraRollAnimWithChildObject.3ds",
     {52, 24, 50, {-54.8868332f, -97.4171143f, 26.1317501f}, {1, 1}, {50, 32, 51}}},
    {"assimp__assimp__test__models__3DS__RotatingCube.3DS",
     {26, 12, 24, {-41.381485f, 22.3560505f, 34.2277298f}, {1, 1}, {24, 6, 25}}},
    {"assimp__assimp__test__models__3DS__TargetCameraAnim.3ds",
     {26, 12, 24, {-24.7863274f, -24.7863274f, 38.7464371f}, {1, 1}, {24, 6, 25}}},
    {"assimp__assimp__test__models__3DS__cubes_with_alpha.3DS",
     {130, 60, 128, {-856.310974f, 115.341156f, 232.176758f}, {1, 1}, {128, 110, 129}}},
    {"assimp__assimp__test__models__3DS__fels.3ds",
     {386, 768, 385, {-1.45233595f, -2.85826182f, -1.57758784f}, {0, 0}, {383, 385, 222}}},
    {"assimp__assimp__test__models__invalid__empty.3ds", {}},
};

TEST_F(CorpusImport, Each3dsFileInsertsItsListedMesh) {
  const bool found =
      testing::CheckEachCorpusFile("3ds", k3dsFiles, [](const auto& path, const ThreeDsMesh& want) {
        Model model;
        model.Geosets.resize(1);
        model.Geosets[0].Vertices.resize(1);
        model.Geosets[0].VertexGroup = {0};
        model.Geosets[0].Groups = {{0}};
        const Expected<ThreeDsInsert> result = ImportThreeDs(model, path.string(), 0, 0);
        ASSERT_TRUE(result.has_value()) << Describe(result.error());
        if (want.Points == 0) {
          EXPECT_EQ(result->Outcome, ThreeDsOutcome::NoPoints);
          EXPECT_EQ(model.Geosets.size(), 1u);
          return;
        }
        ASSERT_EQ(result->Outcome, ThreeDsOutcome::GeosetAdded);
        const TGeoset& added = model.Geosets[1];
        EXPECT_EQ(added.Vertices.size(), want.Points);
        EXPECT_EQ(added.Faces[0].size(), 3 * want.Triangles);
        EXPECT_EQ(added.TVertices.size(), added.Vertices.size());
        EXPECT_EQ(added.Normals.size(), added.Vertices.size());
        for (const int32_t index : added.Faces[0]) {
          ASSERT_LT(static_cast<std::size_t>(index), added.Vertices.size());
        }
        ASSERT_LT(want.Point, added.Vertices.size());
        EXPECT_EQ(added.Vertices[want.Point], want.Position);
        EXPECT_EQ(added.TVertices[want.Point], want.Uv);
        const TFace& triangles = added.Faces[0];
        ASSERT_GE(triangles.size(), 3u);
        std::array<int32_t, 3> last;
        std::copy(triangles.end() - 3, triangles.end(), last.begin());
        EXPECT_EQ(last, want.LastTriangle);
      });
  if (!found) TARKEL_SKIP_MISSING(testing::CorpusFolder("3ds").string());
}

}  // namespace
}  // namespace tarkel
