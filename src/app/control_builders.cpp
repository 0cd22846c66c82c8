/*
 * Factory functions create each Qt control with its parent, objectName, caption, hint and initial
 * state in one call. Each widget is given a parent at creation, so Qt's object tree owns it and
 * callers keep only the returned raw pointer. The objectName set through ControlName is the key
 * other code uses to find a control, for example the names listed in the command control tables.
 * Menu builders attach actions to an existing menu or menu bar. Exclusive and TeamColourList build
 * on controls made here.
 */
#include "app/control_builders.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "app/tool_graphics.h"

namespace tarkel::app {

// Names are treated as single-byte Latin-1 text, which suits plain ASCII object names such as
// "sb_open".
QString ControlName(const char* name) {
  return QString::fromLatin1(name);
}

// Every tool button is fixed at kToolButtonSize (25) pixels square. A non-sticky button springs
// back after each click, while a sticky one toggles and can stay down.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& hint, Glyph glyph,
                        bool sticky) {
  auto* button = new QToolButton(parent);
  button->setObjectName(ControlName(name));
  button->setToolTip(hint);
  button->setIcon(GlyphIcon(glyph));
  button->setFixedSize(kToolButtonSize, kToolButtonSize);
  button->setAutoRaise(true);
  // Space would press the focused button, and the keys belong to the view.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCheckable(sticky);
  return button;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(ControlName(name));
  button->setToolTip(hint);
  return button;
}

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(ControlName(name));
  return edit;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(ControlName(name));
  return label;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text, bool checked,
                 const QString& hint) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(ControlName(name));
  box->setChecked(checked);
  box->setToolTip(hint);
  return box;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& text, bool checked) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(ControlName(name));
  radio->setChecked(checked);
  return radio;
}

QComboBox* Combo(QWidget* parent, const char* name, bool editable) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(ControlName(name));
  combo->setEditable(editable);
  // NoInsert lets the user type into an editable list without the typed text being added as a new
  // item.
  if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

QFrame* Panel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(ControlName(name));
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

// The colour is pasted verbatim into a style sheet, so it must be a CSS colour such as the
// "#e00000" entries of kAxisColours.
QLabel* AxisLetter(QWidget* parent, const char* name, const char* letter, const char* colour) {
  QLabel* label = Label(parent, name, ControlName(letter));
  label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(ControlName(colour)));
  return label;
}

// addAction places the new action at the end of the menu, so menu items appear in the order they
// are built.
QAction* MenuItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(ControlName(name));
  return action;
}

QAction* CheckItem(QMenu* menu, const char* name, const QString& caption, bool checked) {
  QAction* action = MenuItem(menu, name, caption);
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

// The menu bar shows a menu through its menuAction, so that action gets the same enabled state to
// keep the bar entry in step with the menu.
QMenu* Menu(QMenuBar* bar, const char* name, const QString& caption, bool enabled) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(ControlName(name));
  menu->setEnabled(enabled);
  menu->menuAction()->setEnabled(enabled);
  return menu;
}

// The group is parented to `owner` and only coordinates the buttons, which keep their own parents.
// Exclusivity only affects checkable buttons, such as sticky tool buttons.
QButtonGroup* Exclusive(QWidget* owner, std::initializer_list<QAbstractButton*> buttons) {
  auto* group = new QButtonGroup(owner);
  for (QAbstractButton* button : buttons) group->addButton(button);
  group->setExclusive(true);
  return group;
}

// The list is editable but, through Combo, never gains typed entries. Index 0 is chosen. The width
// is kept to at least twelve characters whatever the item texts are.
QComboBox* TeamColourList(QWidget* parent) {
  QComboBox* colour = Combo(parent, "cb_color", true);
  colour->addItems(
      {QStringLiteral("Красный"), QStringLiteral("Синий"), QStringLiteral("Серебристый"),
       QStringLiteral("Пурпурный"), QStringLiteral("Желтый"), QStringLiteral("Оранжевый"),
       QStringLiteral("Зеленый"), QStringLiteral("Розовый"), QStringLiteral("Серый"),
       QStringLiteral("Голубой"), QStringLiteral("Темно-зеленый"), QStringLiteral("Коричневый")});
  colour->setCurrentIndex(0);
  colour->setMinimumContentsLength(12);
  return colour;
}

}  // namespace tarkel::app
