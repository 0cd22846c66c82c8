// Game data in the window. "Игровые данные...": sources added, ordered and
// removed in the dialog are kept in the settings across a restart, archives
// that do not open are refused, and one left out at start-up is named once
// while the rest serve. "Открыть" on a map lists its models; the one opened
// finds its texture in the map and is saved only to a file outside it.

#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "app/game_data_dialog.h"
#include "gamedata/mpq_fixture.h"
#include "gui_support.h"

using tarkel::testing::BoxModel;
using tarkel::testing::ModalScript;
using tarkel::testing::WindowFixture;

namespace {

QStringList Listed(QWidget* dialog) {
  auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lb_data"));
  QStringList items;
  for (int i = 0; list != nullptr && i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

void Click(QWidget* dialog, const char* name) {
  auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
  QVERIFY2(button != nullptr, name);
  QVERIFY2(button->isEnabled(), name);
  button->click();
}

void SelectRow(QWidget* dialog, int row) {
  dialog->findChild<QListWidget*>(QStringLiteral("lb_data"))->setCurrentRow(row);
}

}  // namespace

class GameDataDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tarkel::testing::UseTemporarySettings(); }

  void openingAModelFromAMap() {
    WindowFixture f;
    QFile unit(f.Write(BoxModel(1), QStringLiteral("unit.mdx")));  // names Textures\Box.blp
    QVERIFY(unit.open(QIODevice::ReadOnly));
    const QString map = f.dir.filePath(QStringLiteral("map.w3x"));
    QVERIFY(tarkel::testing::WriteMpq(map.toStdString(),
                                      {{"war3mapImported\\Unit.mdx", unit.readAll().toStdString()},
                                       {"Textures\\Box.blp", tarkel::testing::SmallBlp()},
                                       {"war3map.j", "function main takes nothing"}}));
    unit.remove();

    ModalScript script;
    QStringList listed;
    const auto chooseTheFirstModel = [&](QWidget* modal) {
      auto* dialog = qobject_cast<QInputDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->objectName(), QStringLiteral("cb_archiveModels"));
      listed = dialog->comboBoxItems();
      dialog->setTextValue(listed.value(0));
      dialog->accept();
    };
    script.ChooseFile(QStringLiteral("od_file"), map);
    script.Then(chooseTheFirstModel);
    f.Find<QAction>("N2")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(listed, QStringList{QStringLiteral("war3mapImported\\Unit.mdx")});
    QCOMPARE(QString::fromStdString(f.window->GetEditor().ModelPath()),
             map + QStringLiteral(":war3mapImported\\Unit.mdx"));

    {
      // The texture comes from the map: no missing-texture message.
      ModalScript unexpected;
      QString text;
      unexpected.AnswerMessage(QMessageBox::Ok, nullptr, &text);
      f.window->SwitchToTexturedView();
      QTest::qWait(50);
      QVERIFY2(!unexpected.Done(), qPrintable(text));
    }

    const QString saved = f.dir.filePath(QStringLiteral("saved.mdx"));
    script.ChooseFile(QStringLiteral("sd_file"), saved);
    script.AnswerMessage(QMessageBox::Ok);
    f.window->SaveCurrentModel();
    QTRY_VERIFY(script.Done());
    QVERIFY(QFile::exists(saved));
    QCOMPARE(QString::fromStdString(f.window->GetEditor().ModelPath()), saved);

    // A change not saved is asked about before the map's model comes again.
    f.window->GetEditor().SelectAll();
    QCOMPARE(f.window->GetEditor().MoveSelection({1, 0, 0}), tarkel::EditNotice::None);
    QString question;
    script.ChooseFile(QStringLiteral("od_file"), map);
    script.Then(chooseTheFirstModel);
    script.AnswerMessage(QMessageBox::Cancel, nullptr, &question);
    f.Find<QAction>("N2")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(question, QStringLiteral("Сохранить изменения в модели?"));
    QCOMPARE(QString::fromStdString(f.window->GetEditor().ModelPath()), saved);
    QVERIFY(f.window->GetEditor().ModelModified());
  }

  void sourcesPersistAcrossARestart() {
    QTemporaryDir data;
    const QString war3 = data.filePath(QStringLiteral("war3.mpq"));
    const QString patch = data.filePath(QStringLiteral("War3Patch.mpq"));
    const QString text = data.filePath(QStringLiteral("text.mpq"));
    for (const QString& archive : {war3, patch}) {
      QVERIFY(tarkel::testing::WriteMpq(archive.toStdString(), {{"Textures\\A.blp", "a"}}));
    }
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no archive");
    file.close();
    const QString extracted = data.filePath(QStringLiteral("extracted"));
    QVERIFY(QDir().mkpath(extracted));

    // Driven without its own event loop, so that the script answers each
    // file dialog and message the buttons open.
    {
      QSettings settings;
      tarkel::app::GameDataDialog dialog(settings, nullptr);
      dialog.show();
      QCOMPARE(dialog.objectName(), QStringLiteral("frm_data"));
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Игровые данные"));
      ModalScript script;
      QString refusal;
      script.ChooseFile(QStringLiteral("od_dataArchive"), war3);
      script.ChooseFile(QStringLiteral("od_dataFolder"), extracted);
      script.ChooseFile(QStringLiteral("od_dataArchive"), text);
      script.AnswerMessage(QMessageBox::Ok, nullptr, &refusal);
      script.ChooseFile(QStringLiteral("od_dataArchive"), patch);
      Click(&dialog, "b_dataArchive");
      Click(&dialog, "b_dataFolder");
      Click(&dialog, "b_dataArchive");  // text.mpq, refused
      Click(&dialog, "b_dataArchive");
      QVERIFY(script.Done());
      QVERIFY2(refusal.startsWith(QStringLiteral("Архив не открывается:\n") + text),
               qPrintable(refusal));
      QCOMPARE(Listed(&dialog), (QStringList{war3, extracted, patch}));
      SelectRow(&dialog, 1);
      Click(&dialog, "b_dataDown");  // the folder last, overriding the archives
      SelectRow(&dialog, 0);
      Click(&dialog, "b_dataRemove");
      QCOMPARE(Listed(&dialog), (QStringList{patch, extracted}));
      Click(&dialog, "b_dataOk");
    }

    // A restart reads the list back, in the window's dialog as well.
    WindowFixture restarted;
    ModalScript script;
    QStringList shown;
    script.Then([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("frm_data"));
      shown = Listed(dialog);
      Click(dialog, "b_dataCancel");
    });
    restarted.Find<QAction>("GameData1")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(shown, (QStringList{patch, extracted}));

    // The patch gone: one message names it, and the folder still serves.
    QVERIFY(QFile::remove(patch));
    QString caption;
    QString message;
    script.AnswerMessage(QMessageBox::Ok, &caption, &message);
    restarted.window->UseGameData({});
    QTRY_VERIFY(script.Done());
    QCOMPARE(caption, QStringLiteral("Игровые данные"));
    QVERIFY2(message.contains(patch), qPrintable(message));
    QVERIFY2(!message.contains(extracted), qPrintable(message));
    QCOMPARE(script.Handled(), 2);
  }
};

QTEST_MAIN(GameDataDialogTest)
#include "game_data_test.moc"
