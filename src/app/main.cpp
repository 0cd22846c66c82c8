// Tarkel, the model editor: the window, a model named on the command line,
// and the screenshot mode used by `make run` without a display.

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTranslator>
#include <cstdio>
#include <string>

#include "app/main_window.h"
#include "app/screenshot.h"
#include "gamedata/data_source_list.h"
#include "render/surface_format.h"

int main(int argc, char** argv) {
  QSurfaceFormat::setDefaultFormat(tarkel::ViewSurfaceFormat());
  QApplication app(argc, argv);
  // The settings (QSettings) are filed under these names: set before any use.
  QApplication::setOrganizationName(QStringLiteral("Tarkel"));
  QApplication::setApplicationName(QStringLiteral("Tarkel"));
  QApplication::setApplicationVersion(QStringLiteral(TARKEL_VERSION));
  // "." separates decimals whatever the user's locale.
  QLocale::setDefault(QLocale::c());
  QTranslator dialogs;
  if (dialogs.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&dialogs);
  }

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Warcraft III model editor"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("model"), QStringLiteral("MDL or MDX model to open"));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Open the model, save the first drawn window as a PNG file and exit."),
      QStringLiteral("file"));
  const QCommandLineOption view(QStringLiteral("view"),
                                QStringLiteral("Start view: wire, surface or textured."),
                                QStringLiteral("mode"), QStringLiteral("wire"));
  const QCommandLineOption teamColour(
      QStringLiteral("team-colour"),
      QStringLiteral(
          "Team colour by its name in the list (\"Синий\", ...); unknown names are red."),
      QStringLiteral("name"));
  const QCommandLineOption undoDepth(
      QStringLiteral("undo-depth"),
      QStringLiteral("Keep at most this many undo steps (default: as many as 512 MiB hold; "
                     "the setting Undo/Depth)."),
      QStringLiteral("steps"));
  const QCommandLineOption data(
      QStringLiteral("data"),
      QStringLiteral("Game data: a folder or MPQ archive searched for textures (repeatable; "
                     "overrides TARKEL_DATA, which overrides the settings)."),
      QStringLiteral("path"));
  parser.addOption(data);
  parser.addOption(screenshot);
  parser.addOption(view);
  parser.addOption(teamColour);
  parser.addOption(undoDepth);
  parser.process(app);

  const QString viewMode = parser.value(view);
  if (viewMode != QStringLiteral("wire") && viewMode != QStringLiteral("surface") &&
      viewMode != QStringLiteral("textured")) {
    std::fprintf(stderr, "tarkel: --view takes wire, surface or textured\n");
    return 2;
  }
  // The undo limits come from the settings; the command line overrides.
  QSettings settings;
  tarkel::UndoLimits limits;
  limits.MaxBytes =
      settings.value(QStringLiteral("Undo/MemoryMiB"), 512).toULongLong() * 1024 * 1024;
  limits.MaxDepth = settings.value(QStringLiteral("Undo/Depth"), 0).toULongLong();
  if (parser.isSet(undoDepth)) {
    bool number = false;
    limits.MaxDepth = parser.value(undoDepth).toULongLong(&number);
    if (!number) {
      std::fprintf(stderr, "tarkel: --undo-depth takes a whole number (0 for no limit)\n");
      return 2;
    }
  }
  tarkel::app::MainWindow window;
  window.GetEditor().SetUndoLimits(limits);
  const bool screenshotMode = parser.isSet(screenshot);
  window.SetMessagesToStandardError(screenshotMode);
  window.show();
  QStringList dataSources;
  for (const std::string& path :
       tarkel::SplitDataPathList(qEnvironmentVariable("TARKEL_DATA").toStdString())) {
    dataSources << QString::fromStdString(path);
  }
  window.UseGameData(dataSources + parser.values(data));
  const QStringList arguments = parser.positionalArguments();
  // Only a name longer than three characters is taken for a model.
  const bool modelRequested = !arguments.isEmpty() && arguments.first().size() > 3;
  if (modelRequested) window.OpenFromCommandLine(arguments.first());
  if (parser.isSet(teamColour)) window.ChooseTeamColour(parser.value(teamColour));
  if (viewMode == QStringLiteral("surface")) window.N15Click();
  if (viewMode == QStringLiteral("textured")) window.N16Click();
  if (screenshotMode) {
    return tarkel::app::SaveFirstFrame(window, parser.value(screenshot), modelRequested);
  }
  return QApplication::exec();
}
