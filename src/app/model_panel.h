#pragma once

// The "Модель" dock: the model as a tree (edit/model_tree), a filter by name
// above it and the chosen entry's properties below it (PropertyPane). It follows
// the editor: the tree is built anew whenever the model data changes, keeping
// the chosen entry while it still exists, and what the window chooses (the
// current geoset, the node chosen in bone editing, the highlighted node)
// becomes the chosen entry. An entry the user chooses is reported for the
// window to act on, and so are the node commands asked of the tree: a node
// renamed in place, a node dropped on another node or on the section. The
// window runs them; the tree is built anew from what they did.

#include <QDockWidget>
#include <cstdint>
#include <optional>

#include "edit/editor.h"
#include "edit/model_tree/model_tree.h"

class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarkel::app {

class KeyEditor;
class PropertyPane;

class ModelPanel : public QDockWidget {
  Q_OBJECT

 public:
  ModelPanel(const Editor& editor, QWidget* parent);

  // After anything the window did.
  void Refresh();
  // The entry chosen in the tree; nothing when none is.
  std::optional<ModelEntryId> ChosenEntry() const;
  // The window's node commands: the tree's context menu, their keys working
  // while the tree has the focus.
  void SetNodeMenu(QMenu* menu);
  // The keys of the property chosen below the tree.
  KeyEditor* Keys() const { return keys_; }
  // The chosen entry's fields, edited in place.
  PropertyPane* Properties() const { return properties_; }
  // Opens the chosen node's name for editing in place.
  void RenameChosenNode();
  // What a drop of `dragged` on `target` asks: a node on a node places it
  // below that node, on the nodes' section makes it a root.
  void DropEntry(const ModelEntryId& dragged, const ModelEntryId& target);

 signals:
  // The user chose an entry (the window's own choices are not reported).
  void EntryChosen(const tarkel::ModelEntryId& id);
  void RenameAsked(tarkel::NodeHandle node, const QString& name);
  // `parent` none: a root.
  void ReparentAsked(tarkel::NodeHandle node, std::optional<tarkel::NodeHandle> parent);

 private:
  void Rebuild();
  void AddEntries(QTreeWidgetItem* parent, const std::vector<ModelEntry>& entries);
  QTreeWidgetItem* ItemOf(const ModelEntryId& id) const;
  // Makes the entry chosen without reporting it; false when the tree lacks it.
  bool Choose(const ModelEntryId& id);
  // Choices the window made since the last call become the chosen entry.
  void FollowWindow();
  void ApplyFilter();
  void ShowProperties();
  void ItemChanged();

  const Editor& editor_;
  QLineEdit* filter_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  PropertyPane* properties_ = nullptr;
  KeyEditor* keys_ = nullptr;
  uint64_t builtGeneration_ = 0;
  uint64_t builtVersion_ = 0;
  // The window's choices the tree has followed.
  int32_t followedGeoset_ = 0;
  std::optional<NodeRef> followedNode_;
  std::optional<NodeHandle> followedHighlight_;
  QMenu* nodeMenu_ = nullptr;
  bool following_ = false;  // the panel itself changes the chosen entry
};

}  // namespace tarkel::app
