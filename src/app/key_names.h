#pragma once

// Which shortcut key a key event is, by the physical key: the Latin letter,
// the Cyrillic letter on the same key of a Russian layout, or, under another
// non-Latin layout on X11, the key's scan code.

#include <QKeyEvent>

#include "edit/key_map.h"

namespace tarkel::app {

ShortcutKey ShortcutKeyOf(const QKeyEvent& event);
KeyModifiers ModifiersOf(Qt::KeyboardModifiers modifiers);

}  // namespace tarkel::app
