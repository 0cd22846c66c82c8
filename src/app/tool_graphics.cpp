#include "app/tool_graphics.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tarkel::app {

namespace {

constexpr int kGlyphSize = 20;
constexpr int kCursorSize = 32;

QPixmap Canvas(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A magnifier: lens with a plus, handle to the lower right.
void PaintMagnifier(QPainter& p, double s) {
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QRectF(0.1 * s, 0.1 * s, 0.55 * s, 0.55 * s));
  p.drawLine(QPointF(0.25 * s, 0.375 * s), QPointF(0.5 * s, 0.375 * s));
  p.drawLine(QPointF(0.375 * s, 0.25 * s), QPointF(0.375 * s, 0.5 * s));
  QPen handle = p.pen();
  handle.setWidthF(handle.widthF() * 2.2);
  p.setPen(handle);
  p.drawLine(QPointF(0.6 * s, 0.6 * s), QPointF(0.9 * s, 0.9 * s));
}

// Three quarters of a circle ending in an arrow head.
void PaintTurn(QPainter& p, double s) {
  const QRectF ring(0.15 * s, 0.15 * s, 0.7 * s, 0.7 * s);
  p.setBrush(Qt::NoBrush);
  p.drawArc(ring, 90 * 16, 270 * 16);
  QPainterPath head;
  head.moveTo(0.5 * s, 0.02 * s);
  head.lineTo(0.68 * s, 0.15 * s);
  head.lineTo(0.5 * s, 0.28 * s);
  head.closeSubpath();
  p.setBrush(p.pen().color());
  p.drawPath(head);
}

void PaintArrowHead(QPainter& p, QPointF tip, QPointF back, double width) {
  const QPointF along = tip - back;
  const QPointF across(-along.y() * width, along.x() * width);
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(back + across);
  head.lineTo(back - across);
  head.closeSubpath();
  p.drawPath(head);
}

void PaintFourArrows(QPainter& p, double s) {
  const QPointF c(0.5 * s, 0.5 * s);
  p.drawLine(QPointF(0.1 * s, 0.5 * s), QPointF(0.9 * s, 0.5 * s));
  p.drawLine(QPointF(0.5 * s, 0.1 * s), QPointF(0.5 * s, 0.9 * s));
  p.setBrush(p.pen().color());
  for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
    PaintArrowHead(p, c + d * 0.45 * s, c + d * 0.28 * s, 0.6);
  }
}

QCursor DrawnCursor(void (*paint)(QPainter&, double)) {
  QPixmap pixmap = Canvas(kCursorSize);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A white halo under a black line, visible on any background.
  p.setPen(QPen(Qt::white, 4));
  paint(p, kCursorSize);
  p.setPen(QPen(Qt::black, 1.6));
  paint(p, kCursorSize);
  p.end();
  return QCursor(pixmap, kCursorSize * 3 / 8, kCursorSize * 3 / 8);
}

