#include "app/screenshot.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "app/main_window.h"
#include "app/work_area.h"
#include "model/file_io.h"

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
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    window.grab().save(&buffer, "PNG");
    // The picture appears whole or not at all, like every file written here.
    const std::optional<FormatError> error =
        WriteFileAtomically(QFile::encodeName(file).toStdString(), png.toStdString());
    exitCode = error ? 1 : 0;
    if (error) std::fprintf(stderr, "tarkel: %s\n", Describe(*error).c_str());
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
