// Opening and closing the texture-map editor window, its texture, and what
// its controls show.

#include "app/texture_map_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "app/russian_texts.h"
#include "app/text_codec.h"
#include "app/texture_map_area.h"
#include "edit/texture_map/texture_path_list.h"
#include "render/team_colors.h"
#include "textures/material_texture.h"

namespace tarkel::app {

TextureMapDialog::TextureMapDialog(Editor& editor, TextureMapHost host, QWidget* parent)
    : QDialog(parent), editor_(editor), host_(std::move(host)) {
  setModal(true);
  BuildControls();
  FindControls();
  ConnectControls();
  ConnectView();
}

void TextureMapDialog::FindControls() {
  controls_.b_collapse = Control<QPushButton>("b_collapse");
  controls_.b_proec = Control<QPushButton>("b_proec");
  controls_.cb_color = Control<QComboBox>("cb_color");
  controls_.cb_texname = Control<QComboBox>("cb_texname");
  controls_.ed_ix = Control<QLineEdit>("ed_ix");
  controls_.ed_iy = Control<QLineEdit>("ed_iy");
  controls_.ed_x = Control<QLineEdit>("ed_x");
  controls_.ed_y = Control<QLineEdit>("ed_y");
  controls_.ed_zoom = Control<QLineEdit>("ed_zoom");
  controls_.l_iy = Control<QLabel>("l_iy");
  controls_.l_vcount = Control<QLabel>("l_vcount");
  controls_.l_vselect = Control<QLabel>("l_vselect");
  controls_.pn_info = Control<QWidget>("pn_info");
  controls_.pn_stat = Control<QWidget>("pn_stat");
  controls_.pn_zoom = Control<QWidget>("pn_zoom");
  controls_.sb_undo = Control<QToolButton>("sb_undo");
}

bool TextureMapDialog::Run() {
  texMap_.Begin(editor_);
  createdShown_ = false;
  status_->clearMessage();
  FillTextureList();
  {
    // The list shows the colour the texture is composed with.
    auto* colour = controls_.cb_color;
    const QSignalBlocker quiet(colour);
    colour->setCurrentIndex(texMap_.TeamColour());
  }
  ChooseViewTool(ViewTool::Work);
  const bool composed = ComposeTexture();
  ShowState();
  // A material that cannot be composed has nothing to show: the window
  // closes as soon as it is up.
  if (!composed) QTimer::singleShot(0, this, &QDialog::reject);
  qApp->installEventFilter(this);
  exec();
  qApp->removeEventFilter(this);
  return ApplySession();
}

bool TextureMapDialog::ApplySession() {
  return editor_.ApplyTextureMapSession(texMap_.SessionTexCoords());
}

void TextureMapDialog::hideEvent(QHideEvent* event) {
  area_->ReleaseTexture();
  QDialog::hideEvent(event);
}

bool TextureMapDialog::ComposeTexture() {
  TexturePixels pixels;
  if (host_.LoadTextures) host_.LoadTextures(TeamColorOf(texMap_.TeamColour()), pixels);
  std::optional<ComposedMaterial> composed =
      BuildMaterialTexture(editor_.GetModel(), pixels, texMap_.MaterialId());
  if (!composed) {
    area_->UseTexture({});
    return false;
  }
  texMap_.SetAspect(composed->Aspect);
  area_->UseTexture(std::move(composed->Image));
  return true;
}

void TextureMapDialog::FillTextureList() {
  listedTextures_ = RenamableTextures(editor_.GetModel());
  auto* names = controls_.cb_texname;
  const QSignalBlocker quiet(names);
  names->clear();
  for (const int32_t texture : listedTextures_) {
    names->addItem(
        DecodeModelText(editor_.GetModel().Textures[static_cast<std::size_t>(texture)].Image));
  }
  names->setCurrentIndex(listedTextures_.empty() ? -1 : 0);
  editedEntry_ = 0;
}

void TextureMapDialog::ShowState() {
  controls_.l_vcount->setText(Text(Phrase::VertexCountPrefix) +
                              QString::number(texMap_.WorkSet().size()));
  controls_.l_vselect->setText(Text(Phrase::SelectedCountPrefix) +
                               QString::number(texMap_.Selection().size()));
  const UvFields& fields = texMap_.Fields();
  auto* u = controls_.ed_ix;
  auto* v = controls_.ed_iy;
  u->setText(QString::fromStdString(fields.U));
  v->setText(QString::fromStdString(fields.V));
  u->setReadOnly(!fields.Editable);
  v->setReadOnly(!fields.Editable);
  v->setVisible(fields.VShown);
  controls_.l_iy->setVisible(fields.VShown);

  const TextureMapStates states = texMap_.States();
  for (const auto& [button, tool] : uvToolButtons_) {
    // The selection tool works without points; the others need them.
    if (tool != UvTool::Select) button->setEnabled(states.PointTools);
  }
  controls_.b_collapse->setEnabled(states.Collapse);
  controls_.sb_undo->setEnabled(states.Undo);
  for (const auto& [button, tool] : uvToolButtons_) {
    if (tool == texMap_.Tool()) button->setChecked(true);
  }

  controls_.ed_zoom->setText(QString::fromStdString(texMap_.ZoomText()));
  controls_.ed_x->setText(QString::fromStdString(texMap_.PanText(0)));
  controls_.ed_y->setText(QString::fromStdString(texMap_.PanText(1)));
  if (texMap_.TexCoordsCreated() && !createdShown_) {
    status_->showMessage(TexCoordsCreatedStatus());
    createdShown_ = true;
  }
  area_->update();
}

void TextureMapDialog::ShowViewPanels() {
  const ViewTool tool = texMap_.CurrentViewTool();
  controls_.pn_info->setVisible(tool == ViewTool::Work);
  controls_.pn_zoom->setVisible(tool == ViewTool::Zoom);
  controls_.pn_stat->setVisible(tool == ViewTool::Shift);
}

}  // namespace tarkel::app
