#pragma once

// The shortcuts of the main window by physical key, so that they act the
// same in Latin and Cyrillic keyboard layouts. The window names the key; the
// editor decides the command from its command states, and a held key acts
// only once.

namespace tarkel {

enum class ShortcutKey {
  Other,        // any key without a shortcut
  PassThrough,  // navigation, Insert, Delete, keypad digits: never latch
  Ctrl,
  O,
  Z,
  S,
  C,
  V,
  A,
  Y,
  F,
  F1,
  F2,
  F3,
  Home,
};

struct KeyModifiers {
  bool Ctrl = false;
  bool Shift = false;
  bool Alt = false;
};

}  // namespace tarkel
