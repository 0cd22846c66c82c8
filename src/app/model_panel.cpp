#include "app/model_panel.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "app/key_editor.h"
#include "app/property_pane.h"
#include "app/russian_model_texts.h"
#include "app/text_codec.h"
#include "edit/model_tree/entry_properties.h"
#include "edit/model_tree/property_slots.h"

namespace tarkel::app {

namespace {

constexpr int kKindRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kLayerRole = Qt::UserRole + 2;
constexpr int kNameRole = Qt::UserRole + 3;  // a node's name alone, as text

ModelEntryId IdOf(const QModelIndex& index) {
  return {static_cast<ModelEntryKind>(index.data(kKindRole).toInt()),
          index.data(kIndexRole).toInt(), index.data(kLayerRole).toInt()};
}

ModelEntryId IdOf(const QTreeWidgetItem* item) {
  return {static_cast<ModelEntryKind>(item->data(0, kKindRole).toInt()),
          item->data(0, kIndexRole).toInt(), item->data(0, kLayerRole).toInt()};
}

const ModelEntryId kNodesSection = {ModelEntryKind::Section, static_cast<int>(ModelSection::Nodes),
                                    -1};

// Nodes are dragged, dropped on and renamed; the nodes' section takes a
// node dropped on it as a root.
Qt::ItemFlags FlagsOf(const ModelEntryId& id) {
  const Qt::ItemFlags chosen = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (EntryNode(id)) {
    return chosen | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEditable;
  }
  if (id == kNodesSection) return chosen | Qt::ItemIsDropEnabled;
  return chosen;
}

// The tree, its drops reported rather than carried out: the window
// re-parents the node and the tree is built anew from the model.
class ModelTreeWidget : public QTreeWidget {
 public:
  using Drop = std::function<void(const ModelEntryId& dragged, const ModelEntryId& target)>;
  ModelTreeWidget(QWidget* parent, Drop drop) : QTreeWidget(parent), drop_(std::move(drop)) {}

 protected:
  void dropEvent(QDropEvent* event) override {
    const QTreeWidgetItem* dragged = currentItem();
    const QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // Nothing moves here: the items go when the tree is built anew.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    setState(NoState);
    // Drags from elsewhere never get this far: the tree moves its own items only.
    if (dragged == nullptr || target == nullptr) return;
    drop_(IdOf(dragged), IdOf(target));
  }

 private:
  Drop drop_;
};

// Edits a node's name alone, without the kind its line begins with; the
// name typed is reported, and the line shows it once the node is renamed.
class NodeNameDelegate : public QStyledItemDelegate {
 public:
  using Commit =
      std::function<void(const ModelEntryId& id, const QString& before, const QString& typed)>;
  NodeNameDelegate(QObject* parent, Commit commit)
      : QStyledItemDelegate(parent), commit_(std::move(commit)) {}

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setText(index.data(kNameRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      commit_(IdOf(index), index.data(kNameRole).toString(), line->text());
    }
  }

