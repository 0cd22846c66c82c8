// Tarkel, the model editor: the window, a model named on the command line,
// and the screenshot mode used by `make run` without a display.

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSurfaceFormat>
#include <QTranslator>
#include <cstdio>

#include "app/main_window.h"
#include "app/screenshot.h"
#include "app/start_options.h"
#include "app/surface_format.h"

int main(int argc, char** argv) {
  QSurfaceFormat::setDefaultFormat(tarkel::ViewSurfaceFormat());
  QApplication app(argc, argv);
  // The settings (QSettings) are filed under these names: set before any use.
  QApplication::setOrganizationName(QStringLiteral("Tarkel"));
  QApplication::setApplicationName(QStringLiteral("Tarkel"));
  QApplication::setApplicationVersion(QStringLiteral(TARKEL_VERSION));
  // The desktop matches the window to its menu entry (and icon) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tarkel.Tarkel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tarkel.svg")));
  // "." separates decimals whatever the user's locale.
  QLocale::setDefault(QLocale::c());
  QTranslator dialogs;
  if (dialogs.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&dialogs);
  }

  const auto parsed = tarkel::app::ParseStartOptions(app);
  if (const QString* error = std::get_if<QString>(&parsed)) {
    std::fprintf(stderr, "%s\n", error->toLocal8Bit().constData());
    return 2;
  }
  const auto& options = std::get<tarkel::app::StartOptions>(parsed);
  tarkel::app::MainWindow window;
  window.Start(options);
  if (!options.Screenshot.isEmpty()) {
    return tarkel::app::SaveFirstFrame(window, options.Screenshot, !options.Model.isEmpty());
  }
  return QApplication::exec();
}
