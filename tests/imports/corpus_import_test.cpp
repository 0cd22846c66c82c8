// Real M2 and 3DS files made by other tools: each imports, or is refused with
// the error its kind calls for.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "formats/model_files.h"
#include "imports/m2_import.h"
#include "imports/open_model_file.h"
#include "imports/three_ds_import.h"
#include "model/file_io.h"
#include "model/geometry_refresh.h"

namespace tarkel {
namespace {

std::vector<std::filesystem::path> CorpusFiles(const char* kind) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path folder = std::filesystem::path(TARKEL_CORPUS_DIR) / kind;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

uint32_t M2Version(const std::string& bytes) {
  uint32_t version = 0;
  if (bytes.size() >= 8) std::memcpy(&version, bytes.data() + 4, 4);
  return version;
}

// Saves `model` as MDX (which gives edited geosets their normals first) and
// reads the file back.
Model SavedAndReadBack(Model& model) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("tarkel-import-" + std::to_string(::getpid()) + ".mdx"))
                               .string();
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
void ExpectMdxKeepsTheImport(Model imported) {
  const Model first = SavedAndReadBack(imported);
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
  EXPECT_EQ(SavedAndReadBack(again), first);
}

TEST(CorpusImport, EveryM2FileImportsOrIsRefusedClearly) {
  const auto files = CorpusFiles("m2");
  if (files.empty()) GTEST_SKIP() << "no M2 files in the corpus";
  int imported = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const Expected<std::string> bytes = ReadWholeFile(path.string());
    ASSERT_TRUE(bytes.has_value());
    // From bytes: an import from the corpus folder must not convert files there.
    const Expected<LoadedModel> loaded = ImportM2Bytes(*bytes, path.string());
    if (M2Version(*bytes) > 256) {
      ASSERT_FALSE(loaded.has_value());
      EXPECT_EQ(loaded.error().Kind, FormatErrorKind::UnsupportedVersion);
      continue;
    }
    if (!loaded && loaded.error().Kind == FormatErrorKind::NoGeometry) continue;  // emitters only
    ASSERT_TRUE(loaded.has_value()) << Describe(loaded.error());
    EXPECT_FALSE(loaded->Value.Geosets.empty());
    ExpectMdxKeepsTheImport(loaded->Value);
    ++imported;
  }
  EXPECT_GT(imported, 0);
}

TEST(CorpusImport, Every3dsFileInsertsIntoAModel) {
  const auto files = CorpusFiles("3ds");
  if (files.empty()) GTEST_SKIP() << "no 3DS files in the corpus";
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    Model model;
    model.Geosets.resize(1);
    model.Geosets[0].Vertices.resize(1);
    model.Geosets[0].VertexGroup = {0};
    model.Geosets[0].Groups = {{0}};
    const Expected<ThreeDsInsert> result = ImportThreeDs(model, path.string(), 0, 0);
    ASSERT_TRUE(result.has_value()) << Describe(result.error());
    if (std::filesystem::file_size(path) == 0) {
      EXPECT_EQ(result->Outcome, ThreeDsOutcome::NoPoints);
      continue;
    }
    ASSERT_EQ(result->Outcome, ThreeDsOutcome::GeosetAdded);
    const TGeoset& added = model.Geosets[1];
    EXPECT_EQ(added.TVertices.size(), added.Vertices.size());
    EXPECT_EQ(added.Normals.size(), added.Vertices.size());
    for (const int32_t index : added.Faces[0]) {
      ASSERT_LT(static_cast<std::size_t>(index), added.Vertices.size());
    }
  }
}

}  // namespace
}  // namespace tarkel
