#include "app/tool_graphics.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The icons are a resource of a static library: naming its initializer keeps
// the linker from dropping it.
static void LoadIconResource() {
  Q_INIT_RESOURCE(icons);
}

namespace tarkel::app {

namespace {

constexpr int kGlyphSize = 20;
constexpr int kCursorSize = 32;

// A picture of the resource's icons folder at `size` pixels square.
QPixmap Rendered(const char* name, int size) {
  static const bool loaded = (LoadIconResource(), true);
  (void)loaded;
  QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

const char* IconName(Glyph glyph) {
  switch (glyph) {
    case Glyph::Open:
      return "open";
    case Glyph::Save:
      return "save";
    case Glyph::Work:
    case Glyph::Select:
      return "pointer";
    case Glyph::SelectVertices:
      return "pointer-vertices";
    case Glyph::Zoom:
      return "magnifier";
    case Glyph::Rotate:
    case Glyph::RotateVertices:
      return "turn";
    case Glyph::Shift:
    case Glyph::MoveVertices:
      return "four-arrows";
    case Glyph::Undo:
      return "undo";
    case Glyph::Copy:
      return "copy";
    case Glyph::Paste:
      return "paste";
    case Glyph::ScaleVertices:
      return "scale";
    case Glyph::Triangle:
      return "triangle";
    case Glyph::Delete:
      return "delete";
    case Glyph::Detach:
      return "detach";
    case Glyph::Mirror:
      return "mirror";
    case Glyph::Play:
      return "play";
    case Glyph::Stop:
      return "stop";
    case Glyph::SelectBones:
      return "select-bones";
    case Glyph::Attach:
      return "attach";
  }
  return "pointer";
}

}  // namespace

// The hot spot sits in the magnifier's lens and at the turn's centre, where
// the old drawn cursors had it.
QCursor ZoomCursor() {
  return QCursor(Rendered("cursor-zoom", kCursorSize), kCursorSize * 3 / 8, kCursorSize * 3 / 8);
}

QCursor RotateCursor() {
  return QCursor(Rendered("cursor-turn", kCursorSize), kCursorSize * 3 / 8, kCursorSize * 3 / 8);
}

QIcon GlyphIcon(Glyph glyph) {
  return QIcon(Rendered(IconName(glyph), kGlyphSize));
}

}  // namespace tarkel::app
