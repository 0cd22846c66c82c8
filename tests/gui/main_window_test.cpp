// The main window: its controls before and after opening a model, the open,
// save, save-as and exit flows, the texture conversion and the about box.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "app/tool_graphics.h"
#include "gui/gui_support.h"

using tarkel::testing::BoxModel;
using tarkel::testing::ModalScript;
using tarkel::testing::WindowFixture;

// Exercises the main window end to end through its named child controls. It checks their enabled,
// checked and visible states before and after a model is opened, then the open, save, save-as and
// exit flows, texture conversion, the about box, the geoset lists, wheel zoom and team colour.
// Controls are found by object name, so the names in these lists tie the tests to the window's
// layout. Each flow that raises a modal dialog queues its answers on a ModalScript before the
// triggering action, then waits for Done before checking the captured captions, texts and titles
// and the editor's state. Each test builds its own WindowFixture, and Write puts model files in
// the fixture's directory.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Reads a control's enabled state by its object name, whatever kind of control it is. QMenu is
  // tried before QWidget because a menu is also a widget, and it is the menu action that the menu
  // bar greys out. An unknown name logs a warning and counts as disabled, which makes the positive
  // checks fail.
  static bool Enabled(const WindowFixture& f, const char* name) {
    QObject* control = f.window->findChild<QObject*>(QString::fromLatin1(name));
    if (auto* menu = qobject_cast<QMenu*>(control)) return menu->menuAction()->isEnabled();
    if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
    if (auto* widget = qobject_cast<QWidget*>(control)) return widget->isEnabled();
    qWarning("no control %s", name);
    return false;
  }

  // Opens a path the way a command-line argument does. QVERIFY inside a helper returns only from
  // the helper, so a failed load marks the test failed but the caller goes on running.
  static void Open(WindowFixture& f, const QString& path) {
    f.window->OpenFromCommandLine(path);
    QVERIFY(f.window->GetEditor().HasModel());
  }

 private slots:
  void startsWithOnlyOpenInTheToolRow() {
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Редактор вершин - Tarkel"));
    QCOMPARE(f.Find<QLabel>("status_text")->text(), QStringLiteral("К работе готов"));
    // Before any model is loaded, saving, view, editing and selection commands are disabled. Only
    // the commands in the next list stay enabled: opening, texture conversion, the about box and
    // CtrlA1.
    for (const char* name : {"sb_save", "sb_cross", "sb_zoom", "sb_rot",    "sb_move",  "sb_undo",
                             "sb_copy", "sb_paste", "b_hide",  "b_showall", "cb_color", "cb_light",
                             "N10",     "N11",      "N18",     "StrlS1",    "N13",      "CtrlZ1",
                             "CtrlC1",  "CtrlV1",   "N17",     "N19",       "F21"}) {
      QVERIFY2(!Enabled(f, name), name);
    }
    for (const char* name : {"sb_open", "N2", "WoW1", "N14", "CtrlA1"}) {
      QVERIFY2(Enabled(f, name), name);
    }
    for (const char* name :
         {"sb_animcross", "sb_animundo", "sb_animcopy", "sb_animpaste", "sb_instrum", "pn_View",
          "pn_info", "pn_anim", "sb_stop", "ed_FPS", "pn_seq", "pn_boneedit", "pn_listbones",
          "b_animCreate", "b_animDelete", "pn_animparam", "Label30", "pn_alpha01"}) {
      QVERIFY2(f.Find<QWidget>(name)->isHidden(), name);
    }
    // XY1 is the only view action checked at start. N12, XZ1, YZ1 and XYZ1 are not checked.
    QVERIFY(f.Find<QAction>("XY1")->isChecked());
    for (const char* name : {"N12", "XZ1", "YZ1", "XYZ1"}) {
      QVERIFY2(!f.Find<QAction>(name)->isChecked(), name);
    }
    QVERIFY(f.Find<QCheckBox>("cb_light")->isChecked());
    // The team colour list holds twelve entries and starts on red, the entry that
    // teamColourFallsBackToRed returns to.
    QCOMPARE(f.Find<QComboBox>("cb_color")->count(), 12);
    QCOMPARE(f.Find<QComboBox>("cb_color")->currentText(), QStringLiteral("Красный"));
    QCOMPARE(f.Find<QAction>("N2")->text(), QStringLiteral("&Открыть  (Ctrl+O)"));
    QCOMPARE(f.Find<QAction>("WoW1")->text(), QStringLiteral("Конветировать WoW-текстуру..."));
    QCOMPARE(f.Find<QToolButton>("sb_open")->toolTip(), QStringLiteral("Открыть"));
    QCOMPARE(f.Find<QWidget>("b_collapse")->toolTip(), QStringLiteral("Совместить точки"));
  }

  // The icons come from SVG files of a resource in a static library: every
  // tool button and both camera cursors show a picture.
  void toolButtonsAndCursorsHaveTheirPictures() {
    WindowFixture f;
    // An image counts as drawn when any pixel has non-zero alpha, so an icon that loads but
    // renders blank fails.
    const auto drawn = [](const QImage& image) {
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (qAlpha(image.pixel(x, y)) > 0) return true;
        }
      }
      return false;
    };
    const QList<QToolButton*> buttons = f.window->findChildren<QToolButton*>();
    int withIcons = 0;
    for (const QToolButton* button : buttons) {
      // Buttons without an icon are skipped, and the count checked after the loop guards against a
      // pass where no icon was looked at.
      if (button->icon().isNull()) continue;
      ++withIcons;
      QVERIFY2(drawn(button->icon().pixmap(20, 20).toImage()), qPrintable(button->objectName()));
    }
    QVERIFY(withIcons > 20);
    // Both camera cursors are checked the same way, through their pixmaps.
    for (const QCursor& cursor : {tarkel::app::ZoomCursor(), tarkel::app::RotateCursor()}) {
      QVERIFY(drawn(cursor.pixmap().toImage()));
    }
  }

  void openingFromTheCommandLineEntersTheModelLoadedState() {
    WindowFixture f;
    const QString path = f.Write(BoxModel(3), QStringLiteral("boxes.mdl"));
    Open(f, path);
    // After loading, the title changes from the vertex editor start title to the model editor
    // title followed by the full path.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Редактор MDL-моделей: ") + path);
    QCOMPARE(f.Find<QLabel>("l_vcount")->text(), QStringLiteral("Всего вершин: 8"));
    QCOMPARE(f.Find<QLabel>("l_vselect")->text(), QStringLiteral("Выделено: 0"));
    QCOMPARE(f.Find<QLabel>("l_vhide")->text(), QStringLiteral("Скрыто: 0"));
    auto* geosets = f.Find<QComboBox>("cb_obj");
    QCOMPARE(geosets->count(), 3);
    // Geosets are told apart by their number and first texture.
    QCOMPARE(geosets->itemText(2), QStringLiteral("3 — Box.blp"));
    QCOMPARE(geosets->currentText(), QStringLiteral("1 — Box.blp"));
    auto* visible = f.Find<QListWidget>("clb_geolist");
    QCOMPARE(visible->count(), 3);
    QCOMPARE(visible->item(1)->text(), QStringLiteral("2 — Box.blp"));
    // The visibility list starts disabled with each of its three geosets checked. Only the
    // show-all box enables it, as geosetListSwitchesAndRefusesBadNumbers shows.
    QVERIFY(!visible->isEnabled());
    for (int i = 0; i < 3; ++i) QCOMPARE(visible->item(i)->checkState(), Qt::Checked);
    QCOMPARE(f.Find<QComboBox>("cb_objtype")->currentText(), QStringLiteral("Поверхность"));
    for (const char* name :
         {"sb_save", "StrlS1", "N13", "N10", "N11", "N18", "CtrlA1", "l_teamcolor", "cb_color",
          "cb_light", "sb_cross", "sb_zoom", "sb_rot", "sb_move", "sb_open", "N2"}) {
      QVERIFY2(Enabled(f, name), name);
    }
    // Undo, delete, copy and the vertex operations stay disabled right after loading, while
    // saving, view and selection commands are enabled.
    for (const char* name : {"CtrlZ1", "sb_undo", "sb_del", "b_tex", "F21", "b_hide", "sb_imove",
                             "sb_mirror", "N17", "N19", "CtrlC1", "sb_copy", "b_collapse", "b_weld",
                             "b_extrude", "sb_triangle", "sb_izoom", "sb_irot"}) {
      QVERIFY2(!Enabled(f, name), name);
    }
    // The cross tool and the select mode are the ones chosen on entering the loaded state.
    QVERIFY(f.Find<QToolButton>("sb_cross")->isChecked());
    QVERIFY(f.Find<QToolButton>("sb_select")->isChecked());
    for (const char* name : {"sb_instrum", "pn_instr", "pn_objs", "pn_View"}) {
      QVERIFY2(f.Find<QWidget>(name)->isVisible(), name);
    }
    for (const char* name : {"pn_zoom", "pn_stat"}) {
      QVERIFY2(!f.Find<QWidget>(name)->isVisible(), name);
    }
    QCOMPARE(f.Find<QLabel>("pn_View")->text(), QStringLiteral("Перспектива"));
    QCOMPARE(f.Find<QLabel>("status_text")->text(),
             QStringLiteral("Инструменты: кликните мышью по вершинам для их выделения"));
  }

  void openingThroughTheDialogAndDecliningTheNextOne() {
    WindowFixture f;
    const QString first = f.Write(BoxModel(2), QStringLiteral("first.mdl"));
    const QString second = f.Write(BoxModel(3), QStringLiteral("second.mdx"));
    ModalScript script;
    QString title;
    QStringList filters;
    // The od_file dialog is answered with the first path, and its title and name filters are
    // recorded.
    script.ChooseFile(QStringLiteral("od_file"), first, &title, &filters);
    f.Find<QAction>("N2")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(title, QStringLiteral("Выберите модель для редактирования"));
    // The model filters, then the archives whose models can be opened.
    QCOMPARE(filters.size(), 5);
    QCOMPARE(filters[3], QStringLiteral("Модели WoW (*.m2)"));
    QCOMPARE(filters[4], QStringLiteral("Модели в MPQ-архивах и картах (*.mpq *.w3x *.w3m)"));
    // BoxModel(2) gives two geosets, and that count is what marks the first file as the one
    // loaded.
    QCOMPARE(f.window->GetEditor().GetModel().Geosets.size(), std::size_t{2});

    QString caption;
    QString text;
    // With a model open, opening another asks first. The queued No must leave the first model, its
    // geoset count and its title in place.
    script.ChooseFile(QStringLiteral("od_file"), second);
    script.AnswerMessage(QMessageBox::No, &caption, &text);
    f.Find<QToolButton>("sb_open")->click();
    QTRY_VERIFY(script.Done());
    QCOMPARE(caption, QStringLiteral("Открытие модели"));
    QCOMPARE(text, QStringLiteral("Открыть новую модель?"));
    QCOMPARE(f.window->GetEditor().GetModel().Geosets.size(), std::size_t{2});
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Редактор MDL-моделей: ") + first);

    // Yes lets the second file replace the first, and the geoset list refills with its three
    // geosets.
    script.ChooseFile(QStringLiteral("od_file"), second);
    script.AnswerMessage(QMessageBox::Yes);
    f.Find<QAction>("N2")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(f.window->GetEditor().GetModel().Geosets.size(), std::size_t{3});
    QCOMPARE(f.Find<QComboBox>("cb_obj")->count(), 3);
  }

  void aDamagedOrMissingFileKeepsTheOpenModel() {
    WindowFixture f;
    const QString good = f.Write(BoxModel(2), QStringLiteral("good.mdl"));
    Open(f, good);
    // damaged.mdx holds only the twelve bytes written below, too few for a model, so reading it
    // must fail.
    const QString damaged = f.dir.filePath(QStringLiteral("damaged.mdx"));
    {
      QFile file(damaged);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("MDLXVERS\x04\x00\x00\x00", 12);
    }
    ModalScript script;
    QString caption;
    QString text;
    // Two answers are queued in order: Yes to the question about replacing the open model, then Ok
    // to the error box, whose caption and text are captured.
    script.AnswerMessage(QMessageBox::Yes);
    script.AnswerMessage(QMessageBox::Ok, &caption, &text);
    f.window->OpenFromCommandLine(damaged);
    QTRY_VERIFY(script.Done());
    QCOMPARE(caption, QStringLiteral("Ошибка"));
    QVERIFY2(text.contains(QStringLiteral("damaged.mdx")), qPrintable(text));
    // A failed read leaves the previous model, its title and the hidden info panel as they were.
    QCOMPARE(f.window->GetEditor().GetModel().Geosets.size(), std::size_t{2});
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Редактор MDL-моделей: ") + good);
    QVERIFY(f.Find<QWidget>("pn_info")->isHidden());

    // Only the error box is answered for a missing file, and afterwards the editor's model path is
    // still the good file, in the encoded form the editor stores.
    script.AnswerMessage(QMessageBox::Ok, &caption, &text);
    f.window->OpenFromCommandLine(f.dir.filePath(QStringLiteral("missing.mdl")));
    QTRY_VERIFY(script.Done());
    QCOMPARE(caption, QStringLiteral("Ошибка"));
    QCOMPARE(text, QStringLiteral("Файл не найден"));
    QCOMPARE(f.window->GetEditor().ModelPath(), QFile::encodeName(good).toStdString());
  }

  void savingAsMdxThenReopeningGivesTheSameModel() {
    WindowFixture f;
    Open(f, f.Write(BoxModel(2), QStringLiteral("boxes.mdl")));
    // This copies the model as it was loaded, so its geosets can be compared after the round trip.
    const tarkel::Model opened = f.window->GetEditor().GetModel();
    const QString target = f.dir.filePath(QStringLiteral("saved.mdx"));
    ModalScript script;
    QString title;
    QString caption;
    QString text;
    // sd_file is the save dialog. It gets the .mdx path, and the confirmation box that follows is
    // answered with Ok.
    script.ChooseFile(QStringLiteral("sd_file"), target, &title);
    script.AnswerMessage(QMessageBox::Ok, &caption, &text);
    f.Find<QAction>("N13")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(title, QStringLiteral("Сохранение модели"));
    QCOMPARE(caption, QStringLiteral("Готово!"));
    QCOMPARE(text, QStringLiteral("Модель сохранена"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Редактор моделей - ") + target);
    QVERIFY(QFile::exists(target));

    // A second fixture opens the saved file from scratch, so the comparison goes through the MDX
    // reader and not through the editor's memory.
    WindowFixture reopened;
    Open(reopened, target);
    QCOMPARE(reopened.window->GetEditor().GetModel().Geosets, opened.Geosets);
  }

  void saveAsTakesTheSuffixOfTheChosenFilter() {
    WindowFixture f;
    Open(f, f.Write(BoxModel(2), QStringLiteral("boxes.mdl")));
    ModalScript script;
    // Instead of a canned answer, the script hands the file dialog to this lambda, which works the
    // type list as a user would.
    script.Then([&f](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      // As the user does: the next filter of the list, by the keyboard.
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      QVERIFY(types != nullptr);
      // Down moves the type list from the first filter to the second, the MDX one.
      QTest::keyClick(types, Qt::Key_Down);
      QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Модели (*.mdx)"));
      // A name with no suffix must be saved with the suffix of the chosen filter, so bare becomes
      // bare.mdx.
      dialog->selectFile(f.dir.filePath(QStringLiteral("bare")));
      static_cast<QDialog*>(dialog)->accept();
    });
    script.AnswerMessage(QMessageBox::Ok);
    f.Find<QAction>("N13")->trigger();
    QTRY_VERIFY(script.Done());
    QFile saved(f.dir.filePath(QStringLiteral("bare.mdx")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file starts with MDLX, which shows that the binary format was written and not only
    // the .mdx name.
    QCOMPARE(saved.read(4), QByteArray("MDLX"));
  }

  void exitAsksToSaveAModifiedModel() {
    WindowFixture f;
    const QString path = f.Write(BoxModel(1), QStringLiteral("boxes.mdl"));
    Open(f, path);
    QVERIFY(f.window->close());  // unmodified: no question

    struct Case {
      QMessageBox::StandardButton Answer;
      bool Closes;
      bool Saved;
    };
    // Cancel keeps the window and the changes. No closes without saving. Yes saves, answers the
    // confirmation box too, and then closes.
    const Case cases[] = {{QMessageBox::Cancel, false, false},
                          {QMessageBox::No, true, false},
                          {QMessageBox::Yes, true, true}};
    for (const Case& c : cases) {
      WindowFixture modified;
      const QString copy = modified.Write(BoxModel(1), QStringLiteral("boxes.mdl"));
      Open(modified, copy);
      // Moving every vertex one unit along x marks the model modified, and EditNotice::None shows
      // the move was made with no notice.
      modified.window->GetEditor().SelectAll();
      QCOMPARE(modified.window->GetEditor().MoveSelection({1, 0, 0}), tarkel::EditNotice::None);
      ModalScript script;
      QString caption;
      QString text;
      QMessageBox::StandardButtons buttons;
      script.AnswerMessage(c.Answer, &caption, &text, &buttons);
      if (c.Saved) script.AnswerMessage(QMessageBox::Ok);  // "Модель сохранена"
      // close() returns whether the window accepted the close event, which is what the chosen
      // answer decides.
      QCOMPARE(modified.window->close(), c.Closes);
      QTRY_VERIFY(script.Done());
      QCOMPARE(caption, QStringLiteral("Выход из Tarkel"));
      QCOMPARE(text, QStringLiteral("Сохранить изменения в модели?"));
      // The question must offer exactly Yes, No and Cancel.
      QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      QCOMPARE(modified.window->isVisible(), !c.Closes);
      QCOMPARE(modified.window->GetEditor().ModelModified(), !c.Saved);
    }
  }

  void aSaveThatFailsAtExitKeepsTheWindowOpen() {
    WindowFixture f;
    const QString folder = f.dir.filePath(QStringLiteral("gone"));
    // The model gets a folder of its own. Removing that folder after the edit makes the save at
    // exit fail.
    QVERIFY(QDir().mkpath(folder));
    const QString path = f.Write(BoxModel(1), QStringLiteral("gone/boxes.mdl"));
    Open(f, path);
    f.window->GetEditor().SelectAll();
    QCOMPARE(f.window->GetEditor().MoveSelection({1, 0, 0}), tarkel::EditNotice::None);
    QVERIFY(QDir(folder).removeRecursively());
    ModalScript script;
    QString caption;
    // The queue is Yes to saving, then Ok to the error. The window must refuse to close and keep
    // the model marked modified.
    script.AnswerMessage(QMessageBox::Yes);
    script.AnswerMessage(QMessageBox::Ok, &caption);
    QVERIFY(!f.window->close());
    QTRY_VERIFY(script.Done());
    QCOMPARE(caption, QStringLiteral("Ошибка"));
    QVERIFY(f.window->GetEditor().ModelModified());
    QVERIFY(f.window->isVisible());
  }

  void textureConversionReportsWhatHappened() {
    WindowFixture f;
    const QString notBlp2 = f.dir.filePath(QStringLiteral("old.blp"));
    {
      QFile file(notBlp2);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The file starts with the BLP1 signature, which this conversion does not accept, so it is
      // reported as a wrong format.
      file.write(QByteArray("BLP1").append(200, '\0'));
    }
    ModalScript script;
    QString title;
    QString caption;
    QString text;
    script.ChooseFile(QStringLiteral("od_blp2"), notBlp2, &title);
    script.AnswerMessage(QMessageBox::Ok, &caption, &text);
    f.Find<QAction>("WoW1")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(title, QStringLiteral("Выберите WoW-текстуру для конверсии"));
    QCOMPARE(caption, QStringLiteral("Ошибка:"));
    QCOMPARE(text, QStringLiteral("Неверный формат файла"));

    script.ChooseFile(QStringLiteral("od_blp2"), QString());  // cancelled: no message
    f.Find<QAction>("WoW1")->trigger();
    QTRY_VERIFY(script.Done());
    // Three dialogs were handled in all: the first file dialog, its error box and the cancelled
    // second file dialog, so no message followed the cancel.
    QCOMPARE(script.Handled(), 3);
  }

  void aboutBoxHasItsCaption() {
    WindowFixture f;
    ModalScript script;
    QString caption;
    QString text;
    script.AnswerMessage(QMessageBox::Ok, &caption, &text);
    f.Find<QAction>("N14")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(caption, QStringLiteral("О программе:"));
    // The about text must contain the version string the build was compiled with.
    QVERIFY(text.contains(QStringLiteral(TARKEL_VERSION)));
  }

  void geosetListSwitchesAndRefusesBadNumbers() {
    WindowFixture f;
    Open(f, f.Write(BoxModel(3), QStringLiteral("boxes.mdl")));
    auto* geosets = f.Find<QComboBox>("cb_obj");
    // Each typed entry is paired with the geoset that must be current after Return. Entries 0, -1,
    // 4 (past the last of three) and x are refused and leave geoset 2 current, and the list text
    // is reset to that geoset's label.
    const std::pair<const char*, int> entries[] = {{"2", 2}, {"0", 2}, {"-1", 2},
                                                   {"4", 2}, {"x", 2}, {"3", 3}};
    for (const auto& [text, current] : entries) {
      geosets->lineEdit()->selectAll();
      QTest::keyClicks(geosets->lineEdit(), QString::fromLatin1(text));
      QTest::keyClick(geosets->lineEdit(), Qt::Key_Return);
      QCOMPARE(f.window->GetEditor().CurrentGeoset(), current);
      QCOMPARE(geosets->currentText(), QString::number(current) + QStringLiteral(" — Box.blp"));
    }
    // A whole label of the list stands for its geoset.
    geosets->lineEdit()->setText(QStringLiteral("1 — Box.blp"));
    // setText clears the modified flag, so it is set by hand, as typing would set it, for Return
    // to take the label.
    geosets->lineEdit()->setModified(true);
    QTest::keyClick(geosets->lineEdit(), Qt::Key_Return);
    QCOMPARE(f.window->GetEditor().CurrentGeoset(), 1);
    geosets->setCurrentIndex(0);
    // Emitting activated directly, as a pick from the list does, must keep geoset 1 current.
    emit geosets->activated(0);
    QCOMPARE(f.window->GetEditor().CurrentGeoset(), 1);

    auto* showAll = f.Find<QCheckBox>("cb_showall");
    auto* list = f.Find<QListWidget>("clb_geolist");
    // The show-all box enables the visibility list and turns on drawing of the other geosets.
    // Unchecking an item hides that geoset in the model, and a second click disables the list
    // again.
    showAll->click();
    QVERIFY(list->isEnabled());
    QVERIFY(f.window->GetEditor().View().ShowOtherGeosets);
    list->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(!f.window->GetEditor().GetModel().Geosets[1].Derived.GeosetVisible);
    showAll->click();
    QVERIFY(!list->isEnabled());
  }

  void theWheelZoomsOverEveryControl() {
    WindowFixture f;
    Open(f, f.Write(BoxModel(2), QStringLiteral("boxes.mdl")));
    auto* colour = f.Find<QComboBox>("cb_color");
    auto* geosets = f.Find<QComboBox>("cb_obj");
    const int colourBefore = colour->currentIndex();
    const int geosetBefore = geosets->currentIndex();
    struct Case {
      const char* Over;
      int Angle;
      float Factor;
    };
    // One wheel step zooms by 1.2 forward and 0.8 back. Two notches (240) give 1.2 × 1.2 = 1.44,
    // and a half notch gives the square root of a step, for example 60 gives about 1.0954.
    const Case cases[] = {
        {"cb_color", 120, 1.2f},
        {"cb_obj", -120, 0.8f},
        {"clb_geolist", 240, 1.2f * 1.2f},
        {"pb_redraw", 120, 1.2f},
        // A fine wheel's half notch zooms by half a step.
        {"cb_color", 60, std::sqrt(1.2f)},
        {"cb_color", -60, std::sqrt(0.8f)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      auto* over = f.Find<QWidget>(cases[i].Over);
      const float before = f.window->GetEditor().Camera().Zoom;
      // The event is aimed at the middle of the control, in its own coordinates, so the control
      // under the pointer is the one under test.
      const QPointF at(over->width() / 2.0, over->height() / 2.0);
      // The vertical angle delta is in eighths of a degree, so 120 is one standard notch.
      QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, cases[i].Angle),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(over, &event);
      const float factor = f.window->GetEditor().Camera().Zoom / before;
      // The ratio is compared with a tolerance because float zoom values do not divide exactly.
      QVERIFY2(qAbs(factor - cases[i].Factor) < 1e-4f,
               qPrintable(QStringLiteral("case %1: %2").arg(i).arg(factor)));
    }
    // The wheel must zoom and not scroll either combo box to another entry.
    QCOMPARE(colour->currentIndex(), colourBefore);
    QCOMPARE(geosets->currentIndex(), geosetBefore);
  }

  void teamColourFallsBackToRed() {
    WindowFixture f;
    Open(f, f.Write(BoxModel(1), QStringLiteral("boxes.mdl")));
    // Each choice enters the textured view; the missing Box.blp is reported
    // the first time only.
    ModalScript script;
    script.AnswerMessage(QMessageBox::Ok);
    auto* colour = f.Find<QComboBox>("cb_color");
    colour->lineEdit()->setText(QStringLiteral("Синий"));
    QTest::keyClick(colour->lineEdit(), Qt::Key_Return);
    // Blue is index 1 of the team colours.
    QCOMPARE(f.window->GetEditor().View().TeamColor, 1);
    colour->lineEdit()->setText(QStringLiteral("Бирюзовый"));
    QTest::keyClick(colour->lineEdit(), Qt::Key_Return);
    // A name not in the list falls back to red, index 0, and the list shows red again.
    QCOMPARE(colour->currentText(), QStringLiteral("Красный"));
    QCOMPARE(f.window->GetEditor().View().TeamColor, 0);
    QVERIFY(script.Done());
  }
};

// QTEST_MAIN makes main(), which creates the QApplication the widget tests need and runs each
// private slot in declaration order.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
