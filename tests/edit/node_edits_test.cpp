// The node commands through the Editor: deleting each node of every corpus
// MDX model in turn keeps every object id sound and undo gives the model
// back; a created attachment survives MDX and MDL alike; a duplicate owns
// its tracks; ids are renumbered so that a created and a deleted node leave
// the kinds numbered in the order the files number them; the node chosen in
// the model's tree follows the commands and is marked in the views.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corpus_files.h"
#include "edit/editor.h"
#include "edit/node_references.h"
#include "edit/test_models.h"
#include "formats/model_files.h"
#include "model/validate.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

const std::string kSample = std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl";

std::vector<NodeHandle> EveryNode(const Model& model) {
  std::vector<NodeHandle> nodes;
  ForEachNodeArray(model, [&](NodeKind kind, const auto& records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      nodes.push_back({kind, static_cast<int32_t>(i)});
    }
  });
  return nodes;
}

TEST(NodeEditsCorpusTest, DeletingEachNodeKeepsEveryReferenceAndUndoGivesTheModelBack) {
  std::size_t modelsWithNodes = 0;
  for (const std::filesystem::path& file : testing::CorpusFiles("mdx")) {
    SCOPED_TRACE(file.filename().string());
    Editor editor;
    if (!editor.Open(file.string()).Opened) continue;
    const Model unedited = editor.GetModel();
    // Damaged files whose ids were never sound are no measure of the edit.
    if (!testing::NodeReferenceFault(unedited).empty()) continue;
    const std::vector<NodeHandle> nodes = EveryNode(unedited);
    if (nodes.empty()) continue;
    ++modelsWithNodes;
    for (const NodeHandle node : nodes) {
      const std::string name = NodeHeader(unedited, node)->Name;
      const NodeEditResult result = editor.DeleteNode(node);
      if (result.Refusal) {
        // Only a root that alone moves vertices stays.
        EXPECT_EQ(result.Refusal, NodeRefusal::NoParentForVertices) << name;
        EXPECT_TRUE(editor.GetModel() == unedited) << name;
        continue;
      }
      EXPECT_EQ(testing::NodeReferenceFault(editor.GetModel()), "") << name;
      EXPECT_EQ(Validate(editor.GetModel(), "model"), std::nullopt) << name;
      ASSERT_TRUE(editor.Undo()) << name;
      ASSERT_TRUE(editor.GetModel() == unedited) << name;
    }
    // Ids from the new one's on move up, matrix groups too; undo moves them back.
    const NodeEditResult created = editor.CreateNode(NodeKind::Bone, "New Bone", std::nullopt);
    const NodeEditResult copied = editor.DuplicateNode(nodes.front());
    ASSERT_TRUE(created.Node && copied.Node);
    EXPECT_EQ(testing::NodeReferenceFault(editor.GetModel()), "");
    ASSERT_TRUE(editor.Undo() && editor.Undo());
    EXPECT_TRUE(editor.GetModel() == unedited);
  }
  if (std::filesystem::exists(testing::CorpusFolder("mdx"))) {
    EXPECT_GT(modelsWithNodes, 0u);
  }
}

// A box bound to bone "Root" (0) with a second root bone "Spare" (1) that
// one vertex follows beside Root, and a matrix group {1, 1} no vertex uses.
Model TwoRootsModel() {
  Model model = testing::BoxModel(1);
  TBone spare;
  spare.Node.Name = "Spare";
  spare.Node.ObjectId = 1;
  model.Bones.push_back(spare);
  model.PivotPoints.push_back({0, 0, 1});
  TGeoset& geoset = model.Geosets[0];
  geoset.Groups.push_back({0, 1});
  geoset.Groups.push_back({1, 1});
  geoset.VertexGroup[0] = 1;
  return model;
}

