/*
 * Maps a Qt key event to the editor's ShortcutKey in three passes. Named keys such as Ctrl, F1 to
 * F3, Home and the navigation keys come first. Then the table's letters are matched by their Latin
 * or Cyrillic key code. Last, and only on X11, a key that Qt reports as neither is matched by its
 * native scan code. ModifiersOf turns Qt's modifier flags into the editor's Ctrl, Shift and Alt
 * triple.
 */
#include "app/key_names.h"

#include <QGuiApplication>

namespace tarkel::app {

namespace {

struct LetterKey {
  ShortcutKey Key;
  int Latin;           // Qt key of the Latin letter
  char16_t Cyrillic;   // the capital Cyrillic letter on the same key
  quint32 X11Keycode;  // the key's code on X11 (evdev + 8)
};

// Each row ties one ShortcutKey to three ways of recognising the same physical key. A Latin letter
// that is not listed here yields Other.
constexpr LetterKey kLetters[] = {
    {ShortcutKey::O, Qt::Key_O, u'Щ', 32}, {ShortcutKey::Z, Qt::Key_Z, u'Я', 52},
    {ShortcutKey::S, Qt::Key_S, u'Ы', 39}, {ShortcutKey::C, Qt::Key_C, u'С', 54},
    {ShortcutKey::V, Qt::Key_V, u'М', 55}, {ShortcutKey::A, Qt::Key_A, u'Ф', 38},
    {ShortcutKey::F, Qt::Key_F, u'А', 41}, {ShortcutKey::Y, Qt::Key_Y, u'Н', 29},
};

bool IsLatinLetter(int key) {
  return key >= Qt::Key_A && key <= Qt::Key_Z;
}

}  // namespace

ShortcutKey ShortcutKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Control:
      return ShortcutKey::Ctrl;
    case Qt::Key_F1:
      return ShortcutKey::F1;
    case Qt::Key_F2:
      return ShortcutKey::F2;
    case Qt::Key_F3:
      return ShortcutKey::F3;
    case Qt::Key_Home:
      return ShortcutKey::Home;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
      return ShortcutKey::PassThrough;
    default:
      break;
  }
  // Digits pass through only when they come from the keypad; top-row digits fall through to the
  // letter checks below.
  if (key >= Qt::Key_0 && key <= Qt::Key_9 && event.modifiers().testFlag(Qt::KeypadModifier)) {
    return ShortcutKey::PassThrough;
  }
  // The Cyrillic letter is compared as its code point against the event's key code.
  for (const LetterKey& letter : kLetters) {
    if (key == letter.Latin || key == static_cast<int>(letter.Cyrillic)) return letter.Key;
  }
  // Another layout whose letters are not Latin: fall back to where the key is.
  if (!IsLatinLetter(key) && QGuiApplication::platformName() == QStringLiteral("xcb")) {
    for (const LetterKey& letter : kLetters) {
      if (event.nativeScanCode() == letter.X11Keycode) return letter.Key;
    }
  }
  return ShortcutKey::Other;
}

// Built in the order Ctrl, Shift, Alt; any other flag, such as Meta or KeypadModifier, takes no
// part.
KeyModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier),
          modifiers.testFlag(Qt::AltModifier)};
}

}  // namespace tarkel::app
