#include "edit/editor.h"

namespace tarkel {

KeyCommand Editor::KeyDown(ShortcutKey key, KeyModifiers modifiers) {
  if (keyLatch_ || key == ShortcutKey::PassThrough) return KeyCommand::None;
  if (key != ShortcutKey::Ctrl) keyLatch_ = true;

  const tarkel::CommandStates states = CommandStates();
  const bool onlyCtrl = modifiers.Ctrl && !modifiers.Shift && !modifiers.Alt;
  if (onlyCtrl) {
    switch (key) {
      case ShortcutKey::O:
        if (states.Open) return KeyCommand::Open;
        break;
      case ShortcutKey::Z:
        if (states.Undo) return KeyCommand::Undo;
        break;
      case ShortcutKey::S:
        if (states.Save) return KeyCommand::Save;
        break;
      case ShortcutKey::C:
        if (states.Copy) return KeyCommand::Copy;
        break;
      case ShortcutKey::V:
        if (currentModule_ != EditorModule::AnimationEditor && states.Paste) {
          return KeyCommand::Paste;
        }
        break;
      case ShortcutKey::A:
        if (states.SelectAll) return KeyCommand::SelectAll;
        break;
      default:
        break;
    }
  }
  // These keys act whatever modifiers are held.
  switch (key) {
    case ShortcutKey::S:
      if (states.ViewMenu) return KeyCommand::SurfaceView;
      break;
    case ShortcutKey::F:
      if (states.ViewMenu) return KeyCommand::TexturedView;
      break;
    case ShortcutKey::F2:
      if (states.TextureEditor) return KeyCommand::TextureEditor;
      break;
    case ShortcutKey::F3:
      if (states.ModulesMenu) return KeyCommand::AnimationEditor;
      break;
    case ShortcutKey::F1:
      if (states.ModulesMenu) return KeyCommand::VertexEditor;
      break;
    default:
      break;
  }
  return KeyCommand::None;
}

}  // namespace tarkel
