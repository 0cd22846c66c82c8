// The "Файл" side of the window: unsaved changes are never lost to another
// model, however it comes (the open dialog, a file dropped on the window);
// the recent files and "Выход"; where the file dialogs start.

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include "app/file_history.h"
#include "gui/gui_support.h"

using tarkel::testing::BoxModel;
using tarkel::testing::ModalScript;
using tarkel::testing::WindowFixture;

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a file manager sends when a file is dropped on the window.
void Drop(QWidget* window, const QString& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  QVERIFY(drop.isAccepted());
}

QString Canonical(const QString& folder) {
  return QFileInfo(folder).canonicalFilePath();
}

// Settings as on a first start.
void ForgetSettings() {
  tarkel::testing::UseTemporarySettings();
  QSettings().clear();
}

}  // namespace

class FileMenuTest : public QObject {
  Q_OBJECT

 private:
  static void Modify(WindowFixture& f) {
    f.window->GetEditor().SelectAll();
    QCOMPARE(f.window->GetEditor().MoveSelection({1, 0, 0}), tarkel::EditNotice::None);
    QVERIFY(f.window->GetEditor().ModelModified());
  }

  static QStringList RecentItems(const WindowFixture& f) {
    QStringList shown;
    for (int i = 0; i < tarkel::app::kRecentFileCount; ++i) {
      auto* item = f.window->findChild<QAction*>(tarkel::app::RecentFileItemName(i));
      if (item->isVisible()) shown << item->text();
    }
    return shown;
  }

