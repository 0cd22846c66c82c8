#pragma once

// A GL context of its own drawing into an offscreen buffer, with no display
// and no window system: Mesa's surfaceless EGL platform, which falls back on
// its software rasteriser where the machine has no GPU. The command-line
// renderer draws through it with the same code the work area uses.

#include <EGL/egl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarkel {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;
  ~OffscreenContext();

  // Makes a compatibility-profile context with a `width` × `height` RGBA
  // buffer and a depth buffer current; the reason when it cannot.
  std::string Open(int width, int height);

  // The buffer's pixels as RGBA rows from the top, after the drawing done.
  std::vector<uint8_t> ReadPixels() const;

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tarkel
