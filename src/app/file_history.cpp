/*
 * Recent files and the last folder are kept under fixed keys of the QSettings passed in, so every
 * caller shares one stored list. The list is cut to kRecentFileCount (8) entries on each read and
 * each write.
 */
#include "app/file_history.h"

#include <QSettings>

namespace tarkel::app {

namespace {

const QString kRecentKey = QStringLiteral("Files/Recent");
const QString kFolderKey = QStringLiteral("Files/LastFolder");

}  // namespace

QStringList RecentFiles(QSettings& settings) {
  // A list edited by hand may be longer than the menu holds.
  return settings.value(kRecentKey).toStringList().mid(0, kRecentFileCount);
}

// For example, the list [a, b, c] with c opened again becomes [c, a, b]. removeAll before prepend
// keeps a path from appearing twice.
void RememberRecentFile(QSettings& settings, const QString& path) {
  QStringList files = RecentFiles(settings);
  files.removeAll(path);
  files.prepend(path);
  settings.setValue(kRecentKey, files.mid(0, kRecentFileCount));
}

// No trim is needed here, because removal can only shorten a list that was already capped when it
// was read.
void ForgetRecentFile(QSettings& settings, const QString& path) {
  QStringList files = RecentFiles(settings);
  files.removeAll(path);
  settings.setValue(kRecentKey, files);
}

// Returns an empty string when no folder has been stored yet.
QString LastFolder(QSettings& settings) {
  return settings.value(kFolderKey).toString();
}

void RememberFolder(QSettings& settings, const QString& folder) {
  settings.setValue(kFolderKey, folder);
}

}  // namespace tarkel::app