TEST(NodeEditsModelTest, DeletingARootKeepsEveryVertexBound) {
  struct Case {
    const char* Name;
    std::optional<NodeRefusal> Refusal;
    std::vector<TFace> Groups;  // after the deletion
  };
  const Case cases[] = {
      // Root alone moves seven vertices and has no parent to take them.
      {"Root", NodeRefusal::NoParentForVertices, {{0}, {0, 1}, {1, 1}}},
      // Spare moves no vertex alone; the group only it named is left empty.
      {"Spare", std::nullopt, {{0}, {0}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Model model = TwoRootsModel();
    const NodeEditResult result = DeleteNode(model, *NodeNamedAnyKind(model, c.Name));
    EXPECT_EQ(result.Refusal, c.Refusal);
    EXPECT_EQ(model.Geosets[0].Groups, c.Groups);
    EXPECT_EQ(result.ReboundVertices, 0);
  }
}

class NodeEditsTest : public testing::TempFolderTest {
 protected:
  void SetUp() override { ASSERT_TRUE(editor_.Open(kSample).Opened); }

  NodeHandle Named(std::string_view name) const {
    const std::optional<NodeHandle> node = NodeNamedAnyKind(editor_.GetModel(), name);
    EXPECT_TRUE(node.has_value()) << name;
    return node.value_or(NodeHandle{});
  }

  Model ReadBack(const std::string& name) {
    EXPECT_EQ(editor_.SaveAs(Path(name)), std::nullopt);
    Expected<LoadedModel> read = ReadModelFile(Path(name));
    EXPECT_TRUE(read.has_value());
    return read ? std::move(read->Value) : Model{};
  }

  Editor editor_;
};

TEST_F(NodeEditsTest, ACreatedAttachmentReadsBackTheSameFromMdxAndMdl) {
  ASSERT_FALSE(editor_.CreateNode(NodeKind::Attachment, "Hand Right Ref", Named("Head")).Refusal);
  const Model fromMdx = ReadBack("attached.mdx");
  const Model fromMdl = ReadBack("attached.mdl");
  // What the node commands touch; the formats' own differences elsewhere
  // (what an MDX record keeps of its file) are no part of this.
  EXPECT_TRUE(fromMdx.Bones == fromMdl.Bones);
  EXPECT_TRUE(fromMdx.Helpers == fromMdl.Helpers);
  EXPECT_TRUE(fromMdx.Attachments == fromMdl.Attachments);
  EXPECT_TRUE(fromMdx.PivotPoints == fromMdl.PivotPoints);
  EXPECT_TRUE(fromMdx.Geosets == fromMdl.Geosets);
  EXPECT_TRUE(fromMdx.Controllers == fromMdl.Controllers);
  EXPECT_EQ(testing::NodeReferenceFault(fromMdx), "");
  ASSERT_EQ(fromMdx.Attachments.size(), 1u);
  const TNode& attachment = fromMdx.Attachments[0].Node;
  EXPECT_EQ(attachment.Name, "Hand Right Ref");
  EXPECT_EQ(attachment.Parent, 1);  // Head
  // After the bones (0..5) and the helpers (6, 7).
  EXPECT_EQ(attachment.ObjectId, 8);
}

TEST_F(NodeEditsTest, NewNodesTakeTheIdAfterTheirKindAndLaterIdsMoveUp) {
  ASSERT_TRUE(editor_.SelectVertices({0, 1, 2}, false));
  const Vec3 centre = editor_.SelectionCentre();
  const NodeEditResult bone = editor_.CreateNode(NodeKind::Bone, "Tail", Named("Root"));
  ASSERT_FALSE(bone.Refusal);
  const Model& model = editor_.GetModel();
  const TNode& tail = model.Bones.back().Node;
  EXPECT_EQ(tail.ObjectId, 6);
  EXPECT_EQ(tail.Parent, 7);  // Root moved up from 6
  EXPECT_EQ(model.PivotPoints[6], centre);
  EXPECT_EQ(model.Helpers.front().Node.ObjectId, 7);
  EXPECT_EQ(model.Bones[0].Node.Parent, 7);  // Body still hangs below Root
  EXPECT_EQ(testing::NodeReferenceFault(model), "");
}

TEST_F(NodeEditsTest, DeletingANodeHandsItsChildrenAndLoneVerticesToItsParentAndEmptiesItsTracks) {
  const Model before = editor_.GetModel();
  const NodeEditResult result = editor_.DeleteNode(Named("Body"));
  ASSERT_FALSE(result.Refusal);
  EXPECT_GT(result.ReboundVertices, 0);
  const Model& model = editor_.GetModel();
  // Root (6) moved down to 5; Body's children now hang below it.
  EXPECT_EQ(model.Helpers.front().Node.ObjectId, 5);
  EXPECT_EQ(model.Bones[0].Node.Name, "Head");
  EXPECT_EQ(model.Bones[0].Node.Parent, 5);
  EXPECT_EQ(model.PivotPoints,
            std::vector<Vec3>(before.PivotPoints.begin() + 1, before.PivotPoints.end()));
  // Its rotation keys leave the timeline with it.
  const int32_t rotation = before.Bones[0].Node.RotationTrack;
  ASSERT_GE(rotation, 0);
  EXPECT_TRUE(model.Controllers[static_cast<std::size_t>(rotation)].Empty());
  EXPECT_EQ(testing::NodeReferenceFault(model), "");
}

TEST_F(NodeEditsTest, ADuplicateOwnsItsTracks) {
  const NodeHandle head = Named("Head");
  const TNode original = *NodeHeader(editor_.GetModel(), head);
  ASSERT_GE(original.RotationTrack, 0);
  const NodeEditResult result = editor_.DuplicateNode(head);
  ASSERT_TRUE(result.Node);
  const Model& model = editor_.GetModel();
  const TNode& copy = *NodeHeader(model, *result.Node);
  EXPECT_EQ(copy.Name, "Head 2");
  EXPECT_EQ(copy.Parent, original.Parent);
  EXPECT_EQ(NodePivot(model, copy), NodePivot(model, original));
  EXPECT_NE(copy.RotationTrack, original.RotationTrack);
  EXPECT_TRUE(model.Controllers[copy.RotationTrack] == model.Controllers[original.RotationTrack]);
  // A second copy takes the next free number.
  ASSERT_TRUE(editor_.DuplicateNode(head).Node);
  EXPECT_EQ(editor_.GetModel().Bones.back().Node.Name, "Head 3");
}

TEST_F(NodeEditsTest, TheNodeChosenInBoneEditingFollowsADeletionAndItsUndo) {
  editor_.EnterAnimationEditor();
  editor_.EnterBoneEditing();
  ASSERT_TRUE(editor_.SelectNodeNamed("Head"));
  const auto chosenName = [&] {
    const std::optional<NodeRef> chosen = editor_.SelectedNode();
    return chosen ? NodeOf(editor_.GetModel(), *chosen)->Node.Name : std::string("none");
  };
  ASSERT_FALSE(editor_.DeleteNode(Named("Body")).Refusal);
  EXPECT_EQ(chosenName(), "Head");
  ASSERT_FALSE(editor_.DeleteNode(Named("Head")).Refusal);
  EXPECT_EQ(chosenName(), "none");
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(chosenName(), "Head");
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(chosenName(), "Head");
  EXPECT_EQ(editor_.SelectedNode(), (NodeRef{false, 1}));
}

TEST_F(NodeEditsTest, TheHighlightedNodeFollowsADeletionAndTheViewsMarkIt) {
  const auto highlightedName = [&] {
    const std::optional<NodeHandle> node = editor_.HighlightedNode();
    return node ? NodeHeader(editor_.GetModel(), *node)->Name : std::string("none");
  };
  const auto highlightedMarks = [&] {
    std::vector<std::string> names;
    for (const SceneObject& object : editor_.SceneObjects()) {
      if (object.Highlighted) names.push_back(object.Name);
    }
    return names;
  };
  EXPECT_FALSE(editor_.CommandStates().ChosenNode);
  editor_.HighlightNode(Named("Head"));
  EXPECT_TRUE(editor_.CommandStates().ChosenNode);
  // A bone has no mark of its own: it gets one while highlighted.
  EXPECT_EQ(highlightedMarks(), std::vector<std::string>{"Head"});
  ASSERT_FALSE(editor_.DeleteNode(Named("Body")).Refusal);
  EXPECT_EQ(highlightedName(), "Head");
  // Head's parent after Body went is Root.
  ASSERT_FALSE(editor_.DeleteNode(Named("Head")).Refusal);
  EXPECT_EQ(highlightedName(), "Root");
  ASSERT_TRUE(editor_.Undo());
  EXPECT_EQ(highlightedName(), "Root");

  // An attachment of a kind "Вид" hides is marked all the same, once.
  const NodeEditResult ref = editor_.CreateNode(NodeKind::Attachment, "Ref", std::nullopt);
  ASSERT_TRUE(ref.Node);
  editor_.HighlightNode(ref.Node);
  for (const bool shown : {true, false}) {
    editor_.SetViewToggle(&ViewOptions::ShowAttachments, shown);
    std::size_t attachments = 0;
    for (const SceneObject& object : editor_.SceneObjects()) {
      attachments += object.Kind == SceneObjectKind::Attachment ? 1 : 0;
    }
    EXPECT_EQ(attachments, 1u) << shown;
    EXPECT_EQ(highlightedMarks(), std::vector<std::string>{"Ref"}) << shown;
  }
  // Bone editing's overlay shows the skeleton's chosen node instead.
  editor_.HighlightNode(Named("Root"));
  editor_.EnterAnimationEditor();
  editor_.EnterBoneEditing();
  EXPECT_TRUE(highlightedMarks().empty());

  // A handle that names no node highlights nothing, and a new model drops it.
  editor_.HighlightNode(NodeHandle{NodeKind::EventObject, 0});
  EXPECT_EQ(highlightedName(), "none");
  EXPECT_FALSE(editor_.CommandStates().ChosenNode);
  editor_.HighlightNode(Named("Root"));
  ASSERT_TRUE(editor_.Open(kSample).Opened);
  EXPECT_EQ(highlightedName(), "none");
}

TEST_F(NodeEditsTest, NodeCommandsWaitWhileAButtonIsHeld) {
  editor_.SetViewportSize(256, 256);
  editor_.MousePress(MouseButton::Left, 5, 5, PointerModifiers{});
  const NodeHandle head = Named("Head");
  const NodeEditResult results[] = {
      editor_.CreateNode(NodeKind::Bone, "Tail", std::nullopt),
      editor_.DeleteNode(head),
      editor_.RenameNode(head, "Skull"),
      editor_.ReparentNode(head, std::nullopt),
      editor_.DuplicateNode(head),
  };
  for (const NodeEditResult& result : results) EXPECT_EQ(result.Refusal, NodeRefusal::Busy);
  EXPECT_EQ(editor_.History().UndoDepth(), 0u);
  editor_.MouseRelease(MouseButton::Left, 5, 5, PointerModifiers{});
  EXPECT_FALSE(editor_.RenameNode(head, "Skull").Refusal);
}

}  // namespace
}  // namespace tarkel
