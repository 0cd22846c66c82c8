// The sequence panel of the animation editor: the list of sequences with the
// whole timeline first, and the chosen sequence's name, interval, playing
// once, rarity and move speed.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "app/main_window.h"
#include "app/text_codec.h"

namespace tarkel::app {

void MainWindow::ConnectSequencePanel() {
  for (const char* name : {"pn_animparam", "b_animCreate", "b_animDelete"}) {
    sequenceControls_.push_back(Control<QWidget>(name));
  }
  auto* list = controls_.cb_animlist;
  connect(list, &QComboBox::activated, this, &MainWindow::cb_animlistChange);
  connect(list->lineEdit(), &QLineEdit::editingFinished, this, &MainWindow::RenameChosenSequence);
  connect(controls_.cb_nonlooping, &QCheckBox::clicked, this, [this](bool on) {
    editor_.SetNonLooping(on);
    AfterEdit();
  });
  auto* rarity = controls_.UpDown1;
  connect(controls_.cb_UseRarity, &QCheckBox::clicked, this, [this, rarity](bool on) {
    editor_.SetRarity(on ? std::optional<int32_t>(rarity->value()) : std::nullopt);
    AfterEdit();
  });
  connect(rarity, &QSpinBox::valueChanged, this, [this](int value) {
    // The arrows show only while the rarity is used, so they set it.
    editor_.SetRarity(value);
    AfterEdit();
  });
  connect(controls_.cb_UseMoveSpeed, &QCheckBox::clicked, this, [this](bool on) {
    if (on) {
      editor_.EnterMoveSpeed(controls_.ed_MoveSpeed->text().toStdString());
    } else {
      editor_.SetMoveSpeed(std::nullopt);
    }
    AfterEdit();
  });
  connect(controls_.b_animCreate, &QPushButton::clicked, this, [this] {
    editor_.CreateSequence();
    AfterEdit();
  });
  connect(controls_.b_animDelete, &QPushButton::clicked, this, &MainWindow::DeleteChosenSequence);
}

void MainWindow::ShowSequencePanel() {
  const AnimationState& animation = editor_.Animation();
  const std::vector<TSequence>& sequences = editor_.GetModel().Sequences;
  auto* list = controls_.cb_animlist;
  {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(Text(Phrase::WholeTimeline));
    for (const TSequence& sequence : sequences) list->addItem(DecodeModelText(sequence.Name));
    list->setCurrentIndex(animation.ChosenSequence + 1);
    list->lineEdit()->setModified(false);
  }
  const bool chosen = animation.ChosenSequence >= 0;
  for (QWidget* control : sequenceControls_) control->setVisible(chosen);
  if (!chosen) return;

  // Showing the values writes nothing into the sequence.
  const TSequence& sequence = sequences[static_cast<std::size_t>(animation.ChosenSequence)];
  controls_.cb_nonlooping->setChecked(sequence.NonLooping);
  // A rarity or move speed of 0 or less is not used; the field keeps the
  // number shown last, ready to be used again.
  const bool rarity = sequence.Rarity > 0;
  controls_.cb_UseRarity->setChecked(rarity);
  controls_.pn_rarity->setVisible(rarity);
  if (rarity) {
    auto* arrows = controls_.UpDown1;
    const QSignalBlocker quiet(arrows);
    arrows->setValue(qRound(sequence.Rarity));
    controls_.ed_rarity->setText(QString::number(sequence.Rarity));
  }
  const bool speed = sequence.MoveSpeed > 0;
  controls_.cb_UseMoveSpeed->setChecked(speed);
  controls_.pn_MoveSpeed->setVisible(speed);
  if (speed) controls_.ed_MoveSpeed->setText(QString::number(sequence.MoveSpeed));
  controls_.ed_minframe->setText(QString::number(sequence.IntervalStart));
  controls_.ed_maxframe->setText(QString::number(sequence.IntervalEnd));
}

void MainWindow::cb_animlistChange(int index) {
  // The focus leaves the list, and leaving it must not rename.
  controls_.cb_animlist->lineEdit()->setModified(false);
  editor_.ChooseSequence(index - 1);
  viewName_->setFocus();
  AfterEdit();
}

void MainWindow::RenameChosenSequence() {
  QLineEdit* name = controls_.cb_animlist->lineEdit();
  if (!name->isModified()) return;
  name->setModified(false);
  // Only a chosen sequence is renamed; otherwise the list shows its item again.
  editor_.RenameSequence(EncodeModelText(name->text()));
  AfterEdit();
  name->selectAll();
}

void MainWindow::DeleteChosenSequence() {
  const int32_t chosen = editor_.Animation().ChosenSequence;
  const std::vector<TSequence>& sequences = editor_.GetModel().Sequences;
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= sequences.size()) return;
  if (sequences.size() == 1) {
    Report(LastSequenceKept());
    return;
  }
  const QString name = DecodeModelText(sequences[static_cast<std::size_t>(chosen)].Name);
  if (Report(AskDeleteSequence(name), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  editor_.DeleteSequence();
  AfterEdit();
}

}  // namespace tarkel::app
