// Building the controls of the texture-map editor window, each with its
// objectName, caption, hint and initial state.

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/control_builders.h"
#include "app/texture_map_area.h"
#include "app/texture_map_dialog.h"
#include "app/tool_graphics.h"

namespace tarkel::app {

namespace {

constexpr int kViewWidth = 620;
constexpr int kViewHeight = 457;
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 524;

// A glyph button that carries its caption as text and hint.
QToolButton* CaptionedTool(QWidget* parent, const char* name, const QString& caption, Glyph glyph,
                           bool sticky) {
  QToolButton* button = ToolButton(parent, name, caption, glyph, sticky);
  button->setText(caption);
  return button;
}

}  // namespace

void TextureMapDialog::BuildControls() {
  setObjectName(QStringLiteral("frmTex"));
  setWindowTitle(QStringLiteral("Редактор текстурных карт"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(BuildMenus());

  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  auto* view = new QFrame(this);
  view->setObjectName(QStringLiteral("TexWorkArea"));
  view->setMinimumSize(kViewWidth, kViewHeight);
  auto* viewLayout = new QVBoxLayout(view);
  viewLayout->setContentsMargins(0, 0, 0, 0);
  area_ = new TextureMapArea(texMap_, view);
  viewLayout->addWidget(area_);
  middle->addWidget(view, 1);
  middle->addWidget(BuildRightPanel(this));
  layout->addLayout(middle, 1);
  layout->addWidget(BuildBottomStrip(this));

  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("sb_info"));
  status_->setSizeGripEnabled(false);
  layout->addWidget(status_);
  // The client area below the menu.
  resize(kClientWidth, kClientHeight + layout->menuBar()->sizeHint().height());
}

QWidget* TextureMapDialog::BuildMenus() {
  auto* bar = new QMenuBar(this);
  QAction* reset = bar->addAction(QStringLiteral("Сброс перспективы"));
  reset->setObjectName(QStringLiteral("N1"));
  QMenu* edit = Menu(bar, "N2", QStringLiteral("Правка"), true);
  MenuItem(edit, "N3", QStringLiteral("Выделить все (Ctrl+A)"));
  return bar;
}

QWidget* TextureMapDialog::BuildRightPanel(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("sb_instrum"));
  scroll->setWidgetResizable(true);
  scroll->setFixedWidth(kClientWidth - kViewWidth);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);

  QFrame* info = Panel(content, "pn_info");
  auto* grid = new QGridLayout(info);
  grid->addWidget(Label(info, "l_vcount", QStringLiteral("Всего вершин: ")), 0, 0, 1, 2);
  grid->addWidget(Label(info, "l_vselect", QStringLiteral("Выделено: 0")), 1, 0, 1, 2);
  grid->addWidget(Label(info, "l_coords", QStringLiteral("Координаты:")), 2, 0, 1, 2);
  grid->addWidget(AxisLetter(info, "l_ix", "X", kAxisColours[0]), 3, 0);
  grid->addWidget(Edit(info, "ed_ix"), 3, 1);
  grid->addWidget(AxisLetter(info, "l_iy", "Y", kAxisColours[1]), 4, 0);
  grid->addWidget(Edit(info, "ed_iy"), 4, 1);
  grid->addWidget(Label(info, "l_tools", QStringLiteral("Инструменты")), 5, 0, 1, 2);
  auto* tools = new QHBoxLayout;
  QToolButton* select =
      CaptionedTool(info, "sb_select", QStringLiteral("Выделение"), Glyph::Select, true);
  QToolButton* move =
      CaptionedTool(info, "sb_imove", QStringLiteral("Двигать"), Glyph::MoveVertices, true);
  QToolButton* rotate =
      CaptionedTool(info, "sb_irot", QStringLiteral("Вращать"), Glyph::RotateVertices, true);
  QToolButton* scale =
      CaptionedTool(info, "sb_izoom", QStringLiteral("Размер"), Glyph::ScaleVertices, true);
  for (QToolButton* tool : {select, move, rotate, scale}) tools->addWidget(tool);
  tools->addStretch(1);
  Exclusive(this, {select, move, rotate, scale});
  select->setChecked(true);
  grid->addLayout(tools, 6, 0, 1, 2);
  grid->addWidget(
      Button(info, "b_collapse", QStringLiteral("Сжать"), QStringLiteral("Совместить точки")), 7, 0,
      1, 2);
  grid->addWidget(Button(info, "b_proec", QStringLiteral("Проецировать")), 8, 0, 1, 2);
  // Enter belongs to the fields: no button of the window is its default.
  for (QPushButton* button : info->findChildren<QPushButton*>()) button->setAutoDefault(false);
  column->addWidget(info);

  QFrame* zoom = Panel(content, "pn_zoom");
  auto* zoomGrid = new QGridLayout(zoom);
  zoomGrid->addWidget(Label(zoom, "l_zoom", QStringLiteral("Масштаб")), 0, 0);
  zoomGrid->addWidget(Edit(zoom, "ed_zoom", QStringLiteral("100")), 1, 0);
  zoom->hide();
  column->addWidget(zoom);

  QFrame* stat = Panel(content, "pn_stat");
  auto* statGrid = new QGridLayout(stat);
  statGrid->addWidget(Label(stat, "Label1", QStringLiteral("Позиция")), 0, 0);
  statGrid->addWidget(Edit(stat, "ed_x"), 1, 0);
  statGrid->addWidget(Edit(stat, "ed_y"), 2, 0);
  stat->hide();
  column->addWidget(stat);
  column->addStretch(1);
  scroll->setWidget(content);
  return scroll;
}

QWidget* TextureMapDialog::BuildBottomStrip(QWidget* parent) {
  QFrame* strip = Panel(parent, "Panel1");
  auto* row = new QHBoxLayout(strip);
  row->addWidget(Label(strip, "l_teamcolor", QStringLiteral("Цвет команды")));
  row->addWidget(TeamColourList(strip));
  QToolButton* cross =
      CaptionedTool(strip, "sb_cross", QStringLiteral("Работа"), Glyph::Work, true);
  QToolButton* zoom = CaptionedTool(strip, "sb_zoom", QStringLiteral("Масштаб"), Glyph::Zoom, true);
  QToolButton* move =
      CaptionedTool(strip, "sb_move", QStringLiteral("Двигать"), Glyph::Shift, true);
  Exclusive(this, {cross, zoom, move});
  cross->setChecked(true);
  QToolButton* undo =
      CaptionedTool(strip, "sb_undo", QStringLiteral("Отменить"), Glyph::Undo, false);
  undo->setEnabled(false);
  for (QToolButton* button : {cross, zoom, move, undo}) row->addWidget(button);
  row->addSpacing(8);
  row->addWidget(
      Label(strip, "l_texname", QStringLiteral("Список текстур модели (можно редактировать):")));
  QComboBox* names = Combo(strip, "cb_texname", true);
  names->setMinimumContentsLength(24);
  row->addWidget(names, 1);
  return strip;
}

}  // namespace tarkel::app
