// The surface and textured views, the team colour and "shadows": the
// commands that switch the work area between the wireframe and the filled
// pictures, and the texture loading the textured view starts with.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>

#include "app/main_window.h"
#include "app/work_area.h"
#include "render/team_colors.h"
#include "textures/texture_loading.h"

namespace tarkel::app {

void MainWindow::ConnectFilledViews() {
  connect(Control<QAction>("N15"), &QAction::triggered, this, &MainWindow::N15Click);
  connect(Control<QAction>("N16"), &QAction::triggered, this, &MainWindow::N16Click);
  connect(Control<QCheckBox>("cb_light"), &QCheckBox::clicked, this, &MainWindow::cb_lightClick);
}

void MainWindow::N15Click() {
  if (!editor_.HasModel()) return;
  workArea_->ShowSurface();
}

void MainWindow::N16Click() {
  if (!editor_.HasModel()) return;
  if (editor_.View().TexturedView) {
    workArea_->RedrawScene();
    return;
  }
  ShowTexturedView();
}

void MainWindow::ShowTexturedView() {
  if (!editor_.HasModel()) return;
  // Texture paths are relative to the model's folder.
  const std::string folder = std::filesystem::path(editor_.ModelPath()).parent_path().string();
  Model& model = editor_.MutableModel();
  const std::vector<TextureReportEntry> report =
      LoadTextures(model.Textures, folder, TeamColorOf(editor_.View().TeamColor));
  // Missing textures are shown as the grey placeholder; the view still opens.
  if (!report.empty()) Report(MissingTextures(report));
  workArea_->EnterTexturedView();
}

void MainWindow::ChooseTeamColour(const QString& name) {
  auto* colour = Control<QComboBox>("cb_color");
  int index = colour->findText(name, Qt::MatchExactly);
  if (index < 0 || index >= kTeamColorCount) index = 0;  // an unknown name falls back to red
  const QSignalBlocker quiet(colour);
  colour->setCurrentIndex(index);
  colour->setEditText(colour->itemText(index));
  editor_.View().TeamColor = index;
}

void MainWindow::cb_lightClick() {
  editor_.View().LightingOn = Control<QCheckBox>("cb_light")->isChecked();
  ShowTexturedView();
}

void MainWindow::RedrawCurrentView() {
  if (editor_.View().SurfaceView) {
    N15Click();
  } else if (editor_.View().TexturedView) {
    ShowTexturedView();  // built anew with the geosets now shown
  } else {
    Redraw();
  }
}

}  // namespace tarkel::app