 private slots:
  void anotherModelAsksToSaveTheChanges() {
    enum class Way { Dialog, Drop };
    struct Case {
      Way How;
      QMessageBox::StandardButton Answer;
      bool SaveFails;
      bool Opens;  // the second model replaced the first
      bool Saved;  // the first model's file holds the change
    };
    const Case cases[] = {
        {Way::Dialog, QMessageBox::Cancel, false, false, false},
        {Way::Dialog, QMessageBox::No, false, true, false},
        {Way::Dialog, QMessageBox::Yes, false, true, true},
        {Way::Dialog, QMessageBox::Yes, true, false, false},
        {Way::Drop, QMessageBox::Cancel, false, false, false},
        {Way::Drop, QMessageBox::Yes, false, true, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const QString where = QStringLiteral("case %1").arg(i);
      WindowFixture f;
      QVERIFY(QDir(f.dir.path()).mkpath(QStringLiteral("work")));
      const QString first = f.Write(BoxModel(1), QStringLiteral("work/first.mdl"));
      const QString second = f.Write(BoxModel(3), QStringLiteral("second.mdl"));
      const QByteArray before = Contents(first);
      f.window->OpenFromCommandLine(first);
      Modify(f);
      if (c.SaveFails) QVERIFY(QDir(f.dir.filePath(QStringLiteral("work"))).removeRecursively());

      ModalScript script;
      QString caption;
      QString text;
      QMessageBox::StandardButtons buttons;
      if (c.How == Way::Dialog) script.ChooseFile(QStringLiteral("od_file"), second);
      script.AnswerMessage(c.Answer, &caption, &text, &buttons);
      if (c.Answer == QMessageBox::Yes) script.AnswerMessage(QMessageBox::Ok);  // saved, or not
      if (c.How == Way::Dialog) {
        f.Find<QAction>("N2")->trigger();
      } else {
        Drop(f.window.get(), second);
      }
      QTRY_VERIFY2(script.Done(), qPrintable(where));
      QCOMPARE(caption, QStringLiteral("Открытие модели"));
      QCOMPARE(text, QStringLiteral("Сохранить изменения в модели?"));
      QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      const tarkel::Editor& editor = f.window->GetEditor();
      QVERIFY2(editor.GetModel().Geosets.size() == (c.Opens ? 3u : 1u), qPrintable(where));
      QVERIFY2(editor.ModelModified() == !c.Opens, qPrintable(where));
      if (!c.SaveFails) QVERIFY2((Contents(first) != before) == c.Saved, qPrintable(where));
    }
  }

  void aDroppedFileOpensAsTheOpenDialogsDoes() {
    WindowFixture f;
    Drop(f.window.get(), f.Write(BoxModel(2), QStringLiteral("dropped.mdl")));
    QTRY_VERIFY(f.window->GetEditor().HasModel());
    QCOMPARE(f.window->GetEditor().GetModel().Geosets.size(), std::size_t{2});

    // Unmodified, the model is left after the usual question.
    ModalScript script;
    QString text;
    script.AnswerMessage(QMessageBox::No, nullptr, &text);
    Drop(f.window.get(), f.Write(BoxModel(3), QStringLiteral("other.mdl")));
    QTRY_VERIFY(script.Done());
    QCOMPARE(text, QStringLiteral("Открыть новую модель?"));
    QCOMPARE(f.window->GetEditor().GetModel().Geosets.size(), std::size_t{2});
  }

  void recentFilesKeepTheLastEightAndDropMissingOnes() {
    ForgetSettings();
    QTemporaryDir files;
    QStringList paths;
    for (int i = 1; i <= 9; ++i) {
      paths << files.filePath(QStringLiteral("box%1.mdl").arg(i));
      QVERIFY(
          !tarkel::testing::WriteModel(BoxModel(1), QFile::encodeName(paths.back()).toStdString())
               .empty());
    }
    {
      WindowFixture f;
      QVERIFY(RecentItems(f).isEmpty());
      ModalScript script;
      for (int i = 0; i < 9; ++i) {
        if (i > 0) script.AnswerMessage(QMessageBox::Yes);  // "Открыть новую модель?"
        f.window->OpenFromCommandLine(paths[i]);
      }
      QTRY_VERIFY(script.Done());
      const QStringList shown = RecentItems(f);
      QCOMPARE(shown.size(), 8);
      QCOMPARE(shown.front(), QStringLiteral("&1 ") + QDir::toNativeSeparators(paths[8]));
      QCOMPARE(shown.back(), QStringLiteral("&8 ") + QDir::toNativeSeparators(paths[1]));
    }

    // After a restart: a file opened again heads the list, a file gone is
    // dropped from it with a message.
    WindowFixture f;
    QCOMPARE(RecentItems(f).size(), 8);
    ModalScript script;
    script.AnswerMessage(QMessageBox::Ok);  // not there
    QVERIFY(QFile::remove(paths[4]));
    f.Find<QAction>("RecentFile5")->trigger();
    QTRY_VERIFY(script.Done());
    QVERIFY(!f.window->GetEditor().HasModel());
    QStringList shown = RecentItems(f);
    QCOMPARE(shown.size(), 7);
    QVERIFY(!shown.join(QLatin1Char('\n')).contains(QStringLiteral("box5.mdl")));

    f.Find<QAction>("RecentFile3")->trigger();  // box7.mdl
    QCOMPARE(QString::fromStdString(f.window->GetEditor().ModelPath()), paths[6]);
    shown = RecentItems(f);
    QCOMPARE(shown.size(), 7);
    QCOMPARE(shown.front(), QStringLiteral("&1 ") + QDir::toNativeSeparators(paths[6]));
    QCOMPARE(shown[1], QStringLiteral("&2 ") + QDir::toNativeSeparators(paths[8]));
  }

  void leavingByExitOrCtrlQAsksAsClosingDoes() {
    struct Case {
      const char* Way;
      QMessageBox::StandardButton Answer;
      bool Closes;
    };
    const Case cases[] = {
        {"Exit1", QMessageBox::Cancel, false},
        {"Exit1", QMessageBox::No, true},
        {"Ctrl+Q", QMessageBox::Cancel, false},
        {"Ctrl+Q", QMessageBox::No, true},
    };
    for (const Case& c : cases) {
      WindowFixture f;
      f.window->OpenFromCommandLine(f.Write(BoxModel(1), QStringLiteral("boxes.mdl")));
      Modify(f);
      ModalScript script;
      QString caption;
      script.AnswerMessage(c.Answer, &caption);
      if (QByteArray(c.Way) == "Exit1") {
        f.Find<QAction>("Exit1")->trigger();
      } else {
        // A shortcut of the window acts while the window is the active one.
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTest::keyClick(f.window->GetWorkArea(), Qt::Key_Q, Qt::ControlModifier);
      }
      QTRY_VERIFY2(script.Done(), c.Way);
      QCOMPARE(caption, QStringLiteral("Выход из Tarkel"));
      QTRY_COMPARE(f.window->isVisible(), !c.Closes);
    }
  }

  void fileDialogsStartInTheModelsFolderElseTheLastOneUsed() {
    ForgetSettings();
    QTemporaryDir files;
    for (const char* folder : {"models", "textures"}) QVERIFY(QDir(files.path()).mkpath(folder));
    const QString models = files.filePath(QStringLiteral("models"));
    const QString textures = files.filePath(QStringLiteral("textures"));
    const QString model = models + QStringLiteral("/boxes.mdl");
    QVERIFY(
        !tarkel::testing::WriteModel(BoxModel(1), QFile::encodeName(model).toStdString()).empty());

    QString started;
    const auto startedIn = [&started](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      started = Canonical(dialog->directory().absolutePath());
      dialog->reject();
    };
    {
      // No model: where the last dialog was left, here the texture folder.
      WindowFixture f;
      const QString notBlp2 = textures + QStringLiteral("/old.blp");
      QFile texture(notBlp2);
      QVERIFY(texture.open(QIODevice::WriteOnly));
      texture.write(QByteArray("BLP1").append(200, '\0'));
      texture.close();
      ModalScript script;
      script.ChooseFile(QStringLiteral("od_blp2"), notBlp2);
      script.AnswerMessage(QMessageBox::Ok);  // not a WoW texture
      f.Find<QAction>("WoW1")->trigger();
      QTRY_VERIFY(script.Done());
      script.Then(startedIn);
      f.Find<QAction>("N2")->trigger();
      QTRY_VERIFY(script.Done());
      QCOMPARE(started, Canonical(textures));

      // With a model open, every dialog starts beside it.
      f.window->OpenFromCommandLine(model);
      for (const char* item : {"N2", "WoW1", "N13"}) {
        started.clear();
        script.Then(startedIn);
        f.Find<QAction>(item)->trigger();
        QTRY_VERIFY2(script.Done(), item);
        QCOMPARE(started, Canonical(models));
      }
    }
    // The next session starts where the last one chose a file.
    WindowFixture restarted;
    ModalScript script;
    script.Then(startedIn);
    restarted.Find<QAction>("N2")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(started, Canonical(textures));
  }
};

QTEST_MAIN(FileMenuTest)
#include "file_menu_test.moc"
