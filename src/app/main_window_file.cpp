// Open, save, save as, exit, texture conversion and the about box.

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <cstdio>

#include "app/file_history.h"
#include "app/main_window.h"
#include "app/work_area.h"
#include "formats/model_files.h"
#include "gamedata/archive_member.h"
#include "textures/blp2_to_blp1.h"

namespace tarkel::app {

namespace {

std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// One of the editor's own file dialogs (never the platform's, so that every
// session, headless or not, shows the same one), opened in `folder`.
QFileDialog* FileDialog(QWidget* parent, const char* name, const QString& title,
                        const QStringList& filters, QFileDialog::AcceptMode mode,
                        const QString& folder) {
  auto* dialog = new QFileDialog(parent, title, folder);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setNameFilters(filters);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  return dialog;
}

// The chosen file, or an empty string when the user cancelled. Its folder
// is where the next dialog starts while no model is open.
QString RunFileDialog(QFileDialog* dialog) {
  const bool accepted = dialog->exec() == QDialog::Accepted;
  const QStringList files = dialog->selectedFiles();
  delete dialog;
  if (!accepted || files.isEmpty()) return {};
  QSettings settings;
  RememberFolder(settings, QFileInfo(files.first()).absolutePath());
  return files.first();
}

bool IsArchiveName(const QString& path) {
  return path.endsWith(QStringLiteral(".mpq"), Qt::CaseInsensitive) ||
         path.endsWith(QStringLiteral(".w3x"), Qt::CaseInsensitive) ||
         path.endsWith(QStringLiteral(".w3m"), Qt::CaseInsensitive);
}

// A name typed without a suffix takes the one of the chosen filter.
void SuffixFollowsFilter(QFileDialog* dialog) {
  QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
    static const QRegularExpression kSuffix(QStringLiteral(R"(\*\.(\w+))"));
    dialog->setDefaultSuffix(kSuffix.match(filter).captured(1));
  });
}

}  // namespace

int MainWindow::Report(const Message& message, QMessageBox::StandardButtons buttons) {
  if (messagesToStandardError_) {
    std::fprintf(stderr, "%s: %s\n", message.Caption.toUtf8().constData(),
                 ForScreen(message.Text).toUtf8().constData());
    return QMessageBox::No;
  }
  QMessageBox box(message.Icon, message.Caption, ForScreen(message.Text), buttons, this);
  box.setObjectName(QStringLiteral("message"));
  const int answer = box.exec();
  // Closed by mouse or key, the box would leave the keys with no control
  // of the window, and the next shortcut would go nowhere.
  workArea_->setFocus();
  return answer;
}

QString MainWindow::DialogFolder() const {
  if (!editor_.HasModel()) {
    QSettings settings;
    return LastFolder(settings);
  }
  // A model inside an archive lives where the archive does.
  std::string path = editor_.ModelPath();
  if (const std::optional<ArchiveMember> member = SplitArchiveMember(path)) path = member->Archive;
  return QFileInfo(QFile::decodeName(path.c_str())).absolutePath();
}

void MainWindow::ChooseModelToOpen() {
  if (!editor_.CommandStates().Open) return;
  QFileDialog* dialog = FileDialog(
      this, "od_file", Text(Phrase::OpenDialogTitle),
      {QStringLiteral("Все модели (*.mdl *.mdx)"), QStringLiteral("Текстовый формат (*.mdl)"),
       QStringLiteral("Бинарный формат (*.mdx)"), QStringLiteral("Модели WoW (*.m2)"),
       QStringLiteral("Модели в MPQ-архивах и картах (*.mpq *.w3x *.w3m)")},
      QFileDialog::AcceptOpen, DialogFolder());
  dialog->setDefaultSuffix(QStringLiteral("mdl"));
  const QString path = RunFileDialog(dialog);
  if (!path.isEmpty()) OpenModel(path);
}