 private:
  Commit commit_;
};

struct IdOrder {
  bool operator()(const ModelEntryId& a, const ModelEntryId& b) const {
    return std::tuple(a.Kind, a.Index, a.Layer) < std::tuple(b.Kind, b.Index, b.Layer);
  }
};

// Shows the entries that match and those with matching entries below;
// whether any does.
bool FilterItems(QTreeWidgetItem* item, const QString& text) {
  bool anyChild = false;
  for (int i = 0; i < item->childCount(); ++i) {
    anyChild = FilterItems(item->child(i), text) || anyChild;
  }
  const bool isSection = IdOf(item).Kind == ModelEntryKind::Section;
  const bool matches = !isSection && item->text(0).contains(text, Qt::CaseInsensitive);
  const bool shown = text.isEmpty() || matches || anyChild;
  item->setHidden(!shown);
  // A match deep in the hierarchy is brought into sight.
  if (!text.isEmpty() && anyChild) item->setExpanded(true);
  return shown && (matches || anyChild);
}

}  // namespace

ModelPanel::ModelPanel(const Editor& editor, QWidget* parent)
    : QDockWidget(Text(ModelPanelPhrase::Title), parent), editor_(editor) {
  setObjectName(QStringLiteral("dock_model"));
  // Hidden and shown only through its "Вид" item, which remembers it.
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  auto* contents = new QWidget(this);
  auto* layout = new QVBoxLayout(contents);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  filter_ = new QLineEdit(contents);
  filter_->setObjectName(QStringLiteral("e_modelfilter"));
  filter_->setPlaceholderText(Text(ModelPanelPhrase::FilterPlaceholder));
  filter_->setClearButtonEnabled(true);
  layout->addWidget(filter_);
  auto* split = new QSplitter(Qt::Vertical, contents);
  // A drop and a typed name are reported once the tree's own event is over,
  // as the window's edit builds the tree anew.
  tree_ =
      new ModelTreeWidget(split, [this](const ModelEntryId& dragged, const ModelEntryId& target) {
        QMetaObject::invokeMethod(
            this, [this, dragged, target] { DropEntry(dragged, target); }, Qt::QueuedConnection);
      });
  tree_->setObjectName(QStringLiteral("tv_model"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setUniformRowHeights(true);
  tree_->setDragDropMode(QAbstractItemView::InternalMove);
  tree_->setDropIndicatorShown(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_->setItemDelegate(new NodeNameDelegate(
      tree_, [this](const ModelEntryId& id, const QString& before, const QString& typed) {
        const std::optional<NodeHandle> node = EntryNode(id);
        if (!node || typed == before) return;
        QMetaObject::invokeMethod(
            this, [this, node = *node, typed] { emit RenameAsked(node, typed); },
            Qt::QueuedConnection);
      }));
  properties_ = new PropertyPane(editor_, split);
  keys_ = new KeyEditor(editor_, split);
  split->addWidget(tree_);
  split->addWidget(properties_);
  split->addWidget(keys_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setStretchFactor(2, 2);
  layout->addWidget(split, 1);
  setWidget(contents);
  setMinimumWidth(180);
  connect(filter_, &QLineEdit::textChanged, this, &ModelPanel::ApplyFilter);
  connect(tree_, &QTreeWidget::currentItemChanged, this, &ModelPanel::ItemChanged);
  connect(properties_, &PropertyPane::PropertyChosen, keys_,
          [this](const ModelEntryId& entry, PropertyField field) {
            keys_->ShowProperty(entry, field);
          });
  connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (nodeMenu_ == nullptr) return;
    // The entry under the pointer is the one the commands act on.
    if (QTreeWidgetItem* item = tree_->itemAt(at)) tree_->setCurrentItem(item);
    nodeMenu_->popup(tree_->viewport()->mapToGlobal(at));
  });
  Rebuild();
}

void ModelPanel::Refresh() {
  if (editor_.ModelGeneration() != builtGeneration_ ||
      editor_.History().DataVersion() != builtVersion_) {
    Rebuild();
  }
  FollowWindow();
}

std::optional<ModelEntryId> ModelPanel::ChosenEntry() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  if (item == nullptr) return std::nullopt;
  return IdOf(item);
}

void ModelPanel::SetNodeMenu(QMenu* menu) {
  nodeMenu_ = menu;
  tree_->addActions(menu->actions());
}

void ModelPanel::RenameChosenNode() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (item == nullptr || !EntryNode(IdOf(item))) return;
  tree_->scrollToItem(item);
  tree_->setFocus();
  tree_->editItem(item);
}

void ModelPanel::DropEntry(const ModelEntryId& dragged, const ModelEntryId& target) {
  const std::optional<NodeHandle> node = EntryNode(dragged);
  if (!node) return;
  if (target == kNodesSection) {
    emit ReparentAsked(*node, std::nullopt);
  } else if (const std::optional<NodeHandle> parent = EntryNode(target)) {
    emit ReparentAsked(*node, parent);
  }
}

void ModelPanel::Rebuild() {
  const bool newModel = editor_.ModelGeneration() != builtGeneration_;
  const std::optional<ModelEntryId> chosen = newModel ? std::nullopt : ChosenEntry();
  std::set<ModelEntryId, IdOrder> expanded;
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
    if ((*it)->isExpanded()) expanded.insert(IdOf(*it));
  }
  const bool quiet = following_;
  following_ = true;
  tree_->setUpdatesEnabled(false);
  // The tree empties and fills without telling: the entry chosen again keeps
  // the properties' chosen row, and the keys shown with it.
  const QSignalBlocker quietTree(tree_);
  tree_->clear();
  if (editor_.HasModel()) AddEntries(nullptr, BuildModelTree(editor_.GetModel()));
  if (newModel) {
    // A new model opens with its geosets and its whole skeleton in sight,
    // and the window's choices are followed anew.
    for (const ModelSection open : {ModelSection::Geosets, ModelSection::Nodes}) {
      QTreeWidgetItem* section = tree_->topLevelItem(static_cast<int>(open));
      if (section != nullptr) tree_->expandRecursively(tree_->indexFromItem(section));
    }
    followedGeoset_ = 0;
    followedNode_.reset();
    followedHighlight_.reset();
  } else {
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
      if (expanded.count(IdOf(*it)) > 0) (*it)->setExpanded(true);
    }
  }
  if (chosen) Choose(*chosen);
  ApplyFilter();
  tree_->setUpdatesEnabled(true);
  following_ = quiet;
  builtGeneration_ = editor_.ModelGeneration();
  builtVersion_ = editor_.History().DataVersion();
  ShowProperties();
}

