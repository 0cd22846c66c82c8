// The texture-map editor opened from the main window ("b_tex", "F21", F2).

#include <memory>

#include "app/main_window.h"
#include "app/texture_map_dialog.h"
#include "app/work_area.h"

namespace tarkel::app {

void MainWindow::OpenTextureMapEditor() {
  if (!editor_.CommandStates().TextureEditor) return;
  // One window for the whole run: its view, team colour and tool values
  // carry over from one opening to the next. It has no parent, so that its
  // controls, which repeat names of this window's, are never found here.
  if (!texMapDialog_) {
    TextureMapHost host;
    host.LoadTextures = [this](TeamColor colour, TexturePixels& pixels) {
      return LoadTexturePixels(colour, pixels);
    };
    host.Save = [this] { SaveCurrentModel(); };
    texMapDialog_ = std::make_shared<TextureMapDialog>(editor_, std::move(host), nullptr);
    texMapDialog_->setWindowModality(Qt::ApplicationModal);
    texMapDialog_->setFont(font());
  }
  texMapDialog_->Run();
  // A textured view shows the new coordinates.
  AfterEdit();
}

}  // namespace tarkel::app