void PaintGlyph(QPainter& p, Glyph glyph, double s) {
  switch (glyph) {
    case Glyph::Open:
      p.setBrush(QColor(240, 200, 80));
      p.drawRect(QRectF(0.1 * s, 0.3 * s, 0.8 * s, 0.55 * s));
      p.drawRect(QRectF(0.1 * s, 0.2 * s, 0.35 * s, 0.1 * s));
      break;
    case Glyph::Save:
      p.setBrush(QColor(60, 90, 180));
      p.drawRect(QRectF(0.12 * s, 0.12 * s, 0.76 * s, 0.76 * s));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(0.28 * s, 0.12 * s, 0.44 * s, 0.3 * s));
      break;
    case Glyph::Work:
    case Glyph::Select:
    case Glyph::SelectVertices: {
      QPainterPath arrow;
      arrow.moveTo(0.25 * s, 0.1 * s);
      arrow.lineTo(0.25 * s, 0.85 * s);
      arrow.lineTo(0.42 * s, 0.65 * s);
      arrow.lineTo(0.58 * s, 0.92 * s);
      arrow.lineTo(0.68 * s, 0.86 * s);
      arrow.lineTo(0.53 * s, 0.6 * s);
      arrow.lineTo(0.78 * s, 0.6 * s);
      arrow.closeSubpath();
      p.setBrush(glyph == Glyph::SelectVertices ? QColor(80, 80, 255) : QColor(Qt::white));
      p.drawPath(arrow);
      break;
    }
    case Glyph::Zoom:
      PaintMagnifier(p, s);
      break;
    case Glyph::Rotate:
    case Glyph::RotateVertices:
      PaintTurn(p, s);
      break;
    case Glyph::Shift:
    case Glyph::MoveVertices:
      PaintFourArrows(p, s);
      break;
    case Glyph::Undo:
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(0.2 * s, 0.25 * s, 0.65 * s, 0.55 * s), 0, 180 * 16);
      p.setBrush(p.pen().color());
      PaintArrowHead(p, QPointF(0.2 * s, 0.7 * s), QPointF(0.2 * s, 0.5 * s), 0.8);
      break;
    case Glyph::Copy:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(0.1 * s, 0.1 * s, 0.5 * s, 0.6 * s));
      p.drawRect(QRectF(0.4 * s, 0.3 * s, 0.5 * s, 0.6 * s));
      break;
    case Glyph::Paste:
      p.setBrush(QColor(200, 150, 90));
      p.drawRect(QRectF(0.15 * s, 0.15 * s, 0.6 * s, 0.75 * s));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(0.4 * s, 0.35 * s, 0.5 * s, 0.55 * s));
      break;
    case Glyph::ScaleVertices:
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(0.1 * s, 0.4 * s, 0.5 * s, 0.5 * s));
      p.drawLine(QPointF(0.4 * s, 0.6 * s), QPointF(0.88 * s, 0.12 * s));
      p.setBrush(p.pen().color());
      PaintArrowHead(p, QPointF(0.9 * s, 0.1 * s), QPointF(0.7 * s, 0.3 * s), 0.5);
      break;
    case Glyph::Triangle: {
      QPainterPath triangle;
      triangle.moveTo(0.5 * s, 0.12 * s);
      triangle.lineTo(0.9 * s, 0.85 * s);
      triangle.lineTo(0.1 * s, 0.85 * s);
      triangle.closeSubpath();
      p.setBrush(QColor(230, 230, 230));
      p.drawPath(triangle);
      break;
    }
    case Glyph::Delete:
    case Glyph::Detach: {
      QPen cross = p.pen();
      cross.setColor(glyph == Glyph::Delete ? QColor(200, 0, 0) : QColor(0, 0, 0));
      cross.setWidthF(cross.widthF() * 2);
      p.setPen(cross);
      p.drawLine(QPointF(0.2 * s, 0.2 * s), QPointF(0.8 * s, 0.8 * s));
      p.drawLine(QPointF(0.8 * s, 0.2 * s), QPointF(0.2 * s, 0.8 * s));
      break;
    }
    case Glyph::Mirror:
      p.drawLine(QPointF(0.5 * s, 0.05 * s), QPointF(0.5 * s, 0.95 * s));
      p.setBrush(p.pen().color());
      PaintArrowHead(p, QPointF(0.1 * s, 0.5 * s), QPointF(0.4 * s, 0.5 * s), 0.6);
      p.setBrush(Qt::NoBrush);
      PaintArrowHead(p, QPointF(0.9 * s, 0.5 * s), QPointF(0.6 * s, 0.5 * s), 0.6);
      break;
    case Glyph::Play: {
      QPainterPath play;
      play.moveTo(0.25 * s, 0.15 * s);
      play.lineTo(0.85 * s, 0.5 * s);
      play.lineTo(0.25 * s, 0.85 * s);
      play.closeSubpath();
      p.setBrush(QColor(0, 150, 0));
      p.drawPath(play);
      break;
    }
    case Glyph::Stop:
      p.setBrush(QColor(180, 0, 0));
      p.drawRect(QRectF(0.22 * s, 0.22 * s, 0.56 * s, 0.56 * s));
      break;
    case Glyph::SelectBones:
      p.setBrush(QColor(0, 200, 0));
      p.drawEllipse(QRectF(0.1 * s, 0.1 * s, 0.3 * s, 0.3 * s));
      p.drawEllipse(QRectF(0.6 * s, 0.6 * s, 0.3 * s, 0.3 * s));
      p.drawLine(QPointF(0.35 * s, 0.35 * s), QPointF(0.65 * s, 0.65 * s));
      break;
    case Glyph::Attach:
      p.setBrush(QColor(0, 200, 0));
      p.drawEllipse(QRectF(0.1 * s, 0.35 * s, 0.3 * s, 0.3 * s));
      p.setBrush(QColor(80, 80, 255));
      p.drawEllipse(QRectF(0.6 * s, 0.35 * s, 0.3 * s, 0.3 * s));
      p.drawLine(QPointF(0.4 * s, 0.5 * s), QPointF(0.6 * s, 0.5 * s));
      break;
  }
}

}  // namespace

QCursor ZoomCursor() {
  return DrawnCursor(PaintMagnifier);
}

QCursor RotateCursor() {
  return DrawnCursor(PaintTurn);
}

QIcon GlyphIcon(Glyph glyph) {
  QPixmap pixmap = Canvas(kGlyphSize);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  PaintGlyph(p, glyph, kGlyphSize);
  p.end();
  return QIcon(pixmap);
}

}  // namespace tarkel::app
