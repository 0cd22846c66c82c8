#pragma once

// "Игровые данные...": the list of game data folders and archives kept in the
// settings, in load order (a source lower in the list overrides the ones
// above it, as War3Patch.mpq overrides war3.mpq).

#include <QDialog>
#include <QStringList>

class QListWidget;
class QSettings;

namespace tarkel::app {

// The sources the settings keep, in load order.
QStringList StoredDataSources(QSettings& settings);

class GameDataDialog : public QDialog {
  Q_OBJECT

 public:
  // The list is read from `settings` and written back on OK.
  GameDataDialog(QSettings& settings, QWidget* parent);

  void accept() override;

 private:
  void AddFolder();
  void AddArchive();
  void RemoveCurrent();
  void MoveCurrent(int step);
  void AddSource(const QString& path);
  void ShowButtonStates();

  QSettings& settings_;
  QListWidget* list_ = nullptr;
};

}  // namespace tarkel::app
