// The start of a session: the undo limits of the settings, the game data,
// and what the command line asks for.

#include <QSettings>
#include <string>

#include "app/main_window.h"
#include "gamedata/data_source_list.h"

namespace tarkel::app {

void MainWindow::Start(const StartOptions& options) {
  QSettings settings;
  UndoLimits limits;
  limits.MaxBytes =
      settings.value(QStringLiteral("Undo/MemoryMiB"), 512).toULongLong() * 1024 * 1024;
  limits.MaxDepth =
      options.UndoDepth.value_or(settings.value(QStringLiteral("Undo/Depth"), 0).toULongLong());
  editor_.SetUndoLimits(limits);
  SetMessagesToStandardError(!options.Screenshot.isEmpty());
  show();
  QStringList sources;
  for (const std::string& path :
       SplitDataPathList(qEnvironmentVariable("TARKEL_DATA").toStdString())) {
    sources << QString::fromStdString(path);
  }
  UseGameData(sources + options.Data);
  if (!options.Model.isEmpty()) OpenFromCommandLine(options.Model);
  if (options.TeamColour) ChooseTeamColour(*options.TeamColour);
  if (options.View == ViewMode::Surface) ShowSurfaceView();
  if (options.View == ViewMode::Textured) SwitchToTexturedView();
}

}  // namespace tarkel::app
