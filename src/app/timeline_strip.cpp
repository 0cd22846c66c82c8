#include "app/timeline_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "edit/animation/timeline.h"
#include "edit/editor.h"

namespace tarkel::app {

namespace {

const QColor kOutline(136, 136, 238);
const QColor kStamp(0, 0, 255);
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

  painter.setPen(kStamp);
  for (const int32_t frame : animation.Stamps) {
    if (frame < animation.Range.Start || frame > animation.Range.End) continue;
    // A key at the range's end stands on the last column, not past it.
    const int x = std::min(FrameToX(frame, animation.Range, w), w - 1);
    painter.drawLine(x, 1, x, middle - 2);
  }
  // Two columns wide, centred so that the cursor shows at either end.
  painter.fillRect(CursorX() - 1, 1, 2, middle - 2, kCursor);
}

bool TimelineStrip::OnCursor(const QPoint& at) const {
  return at.y() <= height() / 2 && std::abs(at.x() - CursorX()) <= kGrabDistance;
}

void TimelineStrip::ShowPointerShape(const QPoint& at) {
  setCursor(dragging_ || OnCursor(at) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void TimelineStrip::mousePressEvent(QMouseEvent* event) {
  // The right button opens the frames menu through the context-menu policy.
  if (event->button() == Qt::RightButton) return;
  const QPoint at = event->position().toPoint();
  if (OnCursor(at)) {
    dragging_ = true;
  } else {
    emit KeyStepRequested(at.x() >= CursorX());
  }
  ShowPointerShape(at);
}

void TimelineStrip::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragging_) {
    const AnimationState& animation = editor_.Animation();
    emit FrameDragged(XToFrame(at.x(), animation.Range, width()));
  }
  ShowPointerShape(at);
}

void TimelineStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return;
  dragging_ = false;
  ShowPointerShape(event->position().toPoint());
}

}  // namespace tarkel::app
