#pragma once

// What the editor's command line asks for, read with Qt's parser.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <variant>

#include "edit/view/view_options.h"

namespace tarkel::app {

struct StartOptions {
  QString Model;       // empty: none
  QString Screenshot;  // a PNG file: draw the first frame there and exit
  ViewMode View = ViewMode::Wireframe;
  std::optional<QString> TeamColour;
  std::optional<std::size_t> UndoDepth;  // overrides the setting Undo/Depth
  QStringList Data;                      // --data sources, in the order given
};

// The options of `app`'s command line; --help and --version print and exit
// here. A value the editor cannot take gives the message to print instead.
std::variant<StartOptions, QString> ParseStartOptions(const QCoreApplication& app);

}  // namespace tarkel::app
