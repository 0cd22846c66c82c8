/*
 * A modal dialog edits the ordered list of game data folders and archives stored under
 * "GameData/Sources". The constructor fills the list from the settings and wires the buttons. Add
 * uses a non-native file dialog, while remove and up/down act on the current row. Each change of
 * current row re-runs ShowButtonStates, which enables only the actions valid for that row. Nothing
 * is written until accept stores the whole list in row order; cancelling leaves the settings as
 * they were.
 */
#include "app/game_data_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "app/russian_texts.h"
#include "gamedata/mpq_archive.h"

namespace tarkel::app {

namespace {

const QString kSourcesKey = QStringLiteral("GameData/Sources");

// With autoDefault off, pressing Enter does not trigger whichever side button has focus, such as
// Remove.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// The editor's own file dialog (never the platform's), as everywhere else.
QString ChooseFile(QWidget* parent, const char* name, const QString& title,
                   QFileDialog::FileMode mode, const QStringList& filters) {
  // The dialog lives on the stack and exec blocks until it closes.
  QFileDialog dialog(parent, title);
  dialog.setObjectName(QString::fromLatin1(name));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(mode);
  if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setNameFilters(filters);
  // Cancel or an empty selection yields an empty string, which callers take as nothing chosen.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QStringList StoredDataSources(QSettings& settings) {
  return settings.value(kSourcesKey).toStringList();
}

GameDataDialog::GameDataDialog(QSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("frm_data"));
  setWindowTitle(Text(Phrase::GameDataTitle));
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(
      QStringLiteral("Текстуры, которых нет рядом с моделью, ищутся в этих папках и архивах.\n"
                     "Источник ниже в списке перекрывает источники выше,\n"
                     "как War3Patch.mpq перекрывает war3.mpq. Папка игры добавляет её архивы."),
      this);
  hint->setObjectName(QStringLiteral("l_data"));
  layout->addWidget(hint);

  auto* row = new QHBoxLayout;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lb_data"));
  list_->addItems(StoredDataSources(settings_));
  list_->setMinimumWidth(420);
  row->addWidget(list_);
  auto* buttons = new QVBoxLayout;
  QPushButton* addFolder = Button(this, "b_dataFolder", QStringLiteral("Добавить папку..."));
  QPushButton* addArchive = Button(this, "b_dataArchive", QStringLiteral("Добавить архив..."));
  QPushButton* remove = Button(this, "b_dataRemove", QStringLiteral("Удалить"));
  QPushButton* up = Button(this, "b_dataUp", QStringLiteral("Вверх"));
  QPushButton* down = Button(this, "b_dataDown", QStringLiteral("Вниз"));
  for (QPushButton* button : {addFolder, addArchive, remove, up, down}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  row->addLayout(buttons);
  layout->addLayout(row);

  // Only Cancel gets a Russian caption here; OK keeps the text Qt gives it.
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("b_dataOk"));
  box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("b_dataCancel"));
  box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  layout->addWidget(box);

  connect(addFolder, &QPushButton::clicked, this, &GameDataDialog::AddFolder);
  connect(addArchive, &QPushButton::clicked, this, &GameDataDialog::AddArchive);
  connect(remove, &QPushButton::clicked, this, &GameDataDialog::RemoveCurrent);
  // A step of -1 moves the row up and a step of 1 moves it down; MoveCurrent rejects moves past
  // either end.
  connect(up, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
  connect(down, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
  connect(list_, &QListWidget::currentRowChanged, this, &GameDataDialog::ShowButtonStates);
  connect(box, &QDialogButtonBox::accepted, this, &GameDataDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &GameDataDialog::reject);
  // Sets the buttons for the row that is current at start. With none (-1), remove, up and down all
  // begin disabled.
  ShowButtonStates();
}

void GameDataDialog::AddFolder() {
  const QString folder = ChooseFile(this, "od_dataFolder", Text(Phrase::GameFolderDialogTitle),
                                    QFileDialog::Directory, {});
  if (!folder.isEmpty()) AddSource(folder);
}

void GameDataDialog::AddArchive() {
  const QString archive = ChooseFile(
      this, "od_dataArchive", Text(Phrase::ArchiveDialogTitle), QFileDialog::ExistingFile,
      {QStringLiteral("MPQ-архивы и карты (*.mpq *.w3x *.w3m)"), QStringLiteral("Все файлы (*)")});
  if (archive.isEmpty()) return;
  // An archive that does not open now would only be left out later.
  const auto opened = MpqArchive::Open(QFile::encodeName(archive).toStdString());
  if (!opened) {
    // The archive is test-opened before it is listed. On failure the error is shown and the list
    // is left unchanged.
    const Message message = ArchiveNotOpened(opened.error());
    QMessageBox box(message.Icon, message.Caption, ForScreen(message.Text), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
    return;
  }
  AddSource(archive);
}

// A new source goes to the bottom, where it overrides all others. Making it current updates the
// buttons through currentRowChanged.
void GameDataDialog::AddSource(const QString& path) {
  list_->addItem(path);
  list_->setCurrentRow(list_->count() - 1);
}

void GameDataDialog::RemoveCurrent() {
  // takeItem detaches the item, so it must be deleted here. Remove is only enabled while a row is
  // current.
  delete list_->takeItem(list_->currentRow());
  // Called explicitly because the count changes even when the current row number stays the same,
  // and Down depends on the count.
  ShowButtonStates();
}

// For example, with three rows, row 0 with step -1 gives target -1 and row 2 with step 1 gives
// target 3. Both are refused.
void GameDataDialog::MoveCurrent(int step) {
  const int row = list_->currentRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= list_->count()) return;
  // Take then insert. For [a, b, c], row 1 with step 1 takes b to leave [a, c], then inserts it at
  // 2 to give [a, c, b].
  list_->insertItem(target, list_->takeItem(row));
  list_->setCurrentRow(target);
}

void GameDataDialog::ShowButtonStates() {
  const int row = list_->currentRow();
  // Buttons are looked up by objectName each time instead of being kept as members.
  findChild<QPushButton*>(QStringLiteral("b_dataRemove"))->setEnabled(row >= 0);
  findChild<QPushButton*>(QStringLiteral("b_dataUp"))->setEnabled(row > 0);
  // Down needs a row below the current one.
  findChild<QPushButton*>(QStringLiteral("b_dataDown"))
      ->setEnabled(row >= 0 && row + 1 < list_->count());
}

void GameDataDialog::accept() {
  QStringList sources;
  // Row order is stored as load order, so the bottom row is the one that overrides the rest.
  for (int i = 0; i < list_->count(); ++i) sources << list_->item(i)->text();
  settings_.setValue(kSourcesKey, sources);
  // sync writes the list out now instead of waiting for QSettings to do it later.
  settings_.sync();
  QDialog::accept();
}

}  // namespace tarkel::app
