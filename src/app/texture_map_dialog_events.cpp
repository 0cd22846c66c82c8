// The events of the texture-map editor window: its controls, the pointer
// and wheel in its view, and its keys.

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "app/key_names.h"
#include "app/text_codec.h"
#include "app/texture_map_area.h"
#include "app/texture_map_dialog.h"
#include "app/tool_graphics.h"

namespace tarkel::app {

namespace {

MouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Right;
  }
}

PointerModifiers PointerModifiersOf(Qt::KeyboardModifiers modifiers) {
  const KeyModifiers keys = ModifiersOf(modifiers);
  return {.Shift = keys.Shift, .Ctrl = keys.Ctrl, .Alt = keys.Alt};
}

constexpr int kWheelNotch = 120;

}  // namespace

void TextureMapDialog::ConnectControls() {
  connect(findChild<QAction*>(QStringLiteral("N1")), &QAction::triggered, this, [this] {
    texMap_.ResetView();
    ChooseViewTool(ViewTool::Work);
  });
  connect(findChild<QAction*>(QStringLiteral("N3")), &QAction::triggered, this, [this] {
    texMap_.SelectAll();
    ShowState();
  });
  const std::pair<const char*, ViewTool> viewTools[] = {
      {"sb_cross", ViewTool::Work}, {"sb_zoom", ViewTool::Zoom}, {"sb_move", ViewTool::Shift}};
  for (const auto& [name, tool] : viewTools) {
    viewToolButtons_.emplace_back(Control<QToolButton>(name), tool);
    connect(viewToolButtons_.back().first, &QToolButton::clicked, this,
            [this, tool] { ChooseViewTool(tool); });
  }
  const std::pair<const char*, UvTool> tools[] = {{"sb_select", UvTool::Select},
                                                  {"sb_imove", UvTool::Move},
                                                  {"sb_irot", UvTool::Rotate},
                                                  {"sb_izoom", UvTool::Scale}};
  for (const auto& [name, tool] : tools) {
    uvToolButtons_.emplace_back(Control<QToolButton>(name), tool);
    connect(uvToolButtons_.back().first, &QToolButton::clicked, this,
            [this, tool] { ChooseTool(tool); });
  }
  connect(controls_.sb_undo, &QToolButton::clicked, this, [this] {
    texMap_.Undo();
    ShowState();
  });
  connect(controls_.b_collapse, &QPushButton::clicked, this, [this] {
    texMap_.Collapse();
    ShowState();
  });
  connect(controls_.b_proec, &QPushButton::clicked, this, [this] {
    // From where the main view shows the vertices now.
    const TGeoset& geoset =
        editor_.GetModel().Geosets[static_cast<std::size_t>(texMap_.GeosetIndex())];
    texMap_.Project(ScreenProjector(editor_.Matrices(), editor_.GetViewport()), geoset.Vertices);
    ShowState();
  });
  for (const char* name : {"ed_ix", "ed_iy"}) {
    connect(Control<QLineEdit>(name), &QLineEdit::editingFinished, this,
            &TextureMapDialog::ApplyFields);
  }
  connect(controls_.ed_zoom, &QLineEdit::editingFinished, this, &TextureMapDialog::ApplyZoomField);
  connect(controls_.ed_x, &QLineEdit::editingFinished, this, [this] { PanFieldExit(0); });
  connect(controls_.ed_y, &QLineEdit::editingFinished, this, [this] { PanFieldExit(1); });

  auto* colour = controls_.cb_color;
  connect(colour, &QComboBox::activated, this, &TextureMapDialog::TeamColourChosen);
  connect(colour->lineEdit(), &QLineEdit::editingFinished, this,
          &TextureMapDialog::TeamColourChosen);
  auto* names = controls_.cb_texname;
  connect(names, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) editedEntry_ = index;
  });
  connect(names, &QComboBox::editTextChanged, this, [this, names](const QString& text) {
    const int index = names->findText(text, Qt::MatchExactly);
    if (index >= 0) editedEntry_ = index;
  });
  connect(names->lineEdit(), &QLineEdit::editingFinished, this,
          &TextureMapDialog::ApplyTexturePath);
}