void MainWindow::OpenModel(const QString& chosen) {
  // An archive or a map holds models: one of those is opened.
  const QString path = IsArchiveName(chosen) ? ChooseModelInArchive(chosen) : chosen;
  if (path.isEmpty()) return;
  const std::string file = LocalPath(path);
  if (!FileCanBeOpened(file)) {
    Report(FileNotFound());
    return;
  }
  if (editor_.HasModel()) {
    const bool leave = editor_.ModelModified()
                           ? ChangesSettled(Question::SaveChangesBeforeOpening)
                           : Report(Ask(Question::OpenAnotherModel),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (!leave) return;
  }
  waitPanel_->show();
  waitPanel_->raise();
  waitPanel_->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  const OpenOutcome outcome = editor_.Open(file);
  waitPanel_->hide();
  for (const ReadNotice& notice : outcome.Notices) {
    Report(NoticeMessage(notice));
  }
  if (outcome.Error) Report(ReadFailed(*outcome.Error));
  if (!outcome.Opened) return;
  RememberOpened(path);
  EnterModelLoadedState();
}

bool MainWindow::ChangesSettled(Question question) {
  if (!editor_.ModelModified()) return true;
  switch (Report(Ask(question), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return SaveModel();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

bool MainWindow::SaveModel() {
  // Nothing is written into archives: the model goes to a file outside.
  if (SplitArchiveMember(editor_.ModelPath())) return SaveModelAs();
  const std::optional<FormatError> error = editor_.Save();
  if (error) {
    Report(SaveFailed(*error));
    return false;
  }
  Report(Saved());
  return true;
}

void MainWindow::SaveCurrentModel() {
  if (editor_.CommandStates().Save) SaveModel();
}

void MainWindow::ChooseNameAndSave() {
  if (editor_.CommandStates().Save) SaveModelAs();
}

bool MainWindow::SaveModelAs() {
  QFileDialog* dialog =
      FileDialog(this, "sd_file", Text(Phrase::SaveDialogTitle),
                 {QStringLiteral("Модели (*.mdl)"), QStringLiteral("Модели (*.mdx)")},
                 QFileDialog::AcceptSave, DialogFolder());
  dialog->setDefaultSuffix(QStringLiteral("mdl"));
  SuffixFollowsFilter(dialog);
  const QString path = RunFileDialog(dialog);
  if (path.isEmpty()) return false;
  setWindowTitle(Text(Phrase::SaveAsCaptionPrefix) + path);
  const std::optional<FormatError> error = editor_.SaveAs(LocalPath(path));
  if (!error) RememberOpened(path);
  Report(error ? SaveFailed(*error) : Saved());
  return !error;
}

void MainWindow::ConvertWowTexture() {
  QFileDialog* dialog = FileDialog(this, "od_blp2", Text(Phrase::TextureDialogTitle),
                                   {QStringLiteral("Файлы WoW-текстур (*.blp)")},
                                   QFileDialog::AcceptOpen, DialogFolder());
  const QString path = RunFileDialog(dialog);
  if (path.isEmpty()) return;
  const Blp2ConversionResult result =
      ConvertBlp2ToBlp1(LocalPath(path), Blp2ConversionMode::Interactive);
  if (result.Announce) Report(TextureConversionMessage(result));
}

void MainWindow::InsertThreeDsMesh() {
  if (!editor_.CommandStates().InsertFromFile) return;
  QFileDialog* dialog = FileDialog(this, "od_3ds", Text(Phrase::ThreeDsDialogTitle),
                                   {QStringLiteral("Файлы моделей (*.3DS *.3ds)")},
                                   QFileDialog::AcceptOpen, DialogFolder());
  dialog->setDefaultSuffix(QStringLiteral("3ds"));
  const QString path = RunFileDialog(dialog);
  if (path.isEmpty()) return;
  const std::optional<FormatError> error = editor_.InsertThreeDs(LocalPath(path));
  AfterEdit();
  if (error) Report(ThreeDsNotRead(*error));
}

void MainWindow::ShowAbout() {
  Report(About());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  editor_.StopPlayback();
  ShowPlayback();
  if (editor_.HasModel() && !ChangesSettled(Question::SaveChangesBeforeExit)) {
    // Cancelled, or the save failed: the changes exist only here, so the
    // window stays open for them to be saved somewhere else.
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace tarkel::app
