#include "edit/editor.h"

namespace tarkel {

void Editor::SetViewMode(ViewMode mode) {
  view_.Mode = mode;
  Changed();
}

void Editor::SetViewToggle(bool ViewOptions::*option, bool on) {
  view_.*option = on;
  Changed();
}

void Editor::SetTeamColor(int index) {
  view_.TeamColor = index;
  Changed();
}

void Editor::SetLighting(bool on) {
  view_.LightingOn = on;
  Changed();
}

}  // namespace tarkel
