/*
 * Tests copying selected vertices of a geoset onto a Clipboard and pasting them back, either into
 * a geoset or as a new geoset. CopySelection takes a model, a zero-based geoset and a selection.
 * It fills per-vertex arrays in selection order, the wholly selected triangles, the node list of
 * each vertex's matrix group, and the geoset's material with its textures. Paste and
 * PasteAsNewGeoset read that clipboard and return an undo step, or nothing when they refuse; a
 * refusal leaves the model and the selection untouched. EditState holds a one-based current
 * geoset, where 0 means none, while Paste takes a zero-based index, so a state whose current
 * geoset is 1 pastes into geoset 0.
 */
#include "edit/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit/geometry/geoset_compaction.h"
#include "edit/geometry/vertex_arrays.h"
#include "edit/undo_round_trip.h"

namespace tarkel {
namespace {

using testing::EditState;
using testing::ExpectUndoRedo;
using Indices = std::vector<int32_t>;

// Three bones and three textures. Geoset 0 is a square of two triangles and
// a degenerate one (0, 0, 3), with normals, two texture-coordinate sets and
// the matrix groups {0} and {1, 2}; geoset 1 is a triangle whose groups are
// {2} and {0}, so that geoset 0's group {0} has another number there. Each
// geoset has its own material and geoset animation.
Model TwoGeosets() {
  // Each bone gets a pivot point, so object ids 0 to 2 each have one.
  Model model;
  for (int32_t id = 0; id < 3; ++id) {
    TBone bone;
    bone.Node.ObjectId = id;
    model.Bones.push_back(bone);
    model.PivotPoints.push_back({});
  }
  for (const char* image : {"A.blp", "B.blp", "C.blp"}) {
    TTexture texture;
    texture.Image = image;
    model.Textures.push_back(texture);
  }
  // Material 0 draws texture 1 (B.blp) and material 1 draws texture 2 (C.blp). Texture 0 stays
  // unused, so a copy has to renumber textures.
  for (int32_t texture : {1, 2}) {
    TLayer layer;
    layer.FilterMode = kFilterNone;
    layer.TextureID = texture;
    TMaterial material;
    material.Layers = {layer};
    model.Materials.push_back(material);
  }

  TGeoset square;
  square.Vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  square.Normals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
  square.TVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  square.ExtraTVertices = {{{0.5F, 0}, {0.5F, 1}, {0.5F, 2}, {0.5F, 3}}};
  // Vertices 0 and 3 use group 0, which is {0}, and vertices 1 and 2 use group 1, which is {1, 2}.
  square.VertexGroup = {0, 1, 1, 0};
  square.Groups = {{0}, {1, 2}};
  // One triangle list of nine indices: (0, 1, 2), (0, 2, 3) and the degenerate (0, 0, 3).
  square.Faces = {{0, 1, 2, 0, 2, 3, 0, 0, 3}};
  square.Anims = {TExtent{{-1, -1, -1}, {1, 1, 1}, 2}};
  square.MaterialID = 0;
  model.Geosets.push_back(square);

  TGeoset triangle;
  triangle.Vertices = {{50, 0, 0}, {60, 0, 0}, {50, 10, 0}};
  triangle.Normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  triangle.TVertices = {{0, 0}, {1, 0}, {0, 1}};
  // Vertex 1 uses {0} and the others use {2}, so the nodes {0} have group number 1 here but 0 in
  // the square.
  triangle.VertexGroup = {0, 1, 0};
  triangle.Groups = {{2}, {0}};
  triangle.Faces = {{0, 1, 2}};
  triangle.MaterialID = 1;
  model.Geosets.push_back(triangle);

  for (int32_t g = 0; g < 2; ++g) {
    TGeosetAnim anim;
    anim.GeosetId = g;
    model.GeosetAnims.push_back(anim);
  }
  return model;
}

// No hidden vertices.
VertexSelection Selecting(Indices vertices) {
  return VertexSelection{std::move(vertices), {}};
}

// The nodes that move each vertex from `first` on.
std::vector<TFace> NodesFrom(const TGeoset& geoset, std::size_t first) {
  std::vector<TFace> nodes;
  for (std::size_t v = first; v < geoset.VertexGroup.size(); ++v) {
    // at() fails the test on a group number out of range instead of reading past the end.
    nodes.push_back(geoset.Groups.at(static_cast<std::size_t>(geoset.VertexGroup[v])));
  }
  return nodes;
}

TEST(ClipboardTest, CopiesTheTrianglesTheSelectionSpansInClipboardPositions) {
  // Triangles hold clipboard positions, that is, each corner's place within the selection. Only
  // triangles whose three corners are all selected are copied. With the selection {2, 0, 1},
  // vertex 0 is at position 1, vertex 1 at 2 and vertex 2 at 0, so (0, 1, 2) becomes (1, 2, 0).
  // With {0, 2, 3}, (0, 2, 3) becomes (0, 1, 2) and (0, 0, 3) becomes (0, 0, 2).
  const struct {
    Indices Selected;
    Indices Triangles;
  } cases[] = {
      {{0, 1, 2}, {0, 1, 2}},
      {{2, 0, 1}, {1, 2, 0}},  // corners follow the selection order
      {{0, 1}, {}},            // two corners of a triangle: none
      {{3, 0}, {1, 1, 0}},     // the degenerate (0, 0, 3)
      {{0, 2, 3}, {0, 1, 2, 0, 0, 2}},
  };
  const Model model = TwoGeosets();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Clipboard clip = CopySelection(model, 0, Selecting(cases[i].Selected));
    EXPECT_EQ(clip.Triangles, cases[i].Triangles) << "case " << i;
  }
}

TEST(ClipboardTest, CopiesEveryPerVertexValueInSelectionOrderWithGroupContents) {
  // Indices outside the geoset and repeats are passed over.
  const Clipboard clip = CopySelection(TwoGeosets(), 0, Selecting({2, 9, 2, -1, 0}));
  // Only vertices 2 and 0 remain, in that order. TextureSets holds TVertices first and then each
  // extra set. VertexNodes holds the nodes of each vertex's group, not the group number.
  EXPECT_EQ(clip.Vertices, (std::vector<Vec3>{{10, 10, 0}, {0, 0, 0}}));
  EXPECT_EQ(clip.Normals, (std::vector<Vec3>{{1, 0, 0}, {0, 0, 1}}));
  EXPECT_EQ(clip.TextureSets,
            (std::vector<std::vector<Vec2>>{{{1, 1}, {0, 0}}, {{0.5F, 2}, {0.5F, 0}}}));
  EXPECT_EQ(clip.VertexNodes, (std::vector<TFace>{{1, 2}, {0}}));
}

TEST(ClipboardTest, ArraysTheGeosetLacksStayEmptyOnTheClipboard) {
  Model model = TwoGeosets();
  TGeoset& geoset = model.Geosets[0];
  geoset.Normals.clear();
  geoset.Groups.clear();  // unskinned: its group entries name nothing
  // VertexGroup still has entries, but with no groups to name, no node lists are copied.
  const Clipboard clip = CopySelection(model, 0, Selecting({1, 3}));
  EXPECT_EQ(clip.Vertices.size(), 2u);
  EXPECT_TRUE(clip.Normals.empty());
  EXPECT_TRUE(clip.VertexNodes.empty());
  EXPECT_EQ(clip.TextureSets.size(), 2u);
}

TEST(ClipboardTest, CopiesTheMaterialWithEachOfItsTexturesOnce) {
  const auto layer = [](int32_t texture) {
    TLayer l;
    l.TextureID = texture;
    return l;
  };
  // A layer whose texture is the first key of its track.
  const auto animated = [](int32_t track) {
    TLayer l;
    l.TextureStatic = false;
    l.TextureID = 0;
    l.TextureTrack = track;
    return l;
  };
  // Clipboard textures are listed once each, in order of first use, and each copied layer's
  // TextureID is renumbered into that list. A texture id outside the model gives -1 and copies
  // nothing. An animated layer takes the value of its track's first key, 2.2, which gives texture
  // 2 (C.blp). A track that does not exist gives -1.
  const struct {
    std::string Name;
    std::vector<TLayer> Layers;
    std::vector<std::string> Textures;
    Indices LayerTextures;
  } cases[] = {
      {"two layers on one texture", {layer(1), layer(1)}, {"B.blp"}, {0, 0}},
      {"order of first use", {layer(2), layer(0), layer(2)}, {"C.blp", "A.blp"}, {0, 1, 0}},
      {"textures that do not exist", {layer(3), layer(-1), layer(0)}, {"A.blp"}, {-1, -1, 0}},
      {"the first key of a track", {animated(0), layer(2)}, {"C.blp"}, {0, 0}},
      {"a track that does not exist", {animated(7)}, {}, {-1}},
  };
  for (const auto& c : cases) {
    Model model = TwoGeosets();
    TController track;
    // Only the first key's value decides the texture that an animated layer copies.
    track.AppendKey({.Frame = 0, .Value = {2.2F}});
    track.AppendKey({.Frame = 10, .Value = {1}});
    model.Controllers = {track};
    model.Materials[0].Layers = c.Layers;
    const Clipboard clip = CopySelection(model, 0, Selecting({0}));
    ASSERT_TRUE(clip.Material) << c.Name;
    std::vector<std::string> textures;
    for (const TTexture& texture : clip.Textures) textures.push_back(texture.Image);
    EXPECT_EQ(textures, c.Textures) << c.Name;
    Indices layerTextures;
    for (const TLayer& copied : clip.Material->Layers) {
      layerTextures.push_back(copied.TextureID);
      EXPECT_TRUE(copied.TextureStatic) << c.Name;
      // Every copied layer comes out static and names no track.
      EXPECT_EQ(copied.TextureTrack, -1) << c.Name;
    }
    EXPECT_EQ(layerTextures, c.LayerTextures) << c.Name;
    // A material is enough for pasting as a new geoset, even when its layers name no texture.
    EXPECT_TRUE(CanPasteAsNewGeoset(clip)) << c.Name;
  }
}

TEST(ClipboardTest, AMaterialThatDoesNotExistIsNotCopied) {
  // -1 names no material, and 2 is one past the model's two materials.
  for (const int32_t material : {-1, 2}) {
    Model model = TwoGeosets();
    model.Geosets[0].MaterialID = material;
    const Clipboard clip = CopySelection(model, 0, Selecting({0}));
    EXPECT_FALSE(clip.Material) << material;
    EXPECT_TRUE(clip.Textures.empty()) << material;
    // The vertices were still copied, so the clipboard is not empty; it just cannot become a new
    // geoset.
    EXPECT_FALSE(clip.Empty()) << material;
    EXPECT_FALSE(CanPasteAsNewGeoset(clip)) << material;
  }
}

TEST(ClipboardTest, PasteIntoTheSameGeosetAddsASelectedCopyFiveUnitsLower) {
  // Current geoset 1 is geoset 0. Its whole square is copied and pasted back into it.
  EditState live{TwoGeosets(), 1, Selecting({0, 1, 2, 3})};
  const Clipboard clip = CopySelection(live.TheModel, 0, live.Selection);
  const EditState before = live;
  std::optional<UndoStep> step = Paste(live.TheModel, 0, live.Selection, clip);
  ASSERT_TRUE(step);

  const TGeoset& was = before.TheModel.Geosets[0];
  const TGeoset& geoset = live.TheModel.Geosets[0];
  ASSERT_EQ(geoset.Vertices.size(), 8u);
  for (std::size_t v = 0; v < 4; ++v) {
    const Vec3 p = was.Vertices[v];
    // Each copy sits 5 units lower on every axis than its source; for example, (10, 10, 0) becomes
    // (5, 5, -5).
    EXPECT_EQ(geoset.Vertices[4 + v], (Vec3{p.x - 5, p.y - 5, p.z - 5})) << v;
    EXPECT_EQ(geoset.Normals[4 + v], was.Normals[v]) << v;
    EXPECT_EQ(geoset.TVertices[4 + v], was.TVertices[v]) << v;
    EXPECT_EQ(geoset.ExtraTVertices[0][4 + v], was.ExtraTVertices[0][v]) << v;
    EXPECT_EQ(geoset.VertexGroup[4 + v], was.VertexGroup[v]) << v;
  }
  // Every copied node list matches an existing group, so no group is added.
  EXPECT_EQ(geoset.Groups, was.Groups) << "the same nodes, the same groups";
  EXPECT_EQ(geoset.Faces,
            (std::vector<TFace>{{0, 1, 2, 0, 2, 3, 0, 0, 3, 4, 5, 6, 4, 6, 7, 4, 4, 7}}));
  EXPECT_EQ(live.Selection.SelectedVertices, (Indices{4, 5, 6, 7}));
  EXPECT_TRUE(geoset.Derived.GeometryChanged);
  // Only the geoset pasted into is flagged as changed.
  EXPECT_FALSE(live.TheModel.Geosets[1].Derived.GeometryChanged);
  ExpectUndoRedo(live, before, std::move(*step));
}

// Removes `vertices` and tidies the geoset as a delete does, which
// renumbers its matrix groups.
void DeleteVertices(TGeoset& geoset, const Indices& vertices) {
  // Every index must lie within the geoset, because `remove` is indexed without a check.
  // CompactGeoset then drops groups left unused and renumbers the rest.
  std::vector<char> remove(geoset.Vertices.size(), 0);
  for (const int32_t v : vertices) remove[static_cast<std::size_t>(v)] = 1;
  EraseVertices(geoset, remove);
  CompactGeoset(geoset);
}

TEST(ClipboardTest, APastedVertexJoinsTheTargetGroupWithItsNodes) {
  const struct {
    std::string Name;
    int32_t Target;
    std::function<void(Model&)> Between;  // what happens between copy and paste
    // The selection {1, 0} puts the nodes {1, 2} and then {0} on the clipboard. A pasted vertex
    // joins the target group with the same nodes, or a new group appended at the end. In geoset 1,
    // {0} is found as group 1 and {1, 2} is appended. After the delete, geoset 0 has lost group
    // {0}, so the paste appends it: matching goes by nodes, not by group numbers.
    std::vector<TFace> Groups;            // the target's groups after the paste
  } cases[] = {
      {"the same geoset", 0, [](Model&) {}, {{0}, {1, 2}}},
      {"another geoset", 1, [](Model&) {}, {{2}, {0}, {1, 2}}},
      {"the same geoset after a delete renumbered its groups",
       0,
       [](Model& model) {
         DeleteVertices(model.Geosets[0], {0, 3});
       },
       {{1, 2}, {0}}},
  };
  for (const auto& c : cases) {
    EditState live{TwoGeosets(), c.Target + 1, {}};
    const Clipboard clip = CopySelection(live.TheModel, 0, Selecting({1, 0}));
    // This runs before `before` is captured, so undo must return to the state after the delete.
    c.Between(live.TheModel);
    const EditState before = live;
    // The first pasted vertex lands at this index.
    const std::size_t base = before.TheModel.Geosets[c.Target].Vertices.size();
    std::optional<UndoStep> step = Paste(live.TheModel, c.Target, live.Selection, clip);
    ASSERT_TRUE(step) << c.Name;
    const TGeoset& geoset = live.TheModel.Geosets[c.Target];
    EXPECT_EQ(NodesFrom(geoset, base), (std::vector<TFace>{{1, 2}, {0}})) << c.Name;
    EXPECT_EQ(geoset.Groups, c.Groups) << c.Name;
    SCOPED_TRACE(c.Name);
    ExpectUndoRedo(live, before, std::move(*step));
  }
}

TEST(ClipboardTest, PastedVerticesFollowTheArraysOfTheTarget) {
  const struct {
    std::string Name;
    std::function<void(Model&)> Prepare;  // geoset 0 is copied, geoset 1 pasted into
    // Vertex 2 of geoset 0 is pasted into the three-vertex geoset 1, so the new vertex gets index
    // 3. The arrays follow the target. An array the target lacks stays absent. An array the target
    // has gets the copied value, or (0, 0, 1) for a normal or (0, 0) for a coordinate when the
    // clipboard lacks it.
    std::function<void(const TGeoset&)> Check;
  } cases[] = {
      {"a target without normals keeps none",
       [](Model& model) { model.Geosets[1].Normals.clear(); },
       [](const TGeoset& g) { EXPECT_TRUE(g.Normals.empty()); }},
      {"a copy without normals gets a unit normal",
       [](Model& model) { model.Geosets[0].Normals.clear(); },
       [](const TGeoset& g) {
         EXPECT_EQ(g.Normals.back(), (Vec3{0, 0, 1}));
       }},
      {"a second coordinate set gets the copied values",
       [](Model& model) {
         model.Geosets[1].ExtraTVertices = {{{9, 9}, {9, 9}, {9, 9}}};
       },
       [](const TGeoset& g) {
         EXPECT_EQ(g.ExtraTVertices[0], (std::vector<Vec2>{{9, 9}, {9, 9}, {9, 9}, {0.5F, 2}}));
       }},
      {"a second coordinate set the copy lacks gets (0, 0)",
       [](Model& model) {
         model.Geosets[0].ExtraTVertices.clear();
         model.Geosets[1].ExtraTVertices = {{{9, 9}, {9, 9}, {9, 9}}};
       },
       [](const TGeoset& g) {
         EXPECT_EQ(g.ExtraTVertices[0].back(), (Vec2{0, 0}));
       }},
      {"an unskinned target stays unskinned", [](Model& model) { model.Geosets[1].Groups.clear(); },
       [](const TGeoset& g) {
         EXPECT_TRUE(g.Groups.empty());
         // With the groups cleared, the existing entries stay as they were and the new vertex gets
         // entry 0.
         EXPECT_EQ(g.VertexGroup, (Indices{0, 1, 0, 0}));
       }},
      {"a target without group entries keeps none",
       [](Model& model) {
         model.Geosets[1].Groups.clear();
         model.Geosets[1].VertexGroup.clear();
       },
       [](const TGeoset& g) { EXPECT_TRUE(g.VertexGroup.empty()); }},
      {"a copy from an unskinned geoset joins the first group",
       [](Model& model) { model.Geosets[0].Groups.clear(); },
       [](const TGeoset& g) {
         EXPECT_EQ(g.Groups.size(), 2u);
         // With no node list on the clipboard, the vertex joins group 0 and no group is added.
         EXPECT_EQ(g.VertexGroup.back(), 0);
       }},
  };
  for (const auto& c : cases) {
    EditState live{TwoGeosets(), 2, {}};
    c.Prepare(live.TheModel);
    const Clipboard clip = CopySelection(live.TheModel, 0, Selecting({2}));
    const EditState before = live;
    std::optional<UndoStep> step = Paste(live.TheModel, 1, live.Selection, clip);
    ASSERT_TRUE(step) << c.Name;
    SCOPED_TRACE(c.Name);
    c.Check(live.TheModel.Geosets[1]);
    ExpectUndoRedo(live, before, std::move(*step));
  }
}

// Geoset 2 does not exist, so copying from it gives an empty clipboard. As paste targets, -1 and 2
// are out of range.
TEST(ClipboardTest, NothingToPasteOrNowhereToPasteIsNoStep) {
  const Model model = TwoGeosets();
  const Clipboard copy = CopySelection(model, 0, Selecting({0, 1, 2}));
  const struct {
    std::string Name;
    Clipboard Clip;
    int32_t Geoset;
  } cases[] = {
      {"nothing copied yet", Clipboard{}, 0},
      {"an empty selection copied", CopySelection(model, 0, Selecting({})), 0},
      {"a copy from no geoset", CopySelection(model, 2, Selecting({0})), 0},
      {"before the first geoset", copy, -1},
      {"past the last geoset", copy, 2},
  };
  for (const auto& c : cases) {
    Model edited = model;
    VertexSelection selection = Selecting({1});
    EXPECT_FALSE(Paste(edited, c.Geoset, selection, c.Clip)) << c.Name;
    EXPECT_TRUE(edited == model) << c.Name;
    EXPECT_EQ(selection, Selecting({1})) << c.Name;
  }
}

TEST(ClipboardTest, PasteAsNewGeosetAddsItsOwnMaterialTexturesAndAnimation) {
  for (const bool everyGeosetAnimated : {true, false}) {
    SCOPED_TRACE(everyGeosetAnimated ? "every geoset animated" : "one geoset animation missing");
    Model model = TwoGeosets();
    if (!everyGeosetAnimated) model.GeosetAnims.pop_back();
    // A new geoset's material resets Alpha 0.5 to 1 and TVertexAnimId 0 to -1, but keeps CoordId
    // 0.
    TLayer& layer = model.Materials[0].Layers[0];
    layer.Alpha = 0.5F;
    layer.CoordId = 0;
    layer.TVertexAnimId = 0;
    // This layer names texture 9, which does not exist. The layer is kept in the copy with
    // TextureID -1.
    TLayer missing;
    missing.TextureID = 9;
    model.Materials[0].Layers.push_back(missing);
    // The copy resets PriorityPlane to 0 and ConstantColor to false, but keeps SortPrimsFarZ.
    model.Materials[0].PriorityPlane = 3;
    model.Materials[0].ConstantColor = true;
    model.Materials[0].SortPrimsFarZ = true;
    const Clipboard clip = CopySelection(model, 0, Selecting({0, 1, 2}));

    // Current is geoset 2, whose vertex 1 is moved by bone 0.
    EditState live{model, 2, Selecting({1})};
    const EditState before = live;
    std::optional<UndoStep> step =
        PasteAsNewGeoset(live.TheModel, live.CurrentGeoset, live.Selection, clip);
    ASSERT_TRUE(step);

    const Model& edited = live.TheModel;
    ASSERT_EQ(edited.Geosets.size(), 3u);
    // The current geoset becomes 3, the new geoset's one-based number, and the selection is
    // cleared.
    EXPECT_EQ(live.CurrentGeoset, 3);
    EXPECT_EQ(live.Selection, VertexSelection{});
    const TGeoset& geoset = edited.Geosets[2];
    // The vertices get the same 5-unit offset as a paste and are not moved to the selected vertex:
    // (10, 10, 0) becomes (5, 5, -5).
    EXPECT_EQ(geoset.Vertices, (std::vector<Vec3>{{-5, -5, -5}, {5, -5, -5}, {5, 5, -5}}));
    EXPECT_EQ(geoset.Normals, (std::vector<Vec3>{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}));
    EXPECT_EQ(geoset.ExtraTVertices.size(), 1u);
    // Every vertex joins one group holding the selected vertex's nodes, whatever groups the copied
    // vertices had.
    EXPECT_EQ(geoset.Groups, (std::vector<TFace>{{0}}));
    EXPECT_EQ(geoset.VertexGroup, (Indices{0, 0, 0}));
    EXPECT_EQ(geoset.Faces, (std::vector<TFace>{{0, 1, 2}}));
    EXPECT_EQ(geoset.Anims, model.Geosets[0].Anims);
    EXPECT_EQ(geoset.Extent, (TExtent{{-350, -350, -350}, {350, 350, 350}, 400}));
    EXPECT_TRUE(geoset.Derived.GeometryChanged);
    EXPECT_TRUE(geoset.Derived.GeosetVisible);
    EXPECT_EQ(geoset.Derived.CurrentColor, (Vec3{1, 1, 1}));
    EXPECT_EQ(geoset.Derived.CurrentAlpha, 1);

    // B.blp is appended once as texture 3, and the new material is appended as material 2.
    ASSERT_EQ(edited.Textures.size(), 4u);
    EXPECT_EQ(edited.Textures[3], model.Textures[1]);
    ASSERT_EQ(edited.Materials.size(), 3u);
    EXPECT_EQ(geoset.MaterialID, 2);
    const TMaterial& material = edited.Materials[2];
    EXPECT_FALSE(material.ConstantColor);
    EXPECT_TRUE(material.SortPrimsFarZ);
    EXPECT_EQ(material.PriorityPlane, 0);
    ASSERT_EQ(material.Layers.size(), 2u);
    EXPECT_EQ(material.Layers[0].TextureID, 3);
    EXPECT_EQ(material.Layers[1].TextureID, -1);
    EXPECT_EQ(material.Layers[0].Alpha, 1);
    EXPECT_EQ(material.Layers[0].CoordId, 0);
    EXPECT_EQ(material.Layers[0].TVertexAnimId, -1);

    const std::size_t anims = model.GeosetAnims.size();
    // A geoset animation is added when both geosets are animated, and none is added once geoset
    // 1's animation is removed. The added animation names geoset index 2 and is static, opaque and
    // white.
    ASSERT_EQ(edited.GeosetAnims.size(), anims + (everyGeosetAnimated ? 1 : 0));
    if (everyGeosetAnimated) {
      const TGeosetAnim& anim = edited.GeosetAnims.back();
      EXPECT_EQ(anim.GeosetId, 2);
      EXPECT_EQ(anim.Alpha, 1);
      EXPECT_EQ(anim.Color, (Vec3{1, 1, 1}));
      EXPECT_TRUE(anim.AlphaStatic && anim.ColorStatic);
    }
    ExpectUndoRedo(live, before, std::move(*step));
  }
}

TEST(ClipboardTest, PasteAsNewGeosetFromAnUnskinnedGeosetIsUnskinned) {
  Model model = TwoGeosets();
  // The selected vertex's geoset is the one made unskinned. The clipboard from geoset 0 still
  // carries nodes, yet the new geoset has no groups.
  model.Geosets[1].Groups.clear();
  const Clipboard clip = CopySelection(model, 0, Selecting({0}));
  EditState live{model, 2, Selecting({1})};
  const EditState before = live;
  std::optional<UndoStep> step =
      PasteAsNewGeoset(live.TheModel, live.CurrentGeoset, live.Selection, clip);
  ASSERT_TRUE(step);
  const TGeoset& geoset = live.TheModel.Geosets.back();
  EXPECT_TRUE(geoset.Groups.empty());
  EXPECT_TRUE(geoset.VertexGroup.empty());
  // A single copied vertex makes no triangle, so the new geoset gets one degenerate face over
  // vertex 0.
  EXPECT_EQ(geoset.Faces, (std::vector<TFace>{{0, 0, 0}})) << "no triangle was copied";
  ExpectUndoRedo(live, before, std::move(*step));
}

TEST(ClipboardTest, PasteAsNewGeosetNeedsOneSelectedVertexAndAMaterial) {
  const Model model = TwoGeosets();
  const Clipboard copy = CopySelection(model, 0, Selecting({0, 1, 2}));
  Model noMaterial = model;
  // 5 is past the model's two materials, so a copy from this model carries no material.
  noMaterial.Geosets[0].MaterialID = 5;
  const struct {
    std::string Name;
    Clipboard Clip;
    int32_t Current;
    Indices Selected;
  } cases[] = {
      {"no vertex selected", copy, 1, {}},
      {"two vertices selected", copy, 1, {0, 1}},
      {"a vertex the geoset does not have", copy, 1, {4}},
      {"no current geoset", copy, 0, {0}},
      {"nothing copied yet", Clipboard{}, 1, {0}},
      {"a copy without material", CopySelection(noMaterial, 0, Selecting({0})), 1, {0}},
  };
  for (const auto& c : cases) {
    Model edited = model;
    int32_t current = c.Current;
    VertexSelection selection = Selecting(c.Selected);
    // Vertex 4 is outside geoset 1's three vertices, and a current geoset of 0 means none. Each
    // refusal leaves the model, the current geoset and the selection as they were.
    EXPECT_FALSE(PasteAsNewGeoset(edited, current, selection, c.Clip)) << c.Name;
    EXPECT_TRUE(edited == model) << c.Name;
    EXPECT_EQ(current, c.Current) << c.Name;
    EXPECT_EQ(selection, Selecting(c.Selected)) << c.Name;
  }
}

}  // namespace
}  // namespace tarkel