void TextureMapDialog::ConnectView() {
  connect(area_, &TextureMapArea::MousePressed, this, [this](QMouseEvent* event) {
    texMap_.MousePress(ButtonOf(event->button()), event->position().toPoint().x(),
                       event->position().toPoint().y());
  });
  connect(area_, &TextureMapArea::MouseMoved, this, [this](QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (texMap_.MouseMove(at.x(), at.y()) || texMap_.RubberBandRect()) ShowState();
  });
  connect(area_, &TextureMapArea::MouseReleased, this, [this](QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    texMap_.MouseRelease(ButtonOf(event->button()), at.x(), at.y(),
                         PointerModifiersOf(event->modifiers()));
    ShowState();
  });
  connect(area_, &TextureMapArea::WheelTurned, this, [this](QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    texMap_.Wheel(delta > 0 ? std::max(1, delta / kWheelNotch) : std::min(-1, delta / kWheelNotch));
    ShowState();
  });
}

void TextureMapDialog::ChooseViewTool(ViewTool tool) {
  texMap_.SetViewTool(tool);
  for (const auto& [button, buttonTool] : viewToolButtons_) {
    if (buttonTool == tool) button->setChecked(true);
  }
  switch (tool) {
    case ViewTool::Zoom:
      area_->setCursor(ZoomCursor());
      break;
    case ViewTool::Shift:
      area_->setCursor(Qt::OpenHandCursor);
      break;
    default:
      area_->setCursor(Qt::ArrowCursor);
      break;
  }
  ShowViewPanels();
  ShowState();
}

void TextureMapDialog::ChooseTool(UvTool tool) {
  texMap_.SetTool(tool);
  ShowState();
}

void TextureMapDialog::ApplyFields() {
  texMap_.EnterFields(controls_.ed_ix->text().toStdString(), controls_.ed_iy->text().toStdString());
  ShowState();
}

void TextureMapDialog::ApplyZoomField() {
  texMap_.EnterZoom(controls_.ed_zoom->text().toStdString());
  ShowState();
}

void TextureMapDialog::PanFieldExit(int axis) {
  texMap_.EnterPan(axis, (axis == 0 ? controls_.ed_x : controls_.ed_y)->text().toStdString());
  ShowState();
}

void TextureMapDialog::TeamColourChosen() {
  auto* colour = controls_.cb_color;
  int index = colour->findText(colour->currentText(), Qt::MatchExactly);
  if (index < 0) index = 0;  // an unknown name falls back to red
  {
    const QSignalBlocker quiet(colour);
    colour->setCurrentIndex(index);
    colour->setEditText(colour->itemText(index));
  }
  if (index == texMap_.TeamColour()) return;
  texMap_.SetTeamColour(index);
  ComposeTexture();
  ShowState();
}

void TextureMapDialog::ApplyTexturePath() {
  auto* names = controls_.cb_texname;
  if (editedEntry_ < 0 || static_cast<std::size_t>(editedEntry_) >= listedTextures_.size()) {
    return;
  }
  const QString text = names->currentText();
  editor_.RenameTexture(listedTextures_[static_cast<std::size_t>(editedEntry_)],
                        EncodeModelText(text));
  const QSignalBlocker quiet(names);
  names->setItemText(editedEntry_, text);
}

void TextureMapDialog::SaveFromHere() {
  // What the window has done so far is saved too; the rest of the session
  // becomes a step of its own.
  ApplySession();
  if (host_.Save) host_.Save();
  activateWindow();
}

bool TextureMapDialog::HandleKey(QKeyEvent* event) {
  const ShortcutKey key = ShortcutKeyOf(*event);
  const KeyModifiers modifiers = ModifiersOf(event->modifiers());
  if (key == ShortcutKey::F1) {
    accept();
    return true;
  }
  if (!modifiers.Ctrl) return false;
  switch (key) {
    case ShortcutKey::Z:
      if (texMap_.Undo()) ShowState();
      return true;
    case ShortcutKey::S:
      SaveFromHere();
      return true;
    case ShortcutKey::A:
      texMap_.SelectAll();
      ShowState();
      return true;
    default:
      return false;
  }
}

bool TextureMapDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this) {
      return HandleKey(static_cast<QKeyEvent*>(event));
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tarkel::app
