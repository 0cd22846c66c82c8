#pragma once

// The texture-map editor window ("frmTex"): a modal dialog over the
// TextureMapEditor, with its own GL view. Its controls repeat names of the
// main window ("ed_x", "sb_undo", …), so they are looked up within the
// dialog only. Closing it hands the session to the main window's history as
// one step.
//
// Sources: texture_map_dialog.cpp (opening, closing, the texture and what
// the controls show), texture_map_dialog_layout.cpp (building the
// controls), texture_map_dialog_events.cpp (the controls' and the view's
// events, and the keys).

#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

#include "edit/editor.h"
#include "edit/texture_map/texture_map_editor.h"
#include "textures/replaceable_textures.h"
#include "textures/texture_loading.h"
#include "textures/texture_pixels.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace tarkel::app {

class TextureMapArea;

// What the window needs of the main window.
struct TextureMapHost {
  // Every texture's pixels under a team colour, found as the textured view
  // finds them; the report lists those that could not be used.
  std::function<std::vector<TextureReportEntry>(TeamColor, TexturePixels&)> LoadTextures;
  // The main window's Save.
  std::function<void()> Save;
};

class TextureMapDialog : public QDialog {
  Q_OBJECT

 public:
  TextureMapDialog(Editor& editor, TextureMapHost host, QWidget* parent);

  // Shows the window modally on the main window's selection. When it closes
  // the session becomes one step of the main history; true when it changed
  // the texture coordinates.
  bool Run();

  const TextureMapEditor& MapEditor() const { return texMap_; }
  TextureMapArea* Area() const { return area_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // texture_map_dialog_layout.cpp
  void BuildControls();
  QWidget* BuildRightPanel(QWidget* parent);
  QWidget* BuildBottomStrip(QWidget* parent);
  QWidget* BuildMenus();

  // texture_map_dialog.cpp
  // The edited material composed under the team colour into the view's own
  // picture; false when it cannot be composed.
  bool ComposeTexture();
  void FillTextureList();
  // The labels, fields, enabled states and picture after any change.
  void ShowState();
  void ShowViewPanels();
  bool ApplySession();

  // texture_map_dialog_events.cpp
  void ConnectControls();
  void ConnectView();
  void ChooseViewTool(ViewTool tool);
  void ChooseTool(UvTool tool);
  void ApplyFields();
  void ApplyZoomField();
  void PanFieldExit(int axis);
  void TeamColourChosen();
  void ApplyTexturePath();
  void SaveFromHere();
  bool HandleKey(QKeyEvent* event);

  // The controls the dialog works with after it is built, found once by
  // name (their objectNames) when it is built.
  struct Controls {
    QPushButton* b_collapse = nullptr;
    QPushButton* b_proec = nullptr;
    QComboBox* cb_color = nullptr;
    QComboBox* cb_texname = nullptr;
    QLineEdit* ed_ix = nullptr;
    QLineEdit* ed_iy = nullptr;
    QLineEdit* ed_x = nullptr;
    QLineEdit* ed_y = nullptr;
    QLineEdit* ed_zoom = nullptr;
    QLabel* l_iy = nullptr;
    QLabel* l_vcount = nullptr;
    QLabel* l_vselect = nullptr;
    QWidget* pn_info = nullptr;
    QWidget* pn_stat = nullptr;
    QWidget* pn_zoom = nullptr;
    QToolButton* sb_undo = nullptr;
  };
  Controls controls_;
  void FindControls();
  // The tool buttons, with the tool each chooses.
  std::vector<std::pair<QToolButton*, UvTool>> uvToolButtons_;
  std::vector<std::pair<QToolButton*, ViewTool>> viewToolButtons_;
  template <class T>
  T* Control(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }

  Editor& editor_;
  TextureMapHost host_;
  TextureMapEditor texMap_;
  TextureMapArea* area_ = nullptr;
  QStatusBar* status_ = nullptr;
  std::vector<int32_t> listedTextures_;  // what "cb_texname" lists, as texture indices
  int editedEntry_ = 0;
  bool createdShown_ = false;
};

}  // namespace tarkel::app
