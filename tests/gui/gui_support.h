#pragma once

// Helpers of the window tests: a fresh window per test, models written into a
// temporary folder, and scripted answers to the modal dialogs that commands
// open (each handled through a queued call once the dialog is up).

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>

#include "app/main_window.h"
#include "app/work_area.h"
#include "edit/test_models.h"

namespace tarkel::testing {

// Answers the modal dialogs of one test in the order they appear.
class ModalScript : public QObject {
 public:
  ModalScript() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalScript::Poll);
    timer_.start();
  }

  void Then(std::function<void(QWidget*)> step) { steps_.push_back(std::move(step)); }

  // A message box: records its caption, text and buttons, then presses
  // `button`.
  void AnswerMessage(QMessageBox::StandardButton button, QString* caption = nullptr,
                     QString* text = nullptr, QMessageBox::StandardButtons* buttons = nullptr) {
    Then([=](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY2(box != nullptr, qPrintable(modal->metaObject()->className()));
      if (caption != nullptr) *caption = box->windowTitle();
      if (text != nullptr) *text = box->text();
      if (buttons != nullptr) *buttons = box->standardButtons();
      QAbstractButton* pressed = box->button(button);
      if (pressed == nullptr) {
        box->reject();  // closed all the same, so that the test goes on to fail
        QFAIL(qPrintable(QStringLiteral("no such button under: ") + box->text()));
      }
      pressed->click();
    });
  }

  // A file dialog named `name`: picks `path` (or cancels when it is empty).
  void ChooseFile(const QString& name, const QString& path, QString* title = nullptr,
                  QStringList* filters = nullptr) {
    Then([=](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY2(dialog != nullptr, qPrintable(modal->metaObject()->className()));
      QCOMPARE(dialog->objectName(), name);
      if (title != nullptr) *title = dialog->windowTitle();
      if (filters != nullptr) *filters = dialog->nameFilters();
      if (path.isEmpty()) {
        dialog->reject();
      } else {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // the file dialog checks the name
      }
    });
  }

  bool Done() const { return steps_.empty(); }
  int Handled() const { return handled_; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last_ || !modal->isVisible() || steps_.empty()) return;
    last_ = modal;
    ++handled_;
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step(modal);
  }

  QTimer timer_;
  std::deque<std::function<void(QWidget*)>> steps_;
  QPointer<QWidget> last_;
  int handled_ = 0;
};

// The settings of this test program go to a temporary folder of its own,
// shared by its tests (a window reads what an earlier one of the same test
// wrote, as after a restart), never to the user's.
inline void UseTemporarySettings() {
  static QTemporaryDir folder;
  static const bool done = [] {
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    return true;
  }();
  (void)done;
}

// A shown main window and a temporary folder for its files.
struct WindowFixture {
  WindowFixture() {
    UseTemporarySettings();
    window = std::make_unique<app::MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  QString Write(const Model& model, const QString& name) const {
    const QString path = dir.filePath(name);
    const std::string written = WriteModel(model, QFile::encodeName(path).toStdString());
    return written.empty() ? QString() : path;
  }

  template <class T>
  T* Find(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }

  QTemporaryDir dir;
  std::unique_ptr<app::MainWindow> window;
};

// The sample model and its texture, copied so that a save cannot touch them;
// the copied model's path, or nothing when the sample is missing.
inline QString CopySample(const WindowFixture& f) {
  const QDir samples(QStringLiteral(TARKEL_SAMPLE_DIR));
  if (!samples.exists(QStringLiteral("sample.mdl"))) return {};
  QDir(f.dir.path()).mkpath(QStringLiteral("Textures"));
  QFile::copy(samples.filePath(QStringLiteral("Textures/TarkelGolem.blp")),
              f.dir.filePath(QStringLiteral("Textures/TarkelGolem.blp")));
  const QString model = f.dir.filePath(QStringLiteral("sample.mdl"));
  QFile::copy(samples.filePath(QStringLiteral("sample.mdl")), model);
  return model;
}

// The "Модель" dock shown and the sample opened, as the panel's tests start.
inline void OpenSampleWithModelPanel(WindowFixture& f) {
  auto* item = f.Find<QAction>("ModelPanel1");
  if (!item->isChecked()) item->trigger();
  f.window->OpenFromCommandLine(QStringLiteral(TARKEL_SAMPLE_DIR "/sample.mdl"));
  QVERIFY(f.window->GetEditor().HasModel());
}

}  // namespace tarkel::testing
