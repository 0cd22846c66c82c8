#pragma once

// The key editor below the properties of the "Модель" dock: the keys of the
// property chosen there as a table ("tw_keys": frame, value, and the
// tangents of Hermite and Bezier tracks; frames and numbers edited in
// place), with a key added at the current frame, the selected keys deleted,
// the selected key moved to a typed frame, the interpolation, the property
// made static or animated, and its track's global sequence. It changes
// nothing itself: each edit is asked of the window, which runs it on the
// Editor and refreshes, and the editor shows the model as it then stands.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "edit/editor.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace tarkel::app {

// An edit the window runs on its Editor; why it was refused.
using KeyEdit = std::function<std::optional<TrackRefusal>(Editor&)>;

class KeyEditor : public QWidget {
  Q_OBJECT

 public:
  KeyEditor(const Editor& editor, QWidget* parent);

  // The property whose keys are shown; none, or a field keys do not
  // animate, shows no keys. The selected keys stay while it stays.
  void ShowProperty(std::optional<ModelEntryId> entry, std::optional<PropertyField> field);
  // The frames of the selected keys, ascending.
  std::vector<int32_t> SelectedFrames() const;

 signals:
  void EditAsked(const tarkel::app::KeyEdit& edit);
  // The selected keys changed: the timeline marks them.
  void SelectionChanged();

 private:
  void Rebuild();
  void ShowControls();
  void CellEdited(QTableWidgetItem* item);
  // The edit a typed cell asks for; none when its text is no key.
  KeyEdit TypedEdit(const QTableWidgetItem& item) const;
  void AddKey();
  void DeleteKeys();
  void MoveKey();
  void FlipStatic();
  // The property's value at the current frame, as many floats as a key holds.
  std::vector<float> CurrentValue() const;

  const Editor& editor_;
  std::optional<ModelEntryId> entry_;
  PropertyField field_ = PropertyField::Translation;
  bool animatable_ = false;  // keys may animate the property
  bool animated_ = false;    // a track gives it
  QLabel* caption_ = nullptr;
  QTableWidget* keys_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QSpinBox* frame_ = nullptr;
  QPushButton* move_ = nullptr;
  QComboBox* interpolation_ = nullptr;
  QPushButton* static_ = nullptr;
  QComboBox* globalSequence_ = nullptr;
  bool filling_ = false;  // the table is being filled: its changes are no edits
};

}  // namespace tarkel::app
