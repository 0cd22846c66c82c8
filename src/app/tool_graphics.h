#pragma once

// The pictures of the editor: the work-area cursors of the zoom and rotate
// tools and the glyphs of the tool buttons, SVG files of the icons resource
// (src/app/icons) rendered at their sizes.

#include <QCursor>
#include <QIcon>

namespace tarkel::app {

QCursor ZoomCursor();    // "ZoomCur"
QCursor RotateCursor();  // "RotCur"

enum class Glyph {
  Open,
  Save,
  Work,
  Zoom,
  Rotate,
  Shift,
  Undo,
  Copy,
  Paste,
  Select,
  MoveVertices,
  RotateVertices,
  ScaleVertices,
  Triangle,
  Delete,
  Mirror,
  Play,
  Stop,
  SelectBones,
  SelectVertices,
  Attach,
  Detach,
};

QIcon GlyphIcon(Glyph glyph);

}  // namespace tarkel::app
