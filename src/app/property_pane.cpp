/*
 * Shows one model entry's fields as two-column rows (name, value) and turns the user's edits into
 * reports instead of model changes. Fill rebuilds every row from EntryProperties and EntrySlots
 * whenever ShowEntry or ShowRefusal asks. It tags each cell with its field, its choice keywords
 * and whether it shows no value. The filling_ flag keeps the cell signals that Fill itself causes
 * from being reported. A committed cell goes through CellChanged, which gathers the field's text
 * and, once the current event is over, refills the pane and emits PropertyEdited; a new current
 * row emits PropertyChosen.
 */
#include "app/property_pane.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <variant>
#include <vector>

#include "app/russian_model_texts.h"
#include "edit/model_tree/entry_properties.h"
#include "edit/model_tree/property_slots.h"

namespace tarkel::app {

namespace {

// Item data roles. The field is stored on both cells of a row as its enum's int, and FieldOf reads
// it back.
constexpr int kFieldRole = Qt::UserRole;
constexpr int kChoicesRole = Qt::UserRole + 1;  // a choice's keywords
constexpr int kNoneRole = Qt::UserRole + 2;     // the row shows no value

PropertyField FieldOf(const QTableWidgetItem* item) {
  return static_cast<PropertyField>(item->data(kFieldRole).toInt());
}

// Whether the pane edits the slot's value: keys alone give a track or an
// animated value, and read-only fields are only shown.
bool EditedHere(const PropertySlot* slot) {
  // A row with no matching slot (null) is never edited here, so Fill greys it.
  return slot != nullptr && !slot->ReadOnly && !std::holds_alternative<slot::Track>(slot->Member) &&
         !IsHeldAnimated(*slot);
}

// The keywords become the combo's items in ValueDelegate. An empty list (no slot, or a slot that
// is no choice) makes the delegate use the default editor.
QStringList ChoiceWords(const PropertySlot* slot) {
  QStringList words;
  if (slot == nullptr) return words;
  if (const auto* choice = std::get_if<slot::Choice>(&slot->Member)) {
    for (const PropertyChoice& each : choice->Choices) {
      words << QString::fromLatin1(each.Keyword.data(),
                                   static_cast<qsizetype>(each.Keyword.size()));
    }
  }
  return words;
}

// A choice picked from its keywords, committed as soon as it is picked; a
// value that shows as none starts empty.
class ValueDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    const QStringList choices = index.data(kChoicesRole).toStringList();
    if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cb_property_choice"));
    combo->addItems(choices);
    // activated fires only on a user pick, so the choice is committed and the editor closed at
    // once rather than when focus leaves. createEditor is const while the signals are not, hence
    // the const_cast.
    connect(combo, &QComboBox::activated, this, [this, combo] {
      auto* self = const_cast<ValueDelegate*>(this);
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    return combo;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // The list starts on the keyword the cell shows now.
      combo->setCurrentText(index.data(Qt::DisplayRole).toString());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // A "none" cell displays placeholder text; clearing the line edit keeps that text from being
    // committed back as a value.
    if (line != nullptr && index.data(kNoneRole).toBool()) line->clear();
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      model->setData(index, combo->currentText());
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }
};

}  // namespace

PropertyPane::PropertyPane(const Editor& editor, QWidget* parent)
    : QTableWidget(0, 2, parent), editor_(editor) {
  setObjectName(QStringLiteral("tw_properties"));
  setHorizontalHeaderLabels(
      {Text(ModelPanelPhrase::FieldHeader), Text(ModelPanelPhrase::ValueHeader)});
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked);
  setWordWrap(false);
  // Only the value column gets the keyword combo and the emptied none editor.
  setItemDelegateForColumn(1, new ValueDelegate(this));
  connect(this, &QTableWidget::itemChanged, this, &PropertyPane::CellChanged);
  connect(this, &QTableWidget::currentCellChanged, this, &PropertyPane::RowChosen);
}

void PropertyPane::ShowEntry(std::optional<ModelEntryId> entry) {
  // Clearing the current cell for a new entry keeps Fill's ChosenField from carrying the old
  // entry's field over. filling_ is set around it so RowChosen reports nothing, and its earlier
  // value is restored rather than reset.
  if (entry != entry_) {
    const bool quiet = filling_;
    filling_ = true;
    setCurrentCell(-1, -1);
    filling_ = quiet;
  }
  entry_ = entry;
  Fill();
}