void ModelPanel::AddEntries(QTreeWidgetItem* parent, const std::vector<ModelEntry>& entries) {
  for (const ModelEntry& entry : entries) {
    auto* item = parent == nullptr ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parent);
    item->setText(0, ModelEntryLabel(entry));
    item->setData(0, kKindRole, static_cast<int>(entry.Id.Kind));
    item->setData(0, kIndexRole, entry.Id.Index);
    item->setData(0, kLayerRole, entry.Id.Layer);
    item->setData(0, kNameRole, DecodeModelText(entry.Name));
    item->setFlags(FlagsOf(entry.Id));
    AddEntries(item, entry.Children);
  }
}

QTreeWidgetItem* ModelPanel::ItemOf(const ModelEntryId& id) const {
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
    if (IdOf(*it) == id) return *it;
  }
  return nullptr;
}

bool ModelPanel::Choose(const ModelEntryId& id) {
  QTreeWidgetItem* item = ItemOf(id);
  if (item == nullptr) return false;
  const bool quiet = following_;
  following_ = true;
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
  following_ = quiet;
  return true;
}

void ModelPanel::FollowWindow() {
  const std::optional<NodeRef>& node = editor_.SelectedNode();
  if (node != followedNode_) {
    followedNode_ = node;
    if (node) Choose(EntryOfNode(*node));
  }
  const int32_t geoset = editor_.CurrentGeoset();
  if (geoset != followedGeoset_) {
    followedGeoset_ = geoset;
    if (geoset > 0) Choose({ModelEntryKind::Geoset, geoset - 1, -1});
  }
  // Last: a node the window has just made or moved to is the one shown.
  const std::optional<NodeHandle> highlighted = editor_.HighlightedNode();
  if (highlighted != followedHighlight_) {
    followedHighlight_ = highlighted;
    if (highlighted) Choose(NodeEntry(*highlighted));
  }
}

void ModelPanel::ApplyFilter() {
  const QString text = filter_->text().trimmed();
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) FilterItems(tree_->topLevelItem(i), text);
}

void ModelPanel::ShowProperties() {
  properties_->ShowEntry(ChosenEntry());
  keys_->ShowProperty(ChosenEntry(), properties_->ChosenField());
}

void ModelPanel::ItemChanged() {
  ShowProperties();
  if (following_) return;
  if (const std::optional<ModelEntryId> chosen = ChosenEntry()) emit EntryChosen(*chosen);
}

}  // namespace tarkel::app
