#include "render/offscreen_context.h"

#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstring>

namespace tarkel {

OffscreenContext::~OffscreenContext() {
  if (display_ == EGL_NO_DISPLAY) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  // The display stays initialised: EGL displays live as long as the process,
  // and terminating one unloads the driver while it still holds memory.
}

std::string OffscreenContext::Open(int width, int height) {
  const auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (platformDisplay == nullptr) return "EGL has no platform displays";
  display_ = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
    display_ = EGL_NO_DISPLAY;
    return "no surfaceless EGL display (Mesa's EGL is needed)";
  }
  const EGLint wanted[] = {EGL_SURFACE_TYPE,
                           EGL_PBUFFER_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_ALPHA_SIZE,
                           8,
                           EGL_DEPTH_SIZE,
                           24,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_NONE};
  EGLConfig config = nullptr;
  EGLint found = 0;
  if (!eglChooseConfig(display_, wanted, &config, 1, &found) || found == 0) {
    return "no EGL configuration draws desktop GL offscreen";
  }
  if (!eglBindAPI(EGL_OPENGL_API)) return "EGL does not offer desktop GL";
  context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, nullptr);
  if (context_ == EGL_NO_CONTEXT) return "EGL made no GL context";
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  surface_ = eglCreatePbufferSurface(display_, config, size);
  if (surface_ == EGL_NO_SURFACE) return "EGL made no offscreen buffer of that size";
  if (!eglMakeCurrent(display_, surface_, surface_, context_))
    return "the GL context did not start";
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  return {};
}

std::vector<uint8_t> OffscreenContext::ReadPixels() const {
  const auto row = static_cast<std::size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom, pictures from the top.
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&topDown[static_cast<std::size_t>(height_ - 1 - y) * row],
                &bottomUp[static_cast<std::size_t>(y) * row], row);
  }
  return topDown;
}

}  // namespace tarkel
