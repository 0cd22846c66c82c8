#include "app/start_options.h"

#include <QCommandLineParser>

namespace tarkel::app {

std::variant<StartOptions, QString> ParseStartOptions(const QCoreApplication& app) {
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
  parser.addOptions({data, screenshot, view, teamColour, undoDepth});
  parser.process(app);

  StartOptions options;
  const QString viewMode = parser.value(view);
  if (viewMode == QStringLiteral("surface")) {
    options.View = ViewMode::Surface;
  } else if (viewMode == QStringLiteral("textured")) {
    options.View = ViewMode::Textured;
  } else if (viewMode != QStringLiteral("wire")) {
    return QStringLiteral("tarkel: --view takes wire, surface or textured");
  }
  if (parser.isSet(undoDepth)) {
    bool number = false;
    options.UndoDepth = parser.value(undoDepth).toULongLong(&number);
    if (!number)
      return QStringLiteral("tarkel: --undo-depth takes a whole number (0 for no limit)");
  }
  if (parser.isSet(teamColour)) options.TeamColour = parser.value(teamColour);
  options.Screenshot = parser.value(screenshot);
  options.Data = parser.values(data);
  const QStringList arguments = parser.positionalArguments();
  // Only a name longer than three characters is taken for a model.
  if (!arguments.isEmpty() && arguments.first().size() > 3) options.Model = arguments.first();
  return options;
}

}  // namespace tarkel::app
