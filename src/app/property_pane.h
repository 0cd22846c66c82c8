#pragma once

// The properties of the entry chosen in the "Модель" dock's tree
// ("tw_properties"): one row a field, as edit/model_tree/entry_properties
// gives them. A node's or camera's fields are edited in place: text and
// numbers typed in the cell, flags as check boxes, choices from a list of
// their MDL keywords; rows never edited here (object ids, the fields keys
// animate, other entries' fields) are greyed. The pane changes nothing
// itself: a committed value is reported for the window to run on the
// Editor, and a refusal comes back to be shown on its row.

#include <QTableWidget>
#include <optional>

#include "edit/editor.h"
#include "edit/model_tree/model_tree.h"

namespace tarkel::app {

class PropertyPane : public QTableWidget {
  Q_OBJECT

 public:
  PropertyPane(const Editor& editor, QWidget* parent);

  // The entry's fields as the model holds them now; none: an empty table.
  // The chosen field stays chosen while the entry has it.
  void ShowEntry(std::optional<ModelEntryId> entry);
  // The value typed for `field` was refused: the row shows the model's
  // value again and the reason as its tooltip.
  void ShowRefusal(PropertyField field, const QString& reason);
  // The field of the chosen row; nothing when none is chosen.
  std::optional<PropertyField> ChosenField() const;

 signals:
  // The user chose a row.
  void PropertyChosen(const tarkel::ModelEntryId& entry, tarkel::PropertyField field);
  // The user committed a value: the cell's text, a flag's "1" or "0", a
  // choice's keyword, a collision shape's vertices all in one text.
  void PropertyEdited(const tarkel::ModelEntryId& entry, tarkel::PropertyField field,
                      const QString& text);

 private:
  void Fill();
  void CellChanged(QTableWidgetItem* item);
  void RowChosen();
  int RowOf(PropertyField field) const;

  const Editor& editor_;
  std::optional<ModelEntryId> entry_;
  bool filling_ = false;  // the pane itself is setting its cells
};

}  // namespace tarkel::app
