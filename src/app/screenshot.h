#pragma once

// The "--screenshot FILE" start-up: wait for the first drawn frame of the
// work area, save the whole window as PNG and end.

#include <QString>

namespace tarkel::app {

class MainWindow;

// Runs the event loop until the window is saved; returns the exit code
// (0 saved, 1 the model did not open or the image could not be written).
int SaveFirstFrame(MainWindow& window, const QString& file, bool modelRequested);

}  // namespace tarkel::app
