/*
 * Checks InsertThreeDs, which reads a 3DS file into a new geoset of the model held in an EditState
 * and returns an undo step for it. It returns an error when the file cannot be opened, an empty
 * optional when nothing is added, and otherwise a step that ExpectUndoRedo replays against a
 * snapshot taken before the call. The new geoset becomes current with an empty selection, follows
 * the skinning of the one selected vertex, and reuses the team-colour material on later inserts.
 */
#include "edit/clipboard/insert_three_ds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edit/test_models.h"
#include "edit/undo_round_trip.h"

namespace tarkel {
namespace {

using testing::EditState;
using testing::ExpectUndoRedo;
using Indices = std::vector<int32_t>;

// Builds a path into the corpus's 3ds folder; the file need not exist, as the failure test shows.
std::string CorpusFile(const std::string& name) {
  return (std::filesystem::path(TARKEL_CORPUS_DIR) / "3ds" / name).string();
}

const std::string kCube = CorpusFile("assimp__assimp__test__models__3DS__RotatingCube.3DS");

// Two boxes on one bone, each with its geoset animation.
Model AnimatedBoxes() {
  // The geoset animations point at geosets 0 and 1, so each insert has to add one for its new
  // geoset too.
  Model model = testing::BoxModel(2);
  for (int32_t g = 0; g < 2; ++g) {
    TGeosetAnim anim;
    anim.GeosetId = g;
    model.GeosetAnims.push_back(anim);
  }
  return model;
}

TEST(InsertThreeDsTest, EachInsertIsOneGeosetAndTheSecondReusesTheTeamColourMaterial) {
  // Geoset 1 is current, with vertex 3 selected; numbering starts at 1, as the expected current
  // geoset of 3 after the insert shows.
  EditState live{AnimatedBoxes(), 1, {{3}, {}}};
  const EditState start = live;
  Expected<std::optional<UndoStep>> first =
      InsertThreeDs(live.TheModel, live.CurrentGeoset, live.Selection, kCube);
  ASSERT_TRUE(first) << Describe(first.error());
  ASSERT_TRUE(*first);
  const Model& model = live.TheModel;
  ASSERT_EQ(model.Geosets.size(), 3u);
  EXPECT_EQ(live.CurrentGeoset, 3);
  EXPECT_EQ(live.Selection, VertexSelection{});
  EXPECT_EQ(model.GeosetAnims.size(), 3u);
  // The added texture is the replaceable team colour (ReplaceableId 1), and the new geoset, at
  // zero-based index 2, uses the second material.
  ASSERT_EQ(model.Textures.size(), 2u) << "the team colour";
  EXPECT_EQ(model.Textures[1].ReplaceableId, 1);
  ASSERT_EQ(model.Materials.size(), 2u);
  EXPECT_EQ(model.Geosets[2].MaterialID, 1);
  EXPECT_EQ(model.Geosets[2].Groups, (std::vector<TFace>{{0}}));
  {
    SCOPED_TRACE("first insert");
    ExpectUndoRedo(live, start, std::move(**first));
  }

  // The second insert starts from the new geoset 3 with its vertex 0 selected; afterFirst is the
  // snapshot its undo must return to.
  live.Selection.SelectedVertices = {0};
  const EditState afterFirst = live;
  Expected<std::optional<UndoStep>> second =
      InsertThreeDs(live.TheModel, live.CurrentGeoset, live.Selection, kCube);
  ASSERT_TRUE(second) << Describe(second.error());
  ASSERT_TRUE(*second);
  ASSERT_EQ(model.Geosets.size(), 4u);
  EXPECT_EQ(live.CurrentGeoset, 4);
  EXPECT_EQ(model.Textures.size(), 2u);
  EXPECT_EQ(model.Materials.size(), 2u);
  EXPECT_EQ(model.Geosets[3].MaterialID, 1);
  // Taking the second back leaves the material the first one added.
  SCOPED_TRACE("second insert");
  ExpectUndoRedo(live, afterFirst, std::move(**second));
}

TEST(InsertThreeDsTest, AFileThatCannotBeReadIsTheErrorAndChangesNothing) {
  EditState live{AnimatedBoxes(), 2, {{1}, {}}};
  const EditState before = live;
  const Expected<std::optional<UndoStep>> inserted = InsertThreeDs(
      live.TheModel, live.CurrentGeoset, live.Selection, CorpusFile("no such file.3ds"));
  // The unreadable path gives an error of kind CannotOpen, not an empty optional, and the model,
  // geoset and selection must stay unchanged.
  ASSERT_FALSE(inserted);
  EXPECT_EQ(inserted.error().Kind, FormatErrorKind::CannotOpen);
  testing::ExpectSameState(live, before, "after the failed insert");
}

TEST(InsertThreeDsTest, AMeshInsertedAtAnUnboundVertexIsUnskinnedToo) {
  Model unbound = AnimatedBoxes();
  // Without vertex groups or matrix groups, geoset 1 is unskinned, so the selected vertex has no
  // bones to hand on to the inserted mesh.
  unbound.Geosets[0].VertexGroup.clear();
  unbound.Geosets[0].Groups.clear();
  EditState live{unbound, 1, {{0}, {}}};
  const EditState before = live;
  Expected<std::optional<UndoStep>> inserted =
      InsertThreeDs(live.TheModel, live.CurrentGeoset, live.Selection, kCube);
  ASSERT_TRUE(inserted) << Describe(inserted.error());
  ASSERT_TRUE(*inserted);
  const TGeoset& added = live.TheModel.Geosets.back();
  EXPECT_TRUE(added.Groups.empty());
  EXPECT_TRUE(added.VertexGroup.empty());
  ExpectUndoRedo(live, before, std::move(**inserted));
}

TEST(InsertThreeDsTest, WithoutOneSelectedVertexOrAnyPointsNothingIsAdded) {
  const struct {
    std::string Name;
    Model TheModel;
    Indices Selected;
    std::string File;
  } cases[] = {
      {"no vertex selected", AnimatedBoxes(), {}, kCube},
      {"two vertices selected", AnimatedBoxes(), {0, 1}, kCube},
      {"a vertex the geoset does not have", AnimatedBoxes(), {8}, kCube},
      {"a file without points",
       AnimatedBoxes(),
       {0},
       CorpusFile("assimp__assimp__test__models__invalid__empty.3ds")},
  };
  for (const auto& c : cases) {
    EditState live{c.TheModel, 1, {c.Selected, {}}};
    const EditState before = live;
    const Expected<std::optional<UndoStep>> inserted =
        InsertThreeDs(live.TheModel, live.CurrentGeoset, live.Selection, c.File);
    // None of these cases is an error, not even the empty 3DS file: the call succeeds with no
    // step, and the state stays as it was.
    ASSERT_TRUE(inserted) << c.Name << ": " << Describe(inserted.error());
    EXPECT_FALSE(*inserted) << c.Name;
    testing::ExpectSameState(live, before, c.Name);
  }
}

}  // namespace
}  // namespace tarkel
