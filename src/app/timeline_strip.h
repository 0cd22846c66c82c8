#pragma once

// The timeline of the animation editor ("pb_anim"): the frames of the shown
// range with their ticks, the frames that hold keys and the frame cursor,
// painted from the editor's animation state. The mouse asks the window for
// a step to a key or a new frame; it changes nothing itself.

#include <QWidget>
#include <cstdint>

namespace tarkel {
class Editor;
}

namespace tarkel::app {

class TimelineStrip : public QWidget {
  Q_OBJECT

 public:
  TimelineStrip(const Editor& editor, QWidget* parent);

  // The pixel column of the frame cursor.
  int CursorX() const;

 signals:
  // A press beside the cursor: to the key before it or after it.
  void KeyStepRequested(bool forward);
  // The cursor dragged over `frame`.
  void FrameDragged(int32_t frame);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Whether the pointer grabs the cursor there (the upper half, 2 pixels
  // either side of it).
  bool OnCursor(const QPoint& at) const;
  void ShowPointerShape(const QPoint& at);

  const Editor& editor_;
  bool dragging_ = false;
};

}  // namespace tarkel::app
