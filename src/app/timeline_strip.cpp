#include "app/timeline_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "edit/animation/property_tracks.h"
#include "edit/animation/timeline.h"
#include "edit/editor.h"

namespace tarkel::app {

namespace {

const QColor kOutline(136, 136, 238);
const QColor kStamp(0, 0, 255);
const QColor kSelectedStamp(255, 140, 0);
const QColor kCursor(255, 0, 0);
constexpr int kGrabDistance = 2;

}  // namespace

TimelineStrip::TimelineStrip(const Editor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("pb_anim"));
  setMouseTracking(true);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

int TimelineStrip::CursorX() const {
  const AnimationState& animation = editor_.Animation();
  return FrameToX(animation.CurrentFrame, animation.Range, width());
}

std::vector<int32_t> TimelineStrip::Stamps() const {
  const std::optional<NodeHandle> node = editor_.HighlightedNode();
  if (!node) return editor_.Animation().Stamps;
  return EntryKeyFrames(editor_.GetModel(), NodeEntry(*node));
}

void TimelineStrip::SetSelectedFrames(std::vector<int32_t> frames) {
  selectedFrames_ = std::move(frames);
  update();
}

std::optional<int32_t> TimelineStrip::StampAt(const QPoint& at) const {
  if (!editor_.HighlightedNode() || at.y() > height() / 2) return std::nullopt;
  const AnimationState& animation = editor_.Animation();
  for (const int32_t frame : Stamps()) {
    if (frame < animation.Range.Start || frame > animation.Range.End) continue;
    const int x = std::min(FrameToX(frame, animation.Range, width()), width() - 1);
    if (std::abs(at.x() - x) <= kGrabDistance) return frame;
  }
  return std::nullopt;
}

void TimelineStrip::paintEvent(QPaintEvent*) {
  const AnimationState& animation = editor_.Animation();
  const int w = width();
  const int h = height();
  const int middle = h / 2;
  const int tickEnd = 3 * h / 4;
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(kOutline);
  painter.setBrush(Qt::white);
  painter.drawRect(0, 0, w - 1, middle - 1);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(Qt::white);
  for (const int32_t frame : TickFrames(animation.Range)) {
    const int x = FrameToX(frame, animation.Range, w);
    painter.drawLine(x, middle, x, tickEnd - 1);
    painter.drawText(QRect(x, tickEnd - 2, w, h), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(frame));
  }
  painter.drawLine(w - 1, middle, w - 1, tickEnd - 1);

  for (const int32_t stamp : Stamps()) {
    // A dragged stamp is drawn where it would go.
    const int32_t frame = stamp == pressedStamp_ && stampTarget_ ? *stampTarget_ : stamp;
    if (frame < animation.Range.Start || frame > animation.Range.End) continue;
    // A key at the range's end stands on the last column, not past it.
    const int x = std::min(FrameToX(frame, animation.Range, w), w - 1);
    const bool selected = stamp == pressedStamp_ ||
                          std::binary_search(selectedFrames_.begin(), selectedFrames_.end(), stamp);
    if (selected) {
      // Three columns wide, in another colour.
      painter.fillRect(x - 1, 1, 3, middle - 2, kSelectedStamp);
    } else {
      painter.setPen(kStamp);
      painter.drawLine(x, 1, x, middle - 2);
    }
  }
  // Two columns wide, centred so that the cursor shows at either end.
  painter.fillRect(CursorX() - 1, 1, 2, middle - 2, kCursor);
}

bool TimelineStrip::OnCursor(const QPoint& at) const {
  return at.y() <= height() / 2 && std::abs(at.x() - CursorX()) <= kGrabDistance;
}

void TimelineStrip::ShowPointerShape(const QPoint& at) {
  setCursor(dragging_ || pressedStamp_ || OnCursor(at) || StampAt(at) ? Qt::SizeHorCursor
                                                                      : Qt::ArrowCursor);
}

void TimelineStrip::mousePressEvent(QMouseEvent* event) {
  // The right button opens the frames menu through the context-menu policy.
  if (event->button() == Qt::RightButton) return;
  const QPoint at = event->position().toPoint();
  if (OnCursor(at)) {
    dragging_ = true;
  } else if ((pressedStamp_ = StampAt(at))) {
    // A stamp let go without moving steps to a key as any press does.
    stampTarget_.reset();
  } else {
    emit KeyStepRequested(at.x() >= CursorX());
  }
  ShowPointerShape(at);
}

void TimelineStrip::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const AnimationState& animation = editor_.Animation();
  if (dragging_) {
    emit FrameDragged(XToFrame(at.x(), animation.Range, width()));
  } else if (pressedStamp_) {
    stampTarget_ = XToFrame(at.x(), animation.Range, width());
    update();
  }
  ShowPointerShape(at);
}

void TimelineStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return;
  dragging_ = false;
  const QPoint at = event->position().toPoint();
  if (const std::optional<int32_t> from = std::exchange(pressedStamp_, std::nullopt)) {
    const std::optional<int32_t> to = std::exchange(stampTarget_, std::nullopt);
    update();
    if (!to) {
      emit KeyStepRequested(at.x() >= CursorX());
    } else if (*to != *from) {
      emit StampDragged(*from, *to);
    }
  }
  ShowPointerShape(at);
}

}  // namespace tarkel::app
