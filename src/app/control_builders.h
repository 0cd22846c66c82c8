#pragma once

// Making the controls of the windows: each gets its objectName, caption,
// hint and initial state in one call, the same way in every window.

#include <QString>
#include <array>
#include <initializer_list>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace tarkel::app {

enum class Glyph;

inline constexpr int kToolButtonSize = 25;

QString ControlName(const char* name);

// A square tool button with a glyph; `sticky` ones stay down when pressed.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& hint, Glyph glyph,
                        bool sticky = false);
QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint = {});
QLineEdit* Edit(QWidget* parent, const char* name, const QString& text = {});
QLabel* Label(QWidget* parent, const char* name, const QString& text);
QCheckBox* Check(QWidget* parent, const char* name, const QString& text, bool checked,
                 const QString& hint = {});
QRadioButton* Radio(QWidget* parent, const char* name, const QString& text, bool checked);
QComboBox* Combo(QWidget* parent, const char* name, bool editable);
QFrame* Panel(QWidget* parent, const char* name);
// A coloured axis letter in front of a field.
QLabel* AxisLetter(QWidget* parent, const char* name, const char* letter, const char* colour);
// The team-colour list ("cb_color"): the twelve colours in table order,
// "Красный" chosen.
QComboBox* TeamColourList(QWidget* parent);

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption);
QAction* CheckItem(QMenu* menu, const char* name, const QString& caption, bool checked);
QMenu* Menu(QMenuBar* bar, const char* name, const QString& caption, bool enabled);
// Buttons of which one at a time is down.
QButtonGroup* Exclusive(QWidget* owner, std::initializer_list<QAbstractButton*> buttons);

// The colours of the axis letters X, Y and Z.
inline constexpr std::array<const char*, 3> kAxisColours = {"#e00000", "#00a000", "#0000e0"};

}  // namespace tarkel::app
