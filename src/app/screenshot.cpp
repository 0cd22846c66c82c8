#include "app/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "app/main_window.h"
#include "app/work_area.h"

namespace tarkel::app {

namespace {

constexpr int kFrameTimeoutMs = 60000;

}  // namespace

int SaveFirstFrame(MainWindow& window, const QString& file, bool modelRequested) {
  if (modelRequested && !window.GetEditor().HasModel()) return 1;
  int exitCode = 1;
  bool saved = false;
  auto save = [&] {
    if (saved) return;
    saved = true;
    const QPixmap picture = window.grab();
    exitCode = picture.save(file, "PNG") ? 0 : 1;
    if (exitCode != 0) {
      std::fprintf(stderr, "tarkel: cannot write %s\n", file.toLocal8Bit().constData());
    }
    QApplication::exit(exitCode);
  };
  // The frame drawn after the model-loaded state is the first one that
  // shows the model; grabbing redraws the window from the same state.
  QObject::connect(window.GetWorkArea(), &QOpenGLWidget::frameSwapped, &window,
                   [&] { QTimer::singleShot(0, &window, save); });
  window.GetWorkArea()->update();
  QTimer::singleShot(kFrameTimeoutMs, &window, [&] {
    if (saved) return;
    std::fprintf(stderr, "tarkel: no frame was drawn\n");
    QApplication::exit(1);
  });
  QApplication::exec();
  return exitCode;
}

}  // namespace tarkel::app
