#pragma once

// The timeline of the animation editor ("pb_anim"): the frames of the shown
// range with their ticks, the frames that hold keys and the frame cursor,
// painted from the editor's animation state. While a node is chosen in the
// model's tree its keys alone are stamped, those selected in the key editor
// drawn apart, and a stamp dragged asks to move the node's keys on its
// frame. The mouse asks the window for a step to a key, a new frame or a
// stamp moved; it changes nothing itself.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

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
  // The frames that hold a key: the chosen node's, else every track's.
  std::vector<int32_t> Stamps() const;
  // The key editor's selected keys, ascending.
  void SetSelectedFrames(std::vector<int32_t> frames);

 signals:
  // A press beside the cursor: to the key before it or after it.
  void KeyStepRequested(bool forward);
  // The cursor dragged over `frame`.
  void FrameDragged(int32_t frame);
  // The chosen node's stamp on `from` dragged to `to` and let go.
  void StampDragged(int32_t from, int32_t to);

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
  // The chosen node's stamp the pointer grabs there; none without a node.
  std::optional<int32_t> StampAt(const QPoint& at) const;

  const Editor& editor_;
  bool dragging_ = false;
  std::vector<int32_t> selectedFrames_;
  // A stamp pressed: its frame, and where it is dragged once the pointer
  // moved off it.
  std::optional<int32_t> pressedStamp_;
  std::optional<int32_t> stampTarget_;
};

}  // namespace tarkel::app
