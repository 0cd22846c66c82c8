#include "edit/editor.h"

namespace tarkel {

std::optional<CommandId> Editor::KeyDown(ShortcutKey key, KeyModifiers modifiers) {
  if (keyLatch_ || key == ShortcutKey::PassThrough) return std::nullopt;
  if (key != ShortcutKey::Ctrl) keyLatch_ = true;
  return CommandForKey(CommandStates(), key, modifiers);
}

}  // namespace tarkel
