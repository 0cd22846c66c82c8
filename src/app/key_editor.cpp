/*
 * A panel shows the keys of one property of a model entry as a table. It offers controls to add,
 * delete and move keys, choose the interpolation and global sequence, and switch the property
 * between static and animated. It never changes the model itself: each action emits EditAsked with
 * a closure that makes one Editor call, and the model is only read through the const Editor.
 * ShowProperty chooses the entry and field, Rebuild reloads everything from the model, and
 * ShowControls enables what the state allows. Keys are identified by frame, stored in each frame
 * cell's UserRole, rather than by row.
 */
#include "app/key_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>
#include <limits>
#include <set>

#include "app/russian_model_texts.h"
#include "edit/model_tree/property_slots.h"
#include "edit/number_text.h"

namespace tarkel::app {

namespace {

constexpr int kFrameColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kInTanColumn = 2;
constexpr int kOutTanColumn = 3;
constexpr int kShownDigits = 7;

// The combo's items, in order.
constexpr InterpolationType kInterpolations[] = {kDontInterp, kLinear, kHermite, kBezier};

// Joins the formatted numbers with single spaces; an empty span gives an empty string.
QString NumbersText(std::span<const float> numbers) {
  QStringList words;
  for (const float number : numbers) {
    words << QString::fromStdString(FormatGeneral(number, kShownDigits));
  }
  return words.join(QLatin1Char(' '));
}

// Numbers separated by spaces; nothing when a word is no number.
std::optional<std::vector<float>> ReadNumbers(const QString& text) {
  std::vector<float> numbers;
  // SkipEmptyParts ignores repeated spaces, and empty text gives an empty vector rather than
  // nothing. For example, "1  2" gives {1, 2}, while "1 x" gives nothing.
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const std::optional<float> number = ParseNumberText(word.toStdString());
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// Every cell is editable; editing starts only on double-click or the edit key, as set on the
// table.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  return item;
}

}  // namespace

KeyEditor::KeyEditor(const Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("pn_keys"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("l_keys"));
  layout->addWidget(caption_, 0, 0, 1, 4);

  keys_ = new QTableWidget(0, 4, this);
  keys_->setObjectName(QStringLiteral("tw_keys"));
  keys_->setHorizontalHeaderLabels(
      {Text(KeyEditorPhrase::FrameHeader), Text(KeyEditorPhrase::ValueHeader),
       Text(KeyEditorPhrase::InTanHeader), Text(KeyEditorPhrase::OutTanHeader)});
  keys_->verticalHeader()->hide();
  keys_->horizontalHeader()->setStretchLastSection(true);
  keys_->setSelectionBehavior(QAbstractItemView::SelectRows);
  keys_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  keys_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  keys_->setWordWrap(false);
  layout->addWidget(keys_, 1, 0, 1, 4);

  add_ = new QPushButton(Text(KeyEditorPhrase::AddKey), this);
  add_->setObjectName(QStringLiteral("b_keyadd"));
  delete_ = new QPushButton(Text(KeyEditorPhrase::DeleteKeys), this);
  delete_->setObjectName(QStringLiteral("b_keydelete"));
  static_ = new QPushButton(this);
  static_->setObjectName(QStringLiteral("b_keystatic"));
  layout->addWidget(add_, 2, 0, 1, 2);
  layout->addWidget(delete_, 2, 2, 1, 2);

  move_ = new QPushButton(Text(KeyEditorPhrase::MoveKey), this);
  move_->setObjectName(QStringLiteral("b_keymove"));
  frame_ = new QSpinBox(this);
  frame_->setObjectName(QStringLiteral("ed_keyframe"));
  // The spin box covers the whole int32 range, so any frame a key can have can be entered.
  frame_->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  layout->addWidget(move_, 3, 0, 1, 2);
  layout->addWidget(frame_, 3, 2, 1, 2);

  interpolation_ = new QComboBox(this);
  interpolation_->setObjectName(QStringLiteral("cb_keyinterp"));
  interpolation_->addItems({Text(KeyEditorPhrase::NoInterpolation), Text(KeyEditorPhrase::Linear),
                            Text(KeyEditorPhrase::Hermite), Text(KeyEditorPhrase::Bezier)});
  layout->addWidget(new QLabel(Text(KeyEditorPhrase::Interpolation), this), 4, 0);
  layout->addWidget(interpolation_, 4, 1);
  layout->addWidget(static_, 4, 2, 1, 2);

  globalSequence_ = new QComboBox(this);
  globalSequence_->setObjectName(QStringLiteral("cb_keygseq"));
  layout->addWidget(new QLabel(Text(KeyEditorPhrase::GlobalSequence), this), 5, 0);
  layout->addWidget(globalSequence_, 5, 1, 1, 3);

  connect(keys_, &QTableWidget::itemChanged, this, &KeyEditor::CellEdited);
  connect(keys_, &QTableWidget::itemSelectionChanged, this, [this] {
    // Selection changes made while Rebuild fills the table are skipped. With exactly one frame
    // selected, the spin box shows it so Move starts from that frame.
    if (filling_) return;
    const std::vector<int32_t> frames = SelectedFrames();
    if (frames.size() == 1) frame_->setValue(frames.front());
    ShowControls();
    emit SelectionChanged();
  });
  connect(add_, &QPushButton::clicked, this, &KeyEditor::AddKey);
  connect(delete_, &QPushButton::clicked, this, &KeyEditor::DeleteKeys);
  connect(move_, &QPushButton::clicked, this, &KeyEditor::MoveKey);
  connect(static_, &QPushButton::clicked, this, &KeyEditor::FlipStatic);
  // activated fires only on a user's choice, not on setCurrentIndex. The index maps into
  // kInterpolations, which lists types in the same order as the items. Entry and field are copied
  // into the closure, so the edit targets the property shown at click time.
  connect(interpolation_, &QComboBox::activated, this, [this](int index) {
    if (!animated_ || index < 0) return;
    const InterpolationType type = kInterpolations[index];
    emit EditAsked([entry = *entry_, field = field_, type](Editor& editor) {
      return editor.SetPropertyInterpolation(entry, field, type);
    });
  });
  connect(globalSequence_, &QComboBox::activated, this, [this](int index) {
    if (!animated_ || index < 0) return;
    emit EditAsked([entry = *entry_, field = field_, index](Editor& editor) {
      // Item 0 is the sequence-time choice, so index - 1 gives -1 for none. For example, item 2
      // gives global sequence 1.
      return editor.SetPropertyGlobalSequence(entry, field, index - 1);
    });
  });
  Rebuild();
}

void KeyEditor::ShowProperty(std::optional<ModelEntryId> entry,
                             std::optional<PropertyField> field) {
  // Without a field there is no property, so the entry is dropped as well.
  if (!field) entry.reset();
  // When the same property (or none again) is shown, the panel is rebuilt while keeping the
  // selection and without emitting SelectionChanged.
  if (entry == entry_ && (!entry || field == field_)) {
    Rebuild();
    return;
  }
  entry_ = entry;
  // field_ keeps its old value when no field is given; it is unused while entry_ is empty.
  if (field) field_ = *field;
  // The selection is cleared first so that frames chosen in the old track are not selected again
  // in the new one.
  keys_->clearSelection();
  Rebuild();
  emit SelectionChanged();
}

// One selected row yields several selected cells; the set drops the duplicate frames and returns
// them sorted, which Rebuild's binary_search relies on.
std::vector<int32_t> KeyEditor::SelectedFrames() const {
  std::set<int32_t> frames;
  for (const QTableWidgetItem* item : keys_->selectedItems()) {
    frames.insert(keys_->item(item->row(), kFrameColumn)->data(Qt::UserRole).toInt());
  }
  return {frames.begin(), frames.end()};
}

void KeyEditor::Rebuild() {
  const Model& model = editor_.GetModel();
  // The property counts as animatable only with an entry, a loaded model and at least one
  // component.
  animatable_ = entry_ && editor_.HasModel() && PropertyComponents(model, *entry_, field_) > 0;
  int32_t trackIndex = -1;
  // The call fills trackIndex, and an empty result is taken to mean a track was found, which is
  // then read through that index.
  animated_ = animatable_ && !FindPropertyTrack(model, *entry_, field_, trackIndex).has_value();
  const TController* track =
      animated_ ? &model.Controllers[static_cast<std::size_t>(trackIndex)] : nullptr;

  if (!animatable_) {
    caption_->setText(Text(KeyEditorPhrase::NoProperty));
  } else {
    caption_->setText(
        PropertyFieldName(field_) + QStringLiteral(": ") +
        Text(animated_ ? KeyEditorPhrase::AnimatedState : KeyEditorPhrase::StaticState));
  }
  // The selected frames are read before the rows are replaced, so the same keys can be selected
  // again afterwards.
  const std::vector<int32_t> selected = SelectedFrames();
  // filling_ and the signal blocker together keep the fill from being taken as user edits or
  // selection changes.
  filling_ = true;
  const QSignalBlocker quiet(keys_);
  keys_->clearSelection();
  const int rows = track != nullptr ? static_cast<int>(track->KeyCount()) : 0;
  keys_->setRowCount(rows);
  const bool tangents = track != nullptr && track->HasTangents();
  // The tangent columns are shown only for tracks that have tangents, and TypedEdit reads tangents
  // only when they are shown.
  keys_->setColumnHidden(kInTanColumn, !tangents);
  keys_->setColumnHidden(kOutTanColumn, !tangents);
  for (int row = 0; row < rows; ++row) {
    const auto key = static_cast<std::size_t>(row);
    QTableWidgetItem* frame = Cell(QString::number(track->Frame(key)));
    // The original frame is stored as data, so after the frame text is edited the key can still be
    // found by its old frame.
    frame->setData(Qt::UserRole, track->Frame(key));
    keys_->setItem(row, kFrameColumn, frame);
    keys_->setItem(row, kValueColumn, Cell(NumbersText(track->Value(key))));
    keys_->setItem(row, kInTanColumn, Cell(NumbersText(track->InTan(key))));
    keys_->setItem(row, kOutTanColumn, Cell(NumbersText(track->OutTan(key))));
    if (std::binary_search(selected.begin(), selected.end(), track->Frame(key))) {
      keys_->selectRow(row);
    }
  }
  keys_->resizeColumnToContents(kFrameColumn);
  filling_ = false;

  {
    const QSignalBlocker quietInterpolation(interpolation_);
    // With no track, Linear is shown; a type missing from the table shows a blank choice (-1).
    const auto* type = std::find(std::begin(kInterpolations), std::end(kInterpolations),
                                 track != nullptr ? track->InterpType() : kLinear);
    interpolation_->setCurrentIndex(type == std::end(kInterpolations)
                                        ? -1
                                        : static_cast<int>(type - std::begin(kInterpolations)));
  }
  {
    const QSignalBlocker quietSequences(globalSequence_);
    globalSequence_->clear();
    globalSequence_->addItem(Text(KeyEditorPhrase::SequenceTime));
    for (std::size_t i = 0; i < model.GlobalSequences.size(); ++i) {
      globalSequence_->addItem(
          GlobalSequenceItem(static_cast<int>(i + 1), model.GlobalSequences[i]));
    }
    // A GlobalSeqId of -1 selects item 0. For example, id 2 with three global sequences selects
    // item 3, and an out-of-range id shows a blank choice.
    const int32_t id = track != nullptr ? track->GlobalSeqId : -1;
    globalSequence_->setCurrentIndex(
        id >= -1 && id < static_cast<int32_t>(model.GlobalSequences.size()) ? id + 1 : -1);
  }
  static_->setText(Text(animated_ ? KeyEditorPhrase::MakeStatic : KeyEditorPhrase::MakeAnimated));
  ShowControls();
}

void KeyEditor::ShowControls() {
  const std::size_t selected = SelectedFrames().size();
  add_->setEnabled(animatable_);
  static_->setEnabled(animatable_);
  // Delete needs at least one selected key, while Move and its frame box need exactly one.
  delete_->setEnabled(animated_ && selected > 0);
  move_->setEnabled(animated_ && selected == 1);
  frame_->setEnabled(animated_ && selected == 1);
  interpolation_->setEnabled(animated_);
  globalSequence_->setEnabled(animated_);
}

void KeyEditor::CellEdited(QTableWidgetItem* item) {
  // Edits are ignored while the table is being filled and while the property has no track.
  if (filling_ || !animated_) return;
  // Run once the table's own event is over, as the edit fills it anew;
  // text that is no key shows the key again.
  QMetaObject::invokeMethod(
      this,
      [this, edit = TypedEdit(*item)] {
        if (edit) {
          emit EditAsked(edit);
        } else {
          Rebuild();
        }
      },
      Qt::QueuedConnection);
}

// Returns an empty KeyEdit when the text does not parse. For example, a frame cell holding 10 and
// edited to "20" gives MovePropertyKey from 10 to 20, while "abc" gives no edit.
KeyEdit KeyEditor::TypedEdit(const QTableWidgetItem& item) const {
  const int row = item.row();
  const int32_t frame = keys_->item(row, kFrameColumn)->data(Qt::UserRole).toInt();
  if (item.column() == kFrameColumn) {
    const std::optional<int64_t> typed = TypedWholeNumber(item.text().toStdString());
    if (!typed || *typed < std::numeric_limits<int32_t>::min() ||
        *typed > std::numeric_limits<int32_t>::max()) {
      return {};
    }
    return [entry = *entry_, field = field_, frame, to = static_cast<int32_t>(*typed)](
               Editor& editor) { return editor.MovePropertyKey(entry, field, frame, to); };
  }
  // The whole row is read again, so editing one cell sends the row's current values.
  const auto numbers = [&](int column) { return ReadNumbers(keys_->item(row, column)->text()); };
  KeyInput input;
  const std::optional<std::vector<float>> value = numbers(kValueColumn);
  if (!value) return {};
  input.Value = *value;
  // A value typed alone lets the key keep its curve's shape about it.
  if (!keys_->isColumnHidden(kInTanColumn) && item.column() != kValueColumn) {
    const std::optional<std::vector<float>> in = numbers(kInTanColumn);
    const std::optional<std::vector<float>> out = numbers(kOutTanColumn);
    if (!in || !out) return {};
    input.InTan = *in;
    input.OutTan = *out;
  }
  return [entry = *entry_, field = field_, frame, input](Editor& editor) {
    return editor.SetPropertyKey(entry, field, frame, input);
  };
}

// Evaluates the property at the current frame over the current animation range, cut to its
// component count. It needs entry_ to be set.
std::vector<float> KeyEditor::CurrentValue() const {
  const AnimationState& animation = editor_.Animation();
  const TrackValue value =
      PropertyValueAt(editor_.GetModel(), *entry_, field_, animation.CurrentFrame,
                      {animation.Range.Start, animation.Range.End});
  const int32_t count = PropertyComponents(editor_.GetModel(), *entry_, field_);
  return {value.begin(), value.begin() + count};
}

// The new key is placed at the current frame with the value the property has there, and without
// tangents.
void KeyEditor::AddKey() {
  if (!animatable_) return;
  const int32_t frame = editor_.Animation().CurrentFrame;
  emit EditAsked([entry = *entry_, field = field_, frame, value = CurrentValue()](Editor& editor) {
    return editor.SetPropertyKey(entry, field, frame, {value, {}, {}});
  });
}

void KeyEditor::DeleteKeys() {
  if (!animated_) return;
  // All selected frames are deleted in one edit.
  emit EditAsked([entry = *entry_, field = field_, frames = SelectedFrames()](Editor& editor) {
    return editor.DeletePropertyKeys(entry, field, frames);
  });
}

void KeyEditor::MoveKey() {
  const std::vector<int32_t> frames = SelectedFrames();
  if (!animated_ || frames.size() != 1) return;
  // Moves the single selected key from its frame to the frame in the spin box.
  emit EditAsked([entry = *entry_, field = field_, from = frames.front(), to = frame_->value()](
                     Editor& editor) { return editor.MovePropertyKey(entry, field, from, to); });
}

void KeyEditor::FlipStatic() {
  if (!animatable_) return;
  // A static property becomes animated without any value being passed.
  if (!animated_) {
    emit EditAsked([entry = *entry_, field = field_](Editor& editor) {
      return editor.MakePropertyAnimated(entry, field);
    });
    return;
  }
  // A value-or-track property keeps the value it has at the current frame;
  // a transform, visibility or camera track simply goes.
  const std::optional<PropertySlot> slot = FindPropertySlot(editor_.GetModel(), *entry_, field_);
  // Only a property whose slot is not a plain track keeps a value; for a track, an empty vector is
  // sent.
  const bool keepsValue = slot && !std::holds_alternative<slot::Track>(slot->Member);
  emit EditAsked([entry = *entry_, field = field_,
                  value = keepsValue ? CurrentValue() : std::vector<float>{}](Editor& editor) {
    return editor.MakePropertyStatic(entry, field, value);
  });
}

}  // namespace tarkel::app
