// Opening and closing the texture-map editor window, its texture, and what
// its controls show.

#include "app/texture_map_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "app/russian_texts.h"
#include "app/text_codec.h"
#include "app/texture_map_area.h"
#include "edit/texture_path_list.h"
#include "render/team_colors.h"
#include "textures/material_texture.h"

namespace tarkel::app {

TextureMapDialog::TextureMapDialog(Editor& editor, TextureMapHost host, QWidget* parent)
    : QDialog(parent), editor_(editor), host_(std::move(host)) {
  setModal(true);
  BuildControls();
  ConnectControls();
  ConnectView();
}

bool TextureMapDialog::Run() {
  texMap_.Begin(editor_);
  createdShown_ = false;
  status_->clearMessage();
  FillTextureList();
  {
    // The list shows the colour the texture is composed with.
    auto* colour = Control<QComboBox>("cb_color");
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
  auto* names = Control<QComboBox>("cb_texname");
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
  Control<QLabel>("l_vcount")
      ->setText(Text(Phrase::VertexCountPrefix) + QString::number(texMap_.WorkSet().size()));
  Control<QLabel>("l_vselect")
      ->setText(Text(Phrase::SelectedCountPrefix) + QString::number(texMap_.Selection().size()));
  const UvFields& fields = texMap_.Fields();
  auto* u = Control<QLineEdit>("ed_ix");
  auto* v = Control<QLineEdit>("ed_iy");
  u->setText(QString::fromStdString(fields.U));
  v->setText(QString::fromStdString(fields.V));
  u->setReadOnly(!fields.Editable);
  v->setReadOnly(!fields.Editable);
  v->setVisible(fields.VShown);
  Control<QLabel>("l_iy")->setVisible(fields.VShown);

  const TextureMapStates states = texMap_.States();
  for (const char* name : {"sb_imove", "sb_irot", "sb_izoom"}) {
    Control<QWidget>(name)->setEnabled(states.PointTools);
  }
  Control<QWidget>("b_collapse")->setEnabled(states.Collapse);
  Control<QWidget>("sb_undo")->setEnabled(states.Undo);
  const std::pair<const char*, UvTool> tools[] = {{"sb_select", UvTool::Select},
                                                  {"sb_imove", UvTool::Move},
                                                  {"sb_irot", UvTool::Rotate},
                                                  {"sb_izoom", UvTool::Scale}};
  for (const auto& [name, tool] : tools) {
    if (tool == texMap_.Tool()) Control<QToolButton>(name)->setChecked(true);
  }

  Control<QLineEdit>("ed_zoom")->setText(QString::fromStdString(texMap_.ZoomText()));
  Control<QLineEdit>("ed_x")->setText(QString::fromStdString(texMap_.PanText(0)));
  Control<QLineEdit>("ed_y")->setText(QString::fromStdString(texMap_.PanText(1)));
  if (texMap_.TexCoordsCreated() && !createdShown_) {
    status_->showMessage(TexCoordsCreatedStatus());
    createdShown_ = true;
  }
  area_->update();
}

void TextureMapDialog::ShowViewPanels() {
  const ViewTool tool = texMap_.CurrentViewTool();
  Control<QWidget>("pn_info")->setVisible(tool == ViewTool::Work);
  Control<QWidget>("pn_zoom")->setVisible(tool == ViewTool::Zoom);
  Control<QWidget>("pn_stat")->setVisible(tool == ViewTool::Shift);
}

}  // namespace tarkel::app
