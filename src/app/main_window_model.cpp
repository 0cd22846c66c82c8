// The "Модель" dock in the window: its "Вид" item, remembered in the
// settings, the entries chosen in its tree acted on, and the node commands
// on its chosen node ("Правка" → "Узлы", the tree's context menu, a drop).

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "app/control_builders.h"
#include "app/main_window.h"
#include "app/model_panel.h"
#include "app/property_pane.h"
#include "app/russian_model_texts.h"
#include "app/text_codec.h"
#include "edit/model_tree/property_slots.h"

namespace tarkel::app {

namespace {

const QString kModelPanelKey = QStringLiteral("Window/ModelPanel");

struct NodeCommand {
  CommandId Id;
  bool SeparatorBefore;
};

constexpr NodeCommand kNodeCommands[] = {
    {CommandId::CreateBone, false},           {CommandId::CreateHelper, false},
    {CommandId::CreateAttachment, false},     {CommandId::CreateEventObject, false},
    {CommandId::CreateCollisionShape, false}, {CommandId::DeleteNode, true},
    {CommandId::RenameNode, false},           {CommandId::DuplicateNode, false},
};

NodeKind CreatedKind(CommandId id) {
  switch (id) {
    case CommandId::CreateHelper:
      return NodeKind::Helper;
    case CommandId::CreateAttachment:
      return NodeKind::Attachment;
    case CommandId::CreateEventObject:
      return NodeKind::EventObject;
    case CommandId::CreateCollisionShape:
      return NodeKind::CollisionShape;
    default:
      return NodeKind::Bone;
  }
}

// "Кость 1", or the first of "Кость 2", "Кость 3", ... no node has.
std::string FreeNodeName(const Model& model, NodeKind kind) {
  for (int number = 1;; ++number) {
    std::string name = EncodeModelText(NewNodeName(kind, number));
    if (!NodeNamedAnyKind(model, name)) return name;
  }
}

}  // namespace

void MainWindow::BuildModelPanel() {
  modelPanel_ = new ModelPanel(editor_, this);
  addDockWidget(Qt::RightDockWidgetArea, modelPanel_);
  // Hidden at first: the window's classic layout keeps the room it was laid
  // out for until the user asks for the panel.
  const bool shown = QSettings().value(kModelPanelKey, false).toBool();
  QMenu* view = Control<QMenu>("N11");
  view->addSeparator();
  QAction* item = CheckItem(view, "ModelPanel1", Text(ModelPanelPhrase::Title), shown);
  if (!shown) modelPanel_->hide();
  connect(item, &QAction::triggered, this, [this](bool on) {
    modelPanel_->setVisible(on);
    QSettings().setValue(kModelPanelKey, on);
  });
  connect(modelPanel_, &ModelPanel::EntryChosen, this, &MainWindow::ChooseModelEntry);
  // A field typed in the properties: refused, the reason shows on its row
  // and in the status bar.
  connect(modelPanel_->Properties(), &PropertyPane::PropertyEdited, this,
          [this](const ModelEntryId& entry, PropertyField field, const QString& text) {
            const std::optional<PropertyRefusal> refusal =
                editor_.SetProperty(entry, field, EncodeModelText(text));
            AfterEdit();
            if (!refusal) return;
            const QString reason = PropertyRefusalText(*refusal, editor_.GetModel(), entry, field);
            modelPanel_->Properties()->ShowRefusal(field, reason);
            ShowStatus(reason);
          });

  QMenu* nodes = Control<QMenu>("N10")->addMenu(Text(ModelPanelPhrase::NodesMenu));
  nodes->setObjectName(QStringLiteral("NodesMenu"));
  for (const NodeCommand& command : kNodeCommands) {
    if (command.SeparatorBefore) nodes->addSeparator();
    CommandItem(nodes, command.Id, NodeCommandCaption(command.Id));
  }
  // The tree's keys: elsewhere F2 opens the texture editor and Delete is
  // the fields' own.
  for (const auto& [id, key] : {std::pair{CommandId::DeleteNode, QKeySequence(Qt::Key_Delete)},
                                std::pair{CommandId::RenameNode, QKeySequence(Qt::Key_F2)}}) {
    QAction* action = commandActions_.at(id);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
  }
  modelPanel_->SetNodeMenu(nodes);
  connect(modelPanel_, &ModelPanel::RenameAsked, this, &MainWindow::RenameNode);
  connect(modelPanel_, &ModelPanel::ReparentAsked, this, &MainWindow::ReparentNode);
  ConnectKeyEditor();
}

void MainWindow::FollowModelPanel() {
  modelPanel_->Refresh();
  const std::optional<ModelEntryId> chosen = modelPanel_->ChosenEntry();
  editor_.HighlightNode(chosen ? EntryNode(*chosen) : std::nullopt);
}

void MainWindow::ChooseModelEntry(const ModelEntryId& id) {
  const std::optional<NodeRef> node = NodeOfEntry(id);
  if (id.Kind == ModelEntryKind::Geoset && id.Index + 1 != editor_.CurrentGeoset()) {
    MakeGeosetCurrent(std::to_string(id.Index + 1));
  } else if (node && editor_.BoneEditing()) {
    editor_.SelectNode(*node);
  }
  // Also for an entry that changes nothing else: the views highlight its
  // node, or none.
  AfterEdit();
}

bool MainWindow::NodeEditDone(const NodeEditResult& result) {
  if (!result.Refusal) return true;
  ShowStatus(NodeRefusalText(*result.Refusal));
  return false;
}

void MainWindow::RunNodeCommand(CommandId id) {
  const std::optional<NodeHandle> chosen = editor_.HighlightedNode();
  switch (id) {
    case CommandId::DeleteNode: {
      if (!chosen) return;
      const std::string name = NodeHeader(editor_.GetModel(), *chosen)->Name;
      const NodeEditResult result = editor_.DeleteNode(*chosen);
      if (!NodeEditDone(result)) return;
      AfterEdit();
      ShowStatus(NodeDeletedStatus(name, result.ReboundVertices));
      return;
    }
    case CommandId::RenameNode:
      ShowModelPanel();
      modelPanel_->RenameChosenNode();
      return;
    case CommandId::DuplicateNode: {
      if (!chosen) return;
      const NodeEditResult result = editor_.DuplicateNode(*chosen);
      if (!NodeEditDone(result)) return;
      editor_.HighlightNode(result.Node);
      AfterEdit();
      return;
    }
    default: {
      // A new node below the chosen one, its name asked in place.
      const NodeKind kind = CreatedKind(id);
      const NodeEditResult result =
          editor_.CreateNode(kind, FreeNodeName(editor_.GetModel(), kind), chosen);
      if (!NodeEditDone(result)) return;
      editor_.HighlightNode(result.Node);
      AfterEdit();
      ShowModelPanel();
      modelPanel_->RenameChosenNode();
      return;
    }
  }
}

void MainWindow::ShowModelPanel() {
  auto* item = Control<QAction>("ModelPanel1");
  if (!item->isChecked()) item->trigger();
}

void MainWindow::RenameNode(NodeHandle node, const QString& name) {
  if (NodeEditDone(editor_.RenameNode(node, EncodeModelText(name)))) AfterEdit();
}

void MainWindow::ReparentNode(NodeHandle node, std::optional<NodeHandle> parent) {
  if (NodeEditDone(editor_.ReparentNode(node, parent))) AfterEdit();
}

}  // namespace tarkel::app