void PropertyPane::ShowRefusal(PropertyField field, const QString& reason) {
  // Refilling first drops the typed text so the row shows the model's value. The tooltip lasts
  // until the next Fill replaces the items.
  Fill();
  const int row = RowOf(field);
  if (row < 0) return;
  // Setting a tooltip changes item data and so raises itemChanged; filling_ keeps CellChanged from
  // taking it for an edit.
  filling_ = true;
  item(row, 0)->setToolTip(reason);
  item(row, 1)->setToolTip(reason);
  filling_ = false;
}

std::optional<PropertyField> PropertyPane::ChosenField() const {
  const int row = currentRow();
  if (row < 0 || item(row, 0) == nullptr) return std::nullopt;
  return FieldOf(item(row, 0));
}

void PropertyPane::Fill() {
  const Model& model = editor_.GetModel();
  // Read before the rows are replaced, so the same field can be made current again after the
  // refill.
  const std::optional<PropertyField> chosen = ChosenField();
  const std::vector<PropertyRow> rows =
      entry_ ? EntryProperties(model, *entry_) : std::vector<PropertyRow>{};
  const std::vector<PropertySlot> fieldSlots =
      entry_ ? EntrySlots(model, *entry_) : std::vector<PropertySlot>{};
  const QBrush greyed = palette().brush(QPalette::Disabled, QPalette::Text);
  filling_ = true;
  setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const PropertyRow& row = rows[static_cast<std::size_t>(i)];
    const PropertySlot* slot = nullptr;
    // There is no break, so if several slots share the field, the last one wins.
    for (const PropertySlot& each : fieldSlots) {
      if (each.Field == row.Field) slot = &each;
    }
    const bool edited = EditedHere(slot);
    auto* field = new QTableWidgetItem(PropertyFieldName(row.Field));
    field->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto* value = new QTableWidgetItem(PropertyValueText(row));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A flag's value is its check state. It is checkable only when edited here, and only then does
    // CellChanged treat it as a flag.
    if (row.Kind == PropertyKind::Flag) {
      value->setCheckState(row.On ? Qt::Checked : Qt::Unchecked);
      if (edited) flags |= Qt::ItemIsUserCheckable;
    } else if (edited) {
      flags |= Qt::ItemIsEditable;
    }
    value->setFlags(flags);
    value->setData(kChoicesRole, ChoiceWords(slot));
    value->setData(kNoneRole, row.Kind == PropertyKind::None);
    for (QTableWidgetItem* cell : {field, value}) {
      cell->setData(kFieldRole, static_cast<int>(row.Field));
      if (!edited) cell->setForeground(greyed);
    }
    setItem(i, 0, field);
    setItem(i, 1, value);
  }
  resizeColumnToContents(0);
  // When the field is gone, RowOf gives -1 and no row is current.
  if (chosen) setCurrentCell(RowOf(*chosen), 0);
  filling_ = false;
}

void PropertyPane::CellChanged(QTableWidgetItem* changed) {
  // Only value cells count, and nothing is reported while no entry is shown.
  if (filling_ || !entry_ || changed->column() != 1) return;
  const PropertyField field = FieldOf(changed);
  QString text;
  if ((changed->flags() & Qt::ItemIsUserCheckable) != 0) {
    text = changed->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
  } else {
    // A field of several rows (a shape's vertices) is set whole.
    for (int row = 0; row < rowCount(); ++row) {
      const QTableWidgetItem* cell = item(row, 1);
      if (cell == nullptr || FieldOf(cell) != field) continue;
      if (!text.isEmpty()) text += QLatin1Char(' ');
      text += cell->text();
    }
  }
  // Once the cell's own event is over: the window's edit fills the pane
  // anew. The model's value shows until then, so a value that changes
  // nothing leaves no typed text behind.
  const ModelEntryId entry = *entry_;
  QMetaObject::invokeMethod(
      this,
      [this, entry, field, text] {
        // Fill replaces every item with setItem, which deletes the old ones; running it inside
        // itemChanged would delete the item still being handled.
        Fill();
        emit PropertyEdited(entry, field, text);
      },
      Qt::QueuedConnection);
}

void PropertyPane::RowChosen() {
  if (filling_ || !entry_) return;
  if (const std::optional<PropertyField> field = ChosenField())
    emit PropertyChosen(*entry_, *field);
}

// Returns the field's first row, which for a field of several rows is the first of them, or -1
// when the pane lacks the field.
int PropertyPane::RowOf(PropertyField field) const {
  for (int row = 0; row < rowCount(); ++row) {
    if (item(row, 0) != nullptr && FieldOf(item(row, 0)) == field) return row;
  }
  return -1;
}

}  // namespace tarkel::app
