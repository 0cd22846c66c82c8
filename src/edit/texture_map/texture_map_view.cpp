/*
 * Converts the editor's zoom and pan into the scale and shift the view draws with, then maps UV
 * points through that transform to window pixels, so picking and drawing share one formula.
 */
#include "edit/texture_map/texture_map_view.h"

namespace tarkel {

TextureMapTransform TransformOf(const TextureMapView& view, float aspect) {
  TextureMapTransform transform;
  // A wide texture keeps the full clip width and shrinks v. Example: aspect 2 and zoom 1 give
  // ScaleX 2 and ScaleY −1, so u spans clip −1…1 while v spans only −0.5…0.5.
  if (aspect > 1) {
    transform.ScaleX = 2 * view.Zoom;
    transform.ScaleY = -2 * view.Zoom / aspect;
  } else {
    transform.ScaleX = 2 * view.Zoom * aspect;
    transform.ScaleY = -2 * view.Zoom;
  }
  // The pan is added before scaling, so it is measured in texture units. With no pan, the
  // texture's centre (0.5, 0.5) lands at clip 0.
  transform.ShiftX = view.PanX - 0.5f;
  transform.ShiftY = view.PanY - 0.5f;
  return transform;
}

std::array<double, 2> UvToWindow(const TextureMapTransform& transform, Viewport viewport, Vec2 uv) {
  const double clipX = static_cast<double>(transform.ScaleX) * (uv.u + transform.ShiftX);
  const double clipY = static_cast<double>(transform.ScaleY) * (uv.v + transform.ShiftY);
  // Clip −1…1 stretches over 0…Width and 0…Height; y is flipped last because clip y grows upwards.
  const double x = (clipX + 1) / 2 * viewport.Width;
  const double yUp = (clipY + 1) / 2 * viewport.Height;
  return {x, viewport.Height - yUp};
}

}  // namespace tarkel
