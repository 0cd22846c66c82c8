#include "edit/editor.h"

namespace tarkel {

std::optional<CommandId> Editor::KeyDown(ShortcutKey key, KeyModifiers modifiers) {
  if (keyLatch_ || key == ShortcutKey::PassThrough) return std::nullopt;
  if (key != ShortcutKey::Ctrl) keyLatch_ = true;
  const std::optional<CommandId> command = CommandForKey(CommandStates(), key, modifiers);
  // The animation editor pastes a pose from its menu and button only, not
  // from Ctrl+V.
  if (command == CommandId::Paste && currentModule_ == EditorModule::AnimationEditor) {
    return std::nullopt;
  }
  return command;
}

}  // namespace tarkel
