#pragma once

// The number fields of the animation panels drop the letters of the
// window's shortcuts while their commands are enabled (O always), in both
// keyboard layouts and both cases, so that a letter meant as a command never
// lands in a number. Whether the text is a number is checked when the field
// is left.

#include <QObject>

namespace tarkel {
class Editor;
}

namespace tarkel::app {

// Installed on the fields it serves; drops those characters.
class AnimationKeyFilter : public QObject {
 public:
  AnimationKeyFilter(const Editor& editor, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const Editor& editor_;
};

}  // namespace tarkel::app
