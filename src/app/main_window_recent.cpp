// The other ways of opening a model besides the open dialog: the files
// opened last, listed in the "Файл" menu, and a file dropped on the window.

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "app/file_history.h"
#include "app/main_window.h"

namespace tarkel::app {

namespace {

// The first local file of a drag; empty when it carries none.
QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

QString RecentFileItemName(int index) {
  return QStringLiteral("RecentFile%1").arg(index + 1);
}

void MainWindow::ShowRecentFiles() {
  QSettings settings;
  const QStringList files = RecentFiles(settings);
  for (int i = 0; i < static_cast<int>(recentFileItems_.size()); ++i) {
    QAction* item = recentFileItems_[static_cast<std::size_t>(i)];
    item->setVisible(i < files.size());
    if (i >= files.size()) continue;
    QString shown = QDir::toNativeSeparators(files[i]);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    item->setData(files[i]);
  }
}

void MainWindow::OpenRecentFile(int index) {
  if (!editor_.CommandStates().Open) return;
  const QString path = recentFileItems_[static_cast<std::size_t>(index)]->data().toString();
  if (!FileCanBeOpened(QFile::encodeName(path).toStdString())) {
    QSettings settings;
    ForgetRecentFile(settings, path);
    ShowRecentFiles();
    Report(RecentFileMissing(QDir::toNativeSeparators(path)));
    return;
  }
  OpenModel(path);
}

void MainWindow::RememberOpened(const QString& path) {
  QSettings settings;
  RememberRecentFile(settings, path);
  ShowRecentFiles();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (editor_.CommandStates().Open && !DroppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty() || !editor_.CommandStates().Open) return;
  event->acceptProposedAction();
  // The questions and messages of opening wait until the drag is over, so
  // that the program the file came from is not held up by them.
  QTimer::singleShot(0, this, [this, path] {
    if (editor_.CommandStates().Open) OpenModel(path);
  });
}

}  // namespace tarkel::app
