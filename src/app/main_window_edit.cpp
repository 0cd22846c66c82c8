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
    connect(Control<QLineEdit>(name), &QLineEdit::editingFinished, this,
            &MainWindow::ApplyToolFields);
  }
}

void MainWindow::ChooseTool(MouseTool tool) {
  editor_.SetTool(tool);
  ShowVertexTools();
  ApplyCommandStates();
}

void MainWindow::AfterEdit() {
  // An edit or its undo may have added, removed or switched geosets.
  auto* geosets = controls_.cb_obj;
  if (geosets->count() != static_cast<int>(editor_.GetModel().Geosets.size())) {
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
  for (std::size_t i = 0; i < 3; ++i) {
    auto* field = Control<QLineEdit>(kToolFieldNames[i]);
    ShowFieldText(field, QString::fromStdString(fields.Texts[i]));
    field->setEnabled(fields.Enabled);
  }
  for (const ToolButton& button : kToolButtons) {
    Control<QToolButton>(button.Name)->setChecked(editor_.CurrentTool() == button.Tool);
  }
}

void MainWindow::ApplyToolFields() {
  std::array<std::string, 3> texts;
  for (std::size_t i = 0; i < 3; ++i) {
    auto* field = Control<QLineEdit>(kToolFieldNames[i]);
    texts[i] = field->text().toStdString();
    field->setModified(false);
  }
  editor_.EnterToolFields(texts[0], texts[1], texts[2]);
  AfterEdit();
}

}  // namespace tarkel::app
