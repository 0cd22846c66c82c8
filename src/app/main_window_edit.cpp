// The vertex editor's side of the window: the tool buttons and coordinate
// fields of the right panel, and what the window shows again after an edit.

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "app/main_window.h"
#include "app/work_area.h"

namespace tarkel::app {

namespace {

constexpr const char* kToolFieldNames[3] = {"ed_ix", "ed_iy", "ed_iz"};

struct ToolButton {
  const char* Name;
  MouseTool Tool;
};

constexpr ToolButton kToolButtons[] = {{"sb_select", MouseTool::SelectVertices},
                                       {"sb_imove", MouseTool::MoveVertices},
                                       {"sb_irot", MouseTool::RotateVertices},
                                       {"sb_izoom", MouseTool::ScaleVertices}};

}  // namespace

void MainWindow::ConnectVertexTools() {
  for (const char* name : kToolFieldNames) {
    toolFields_.push_back(Control<QLineEdit>(name));
    connect(toolFields_.back(), &QLineEdit::editingFinished, this, &MainWindow::ApplyToolFields);
  }
  for (const ToolButton& button : kToolButtons) {
    toolButtons_.push_back(Control<QToolButton>(button.Name));
  }
}

void MainWindow::ChooseTool(MouseTool tool) {
  editor_.SetTool(tool);
  ShowVertexTools();
  ApplyCommandStates();
}

void MainWindow::AfterEdit() {
  // An edit or its undo may have added, removed, switched or retextured
  // geosets.
  auto* geosets = controls_.cb_obj;
  const QStringList labels = GeosetLabels();
  bool listed = geosets->count() == labels.size();
  for (int i = 0; listed && i < labels.size(); ++i) listed = geosets->itemText(i) == labels[i];
  if (!listed) {
    FillGeosetLists();
  } else if (geosets->currentIndex() != editor_.CurrentGeoset() - 1) {
    const QSignalBlocker quiet(geosets);
    geosets->setCurrentIndex(editor_.CurrentGeoset() - 1);
  }
  ApplyCommandStates();
  // The view mode stays: the work area draws the edited model in it.
  ShowAnimation();
  workArea_->update();
}

void MainWindow::ShowFieldText(QLineEdit* field, const QString& text) {
  // A field being typed in keeps its text until it is left.
  if (field->hasFocus() && field->isModified()) return;
  field->setText(text);
  field->setModified(false);
}

void MainWindow::ReportEdit(EditNotice notice) {
  // The picture shows the result before the message box waits for the user.
  AfterEdit();
  if (const std::optional<Message> message = EditNoticeMessage(notice)) Report(*message);
}

void MainWindow::ShowVertexTools() {
  const ToolFields& fields = editor_.Fields();
  for (std::size_t i = 0; i < toolFields_.size(); ++i) {
    ShowFieldText(toolFields_[i], QString::fromStdString(fields.Texts[i]));
    toolFields_[i]->setEnabled(fields.Enabled);
  }
  for (std::size_t i = 0; i < toolButtons_.size(); ++i) {
    toolButtons_[i]->setChecked(editor_.CurrentTool() == kToolButtons[i].Tool);
  }
}

void MainWindow::ApplyToolFields() {
  std::array<std::string, 3> texts;
  for (std::size_t i = 0; i < toolFields_.size(); ++i) {
    texts[i] = toolFields_[i]->text().toStdString();
    toolFields_[i]->setModified(false);
  }
  editor_.EnterToolFields(texts[0], texts[1], texts[2]);
  AfterEdit();
}

}  // namespace tarkel::app
