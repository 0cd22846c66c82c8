#pragma once

// What the GL benchmarks share: a current context on an offscreen surface
// with the work area's format, and a main() that gives itself a display.

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <cstdlib>
#include <vector>

#include "app/surface_format.h"

namespace tarkel::bench {

// A current GL context on an offscreen surface, as the work area has.
struct GlContext {
  GlContext(int width, int height) {
    surface.setFormat(ViewSurfaceFormat());
    surface.create();
    context.setFormat(ViewSurfaceFormat());
    ok = context.create() && context.makeCurrent(&surface);
    if (ok) glViewport(0, 0, width, height);
  }
  QOffscreenSurface surface;
  QOpenGLContext context;
  bool ok = false;
};

// Runs the benchmarks with a GUI application; without a display the program
// first runs itself again under xvfb-run.
inline int RunWithDisplay(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("TARKEL_BENCH_XVFB") == nullptr) {
    setenv("TARKEL_BENCH_XVFB", "1", 1);
    std::vector<char*> arguments = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                    const_cast<char*>("-s"),
                                    const_cast<char*>("-screen 0 1280x1024x24")};
    for (int i = 0; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execvp("xvfb-run", arguments.data());
    return 1;
  }
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tarkel::bench
