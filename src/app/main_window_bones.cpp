// Bone editing in the animation editor: the node list and its label, the
// coordinate fields of the bone tools, the list of nodes that move the
// selected vertices, the invisibility box, and the timeline's "Очистить".

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>

#include "app/main_window.h"
#include "app/text_codec.h"
#include "app/work_area.h"

namespace tarkel::app {

namespace {

constexpr const char* kBoneFieldNames[3] = {"ed_bonex", "ed_boney", "ed_bonez"};

struct BoneToolButton {
  const char* Name;
  MouseTool Tool;
};

constexpr BoneToolButton kBoneToolButtons[] = {{"sb_selbone", MouseTool::SelectNodes},
                                               {"sb_selvert", MouseTool::SelectVertices},
                                               {"sb_bonemove", MouseTool::MoveBone},
                                               {"sb_bonerot", MouseTool::RotateBone}};

}  // namespace

void MainWindow::ConnectBonePanel() {
  auto* list = controls_.cb_bonelist;
  connect(list, &QComboBox::textActivated, this, [this, list](const QString& name) {
    viewName_->setFocus();
    editor_.SelectNodeNamed(EncodeModelText(name));
    // An unknown name gives way to the chosen node's again.
    AfterEdit();
    list->lineEdit()->setModified(false);
  });
  for (const BoneToolButton& button : kBoneToolButtons) {
    boneToolButtons_.push_back(Control<QToolButton>(button.Name));
  }
  for (int axis = 0; axis < 3; ++axis) {
    QLineEdit* field = Control<QLineEdit>(kBoneFieldNames[axis]);
    boneFields_.push_back(field);
    connect(field, &QLineEdit::editingFinished, this, [this, field, axis] {
      if (!field->isModified()) return;
      field->setModified(false);
      const EditNotice notice = editor_.EnterBoneField(axis, field->text().toStdString());
      ReportEdit(notice);
      // After the tool's hint, which AfterEdit shows again.
      if (notice == EditNotice::SingularPose) ShowStatus(SingularPoseStatus());
      field->selectAll();
      viewName_->setFocus();
    });
  }
  connect(controls_.cb_invisible, &QCheckBox::clicked, this, [this](bool on) {
    editor_.SetGeosetInvisible(on);
    AfterEdit();
  });
}

void MainWindow::ShowBonePanel() {
  // Bone editing ends with the animation editor, and so does its panel.
  const bool animation = editor_.CurrentModule() == EditorModule::AnimationEditor;
  const bool bones = animation && editor_.BoneEditing();
  const bool work = editor_.CurrentViewTool() == ViewTool::Work;
  controls_.pn_seq->setVisible(animation && !bones && work);
  controls_.pn_boneedit->setVisible(bones && work);
  controls_.pn_boneedit->setEnabled(bones);
  controls_.sb_animcopy->setVisible(animation && !bones);
  controls_.sb_animpaste->setVisible(animation && !bones);
  const std::vector<std::string> influences =
      bones ? editor_.InfluencingNodes() : std::vector<std::string>{};
  controls_.pn_listbones->setVisible(bones && work && !influences.empty());
  if (!bones) return;

  const Model& model = editor_.GetModel();
  const TBone* node = editor_.SelectedNode() ? NodeOf(model, *editor_.SelectedNode()) : nullptr;
  auto* list = controls_.cb_bonelist;
  {
    const QSignalBlocker quiet(list);
    QStringList names;
    for (const std::vector<TBone>* nodes : {&model.Bones, &model.Helpers}) {
      for (const TBone& each : *nodes) names.push_back(DecodeModelText(each.Node.Name));
    }
    names.sort();
    QStringList listed;
    for (int i = 0; i < list->count(); ++i) listed.push_back(list->itemText(i));
    // Another model, or an undone step, may name the same number of nodes
    // differently.
    if (listed != names) {
      list->clear();
      list->addItems(names);
    }
    if (!list->lineEdit()->isModified()) {
      const QString shown =
          node != nullptr
              ? DecodeModelText(node->Node.Name)
              : (model.Bones.empty() ? QString() : DecodeModelText(model.Bones.front().Node.Name));
      list->setEditText(shown);
    }
  }
  auto* type = controls_.Label30;
  type->setVisible(node != nullptr);
  if (node != nullptr) {
    const bool global = editor_.SelectedNodeIsGlobal();
    type->setText(global
                      ? QStringLiteral("Глобальный объект")
                      : (editor_.SelectedNode()->Helper ? QStringLiteral("Тип объекта - помощник")
                                                        : QStringLiteral("Тип объекта - кость")));
    QPalette palette = type->palette();
    palette.setColor(QPalette::WindowText, global ? Qt::red : Qt::black);
    type->setPalette(palette);
  }
  const ToolFields& fields = editor_.BoneFields();
  for (std::size_t i = 0; i < boneFields_.size(); ++i) {
    ShowFieldText(boneFields_[i], QString::fromStdString(fields.Texts[i]));
    boneFields_[i]->setEnabled(fields.Enabled);
  }
  for (std::size_t i = 0; i < boneToolButtons_.size(); ++i) {
    boneToolButtons_[i]->setChecked(editor_.CurrentTool() == kBoneToolButtons[i].Tool);
  }
  auto* bones_list = controls_.lb_bones;
  bones_list->clear();
  for (const std::string& name : influences) bones_list->addItem(DecodeModelText(name));

  const std::optional<bool> invisible = editor_.GeosetInvisible();
  controls_.pn_alpha01->setVisible(invisible.has_value());
  if (invisible) {
    auto* box = controls_.cb_invisible;
    const QSignalBlocker quiet(box);
    box->setChecked(*invisible);
  }
}

void MainWindow::ClearKeysInRange() {
  // Keys of the range are cleared whichever sequence they serve: the other
  // sequences that share it are named first.
  QStringList sharing;
  for (const std::string& name : editor_.SequencesSharingClearedRange()) {
    sharing << DecodeModelText(name);
  }
  if (Report(AskClearKeys(sharing), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  editor_.ClearKeys();
  AfterEdit();
}

}  // namespace tarkel::app
