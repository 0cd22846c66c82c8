// The two modules, and the animation editor's timeline strip (the frame
// cursor, the frame and step fields, playback on a timer) with the number
// fields of its panels and their key filter.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/animation_key_filter.h"
#include "app/main_window.h"
#include "app/timeline_strip.h"
#include "app/work_area.h"

namespace tarkel::app {

namespace {

// Frames follow the clock, so the interval sets only how smooth it looks.
constexpr int kPlaybackIntervalMs = 30;

// The number fields of the animation panels; each takes its text on Enter or
// when left.
struct AnimationField {
  const char* Name;
  bool (Editor::*Enter)(std::string_view);
  // A frame typed is shown at once and the letter keys act on the view
  // again.
  bool FocusToView;
};

constexpr AnimationField kAnimationFields[] = {
    {"ed_fnum", &Editor::EnterFrameText, true},
    {"ed_FPS", &Editor::EnterFrameStep, false},
    {"ed_MoveSpeed", &Editor::EnterMoveSpeed, false},
    {"ed_minframe", &Editor::EnterIntervalStart, false},
    {"ed_maxframe", &Editor::EnterIntervalEnd, false},
};

// The fields that drop the letters of live shortcuts ("ed_maxframe" does
// not).
constexpr const char* kFilteredFields[] = {"ed_fnum",  "ed_FPS",   "ed_MoveSpeed", "ed_minframe",
                                           "ed_bonex", "ed_boney", "ed_bonez"};

}  // namespace

void MainWindow::ConnectAnimationEditor() {
  playbackClock_.start();
  playbackTimer_ = new QTimer(this);
  playbackTimer_->setObjectName(QStringLiteral("tm_playback"));
  playbackTimer_->setInterval(kPlaybackIntervalMs);
  connect(playbackTimer_, &QTimer::timeout, this, &MainWindow::PlaybackTimeout);
  connect(controls_.sb_play, &QToolButton::clicked, this, &MainWindow::TogglePlayback);
  connect(controls_.sb_stop, &QToolButton::clicked, this, [this] {
    editor_.StopPlayback();
    ShowPlayback();
  });
  connect(controls_.cb_FPS, &QCheckBox::clicked, this, [this](bool on) {
    editor_.SetFixedStep(on);
    ShowPlayback();
  });

  connect(timelineStrip_, &TimelineStrip::KeyStepRequested, this, [this](bool forward) {
    editor_.StepToKey(forward);
    ShowFrame();
  });
  connect(timelineStrip_, &TimelineStrip::FrameDragged, this, [this](int32_t frame) {
    editor_.SetFrame(frame);
    ShowFrame();
  });
  connect(timelineStrip_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    controls_.pm_frames->popup(timelineStrip_->mapToGlobal(at));
  });

  for (const AnimationField& entry : kAnimationFields) {
    QLineEdit* field = Control<QLineEdit>(entry.Name);
    connect(field, &QLineEdit::editingFinished, this, [this, field, entry] {
      // Leaving a field without typing changes nothing.
      if (field->isModified()) {
        field->setModified(false);
        (editor_.*entry.Enter)(field->text().toStdString());
      }
      if (entry.FocusToView) viewName_->setFocus();
      // Accepted or not, the field shows what the editor holds.
      AfterEdit();
      field->selectAll();
    });
  }
  auto* filter = new AnimationKeyFilter(editor_, this);
  for (const char* name : kFilteredFields) Control<QLineEdit>(name)->installEventFilter(filter);
}

void MainWindow::EnterModule(EditorModule module) {
  if (editor_.CurrentModule() == module) return;
  if (module == EditorModule::VertexEditor) {
    editor_.EnterVertexEditor();
  } else {
    editor_.EnterAnimationEditor();
  }
  ShowModule();
}

void MainWindow::ShowModule() {
  const bool animation = editor_.CurrentModule() == EditorModule::AnimationEditor;
  (animation ? controls_.sb_animcross : controls_.sb_cross)->setChecked(true);
  SetViewTool(ViewTool::Work);
  ApplyCommandStates();
  ShowAnimation();
  workArea_->update();
}

void MainWindow::ShowAnimation() {
  // Also when the module was left: playback has stopped with it.
  ShowPlayback();
  if (editor_.CurrentModule() != EditorModule::AnimationEditor) return;
  ShowFrame();
  ShowSequencePanel();
}

void MainWindow::ShowFrame() {
  const AnimationState& animation = editor_.Animation();
  timelineStrip_->update();
  controls_.l_MaxFrame->setText(QString::number(animation.Range.End));
  auto* frame = controls_.ed_fnum;
  ShowFieldText(frame, QString::number(animation.CurrentFrame));
  // Blue marks a frame that holds a key.
  const bool key =
      std::binary_search(animation.Stamps.begin(), animation.Stamps.end(), animation.CurrentFrame);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Text, key ? Qt::blue : Qt::black);
  frame->setPalette(palette);
  // The bone fields and the invisibility box follow the frame.
  if (editor_.BoneEditing()) ShowBonePanel();
  workArea_->update();
}

void MainWindow::ShowPlayback() {
  const AnimationState& animation = editor_.Animation();
  controls_.sb_play->setVisible(!animation.Playing);
  controls_.sb_stop->setVisible(animation.Playing);
  if (animation.Playing && !playbackTimer_->isActive()) playbackTimer_->start();
  if (!animation.Playing) playbackTimer_->stop();
  controls_.cb_FPS->setChecked(animation.FixedStep);
  auto* step = controls_.ed_FPS;
  step->setVisible(animation.FixedStep);
  ShowFieldText(step, QString::number(animation.FrameStep));
}

void MainWindow::TogglePlayback() {
  editor_.StartPlayback(playbackClock_.elapsed());
  ShowPlayback();
}

void MainWindow::PlaybackTimeout() {
  editor_.PlaybackTick(playbackClock_.elapsed());
  ShowFrame();
  ShowPlayback();
}

}  // namespace tarkel::app
