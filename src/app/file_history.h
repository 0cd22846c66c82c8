#pragma once

// What the settings remember about files between sessions: the models
// opened last, for the "Файл" menu, and the folder a file dialog was last
// left in, where the next one starts while no model is open.

#include <QString>
#include <QStringList>

class QSettings;

namespace tarkel::app {

inline constexpr int kRecentFileCount = 8;

// The files opened last, the newest first.
QStringList RecentFiles(QSettings& settings);
// `path` goes to the front of the list; the oldest beyond the count leave it.
void RememberRecentFile(QSettings& settings, const QString& path);
void ForgetRecentFile(QSettings& settings, const QString& path);

QString LastFolder(QSettings& settings);
void RememberFolder(QSettings& settings, const QString& folder);

}  // namespace tarkel::app
