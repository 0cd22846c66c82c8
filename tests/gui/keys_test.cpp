// The key map by physical key, the latch of a held key, the keys after a
// message box and in text fields, and the code page of model strings.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "app/key_names.h"
#include "app/text_codec.h"
#include "gui/gui_support.h"

using tarkel::ShortcutKey;
using tarkel::testing::BoxModel;
using tarkel::testing::ModalScript;
using tarkel::testing::WindowFixture;

// Drives the main window through Qt Test to check its keyboard handling. ShortcutKeyOf turns a key
// event into a ShortcutKey by physical key, so a Cyrillic letter acts as the Latin letter in the
// same place. A held key opens only one dialog until it is released, disabled commands ignore
// their keys, and a closed message box hands focus back to the work area. Each GUI case builds its
// own WindowFixture and a ModalScript that answers the dialogs the window raises, then checks how
// many the script handled. The last case checks the single-byte code page that model strings are
// read and written in.
class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void keysAreNamedInBothLayouts() {
    struct Case {
      int Key;
      Qt::KeyboardModifiers Modifiers;
      ShortcutKey Expected;
    };
    // Each Cyrillic code point is the letter on the same physical key as the Latin row before it,
    // so both must give one ShortcutKey. Delete, Left, Page Down and keypad 5 give PassThrough,
    // but plain 5, keypad slash, Ctrl+F4 and Q give Other, so the keypad flag counts as much as
    // the key code.
    const Case cases[] = {
        {Qt::Key_O, Qt::ControlModifier, ShortcutKey::O},
        {0x0429, Qt::ControlModifier, ShortcutKey::O},  // Щ
        {Qt::Key_S, Qt::NoModifier, ShortcutKey::S},
        {0x042B, Qt::NoModifier, ShortcutKey::S},  // Ы
        {Qt::Key_Z, Qt::NoModifier, ShortcutKey::Z},
        {0x042F, Qt::NoModifier, ShortcutKey::Z},  // Я
        {0x0421, Qt::NoModifier, ShortcutKey::C},  // С
        {0x041C, Qt::NoModifier, ShortcutKey::V},  // М
        {0x0424, Qt::NoModifier, ShortcutKey::A},  // Ф
        {0x0410, Qt::NoModifier, ShortcutKey::F},  // А
        {Qt::Key_Y, Qt::ControlModifier, ShortcutKey::Y},
        {0x041D, Qt::ControlModifier, ShortcutKey::Y},  // Н
        {Qt::Key_F1, Qt::NoModifier, ShortcutKey::F1},
        {Qt::Key_F3, Qt::NoModifier, ShortcutKey::F3},
        {Qt::Key_Control, Qt::ControlModifier, ShortcutKey::Ctrl},
        {Qt::Key_Delete, Qt::NoModifier, ShortcutKey::PassThrough},
        {Qt::Key_Left, Qt::NoModifier, ShortcutKey::PassThrough},
        {Qt::Key_PageDown, Qt::NoModifier, ShortcutKey::PassThrough},
        {Qt::Key_5, Qt::KeypadModifier, ShortcutKey::PassThrough},
        {Qt::Key_5, Qt::NoModifier, ShortcutKey::Other},
        {Qt::Key_Slash, Qt::KeypadModifier, ShortcutKey::Other},
        {Qt::Key_F4, Qt::ControlModifier, ShortcutKey::Other},
        {Qt::Key_Q, Qt::NoModifier, ShortcutKey::Other},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      // The event is built with no text, so the mapping must work from the key code and modifiers
      // alone.
      const QKeyEvent event(QEvent::KeyPress, cases[i].Key, cases[i].Modifiers);
      // QVERIFY2 returns from the test at the first failing row, and the index in the message
      // names that row.
      QVERIFY2(tarkel::app::ShortcutKeyOf(event) == cases[i].Expected,
               qPrintable(QStringLiteral("case %1").arg(i)));
    }
  }

  void aHeldKeyOpensOneDialog() {
    WindowFixture f;
    QWidget* target = f.window->GetWorkArea();
    ModalScript script;
    // An empty path stands for the user cancelling the od_file dialog, so the dialog closes
    // without opening a model.
    script.ChooseFile(QStringLiteral("od_file"), QString());
    QTest::keyPress(target, Qt::Key_O, Qt::ControlModifier);
    // QTRY_VERIFY keeps processing events until the script has answered its queued dialog or the
    // timeout passes.
    QTRY_VERIFY(script.Done());
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // Still held: the dialog's key-up never came, but a repeat does nothing
    // until a key is released.
    QTest::keyPress(target, Qt::Key_O, Qt::ControlModifier);
    // One pass of the event loop is enough for a shortcut to act, so after it no dialog may be up
    // and the handled count must still be one.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(script.Handled(), 1);

    // Releasing the key clears the latch, and a new answer is queued for the dialog the next press
    // should open.
    QTest::keyRelease(target, Qt::Key_O, Qt::ControlModifier);
    script.ChooseFile(QStringLiteral("od_file"), QString());
    // This press carries a Cyrillic key code and its text, as a Russian layout sends it, and must
    // still open the dialog.
    QKeyEvent cyrillic(QEvent::KeyPress, 0x0429, Qt::ControlModifier, QStringLiteral("щ"));
    QApplication::sendEvent(target, &cyrillic);
    QTRY_VERIFY(script.Done());
    QCOMPARE(script.Handled(), 2);
  }

  // With no model loaded, the commands behind Ctrl+S and F3 are disabled, so their keys must raise
  // no dialog and leave the editor in the vertex editor module.
  void shortcutsOfDisabledCommandsDoNothing() {
    WindowFixture f;
    QWidget* target = f.window->GetWorkArea();
    ModalScript script;
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_F3);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(script.Handled(), 0);
    QCOMPARE(f.window->GetEditor().CurrentModule(), tarkel::EditorModule::VertexEditor);
  }

  // Space must not act on a focused button and open a dialog, both right after start and after a
  // model has loaded.
  void spaceOpensNoDialogAfterStartOrLoading() {
    WindowFixture f;
    ModalScript script;
    script.ChooseFile(QStringLiteral("od_file"), QString());
    // Space goes to whatever has focus, or to the window if nothing has it. The short wait gives a
    // dialog it might open time to appear where the script would count it.
    const auto pressSpace = [&f] {
      QWidget* focus = f.window->focusWidget();
      QTest::keyClick(focus != nullptr ? focus : f.window.get(), Qt::Key_Space);
      QTest::qWait(50);
    };
    pressSpace();
    f.window->OpenFromCommandLine(f.Write(BoxModel(1), QStringLiteral("boxes.mdl")));
    // Loading moves focus to the work area, and waiting for that makes the second press test the
    // loaded state.
    QTRY_COMPARE(f.window->focusWidget(), f.window->GetWorkArea());
    pressSpace();
    QCOMPARE(script.Handled(), 0);
  }

  void ctrlSSavesTheOpenModel() {
    WindowFixture f;
    const QString path = f.Write(BoxModel(1), QStringLiteral("boxes.mdl"));
    f.window->OpenFromCommandLine(path);
    // Removing the file first means that only a save made by Ctrl+S can bring it back.
    QVERIFY(QFile::remove(path));
    ModalScript script;
    QString caption;
    // The confirmation box that follows the save is answered with Ok, and its caption is captured
    // for the check below.
    script.AnswerMessage(QMessageBox::Ok, &caption);
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(script.Done());
    QCOMPARE(caption, QStringLiteral("Готово!"));
    QVERIFY(QFile::exists(path));
  }

  // Closed by a click or a key, a message box leaves the keys to the work
  // area, wherever they were before it: Home fits the model at once.
  void aClosedMessageBoxGivesTheKeysToTheWorkArea() {
    WindowFixture f;
    f.window->OpenFromCommandLine(f.Write(BoxModel(1), QStringLiteral("boxes.mdl")));
    tarkel::Editor& editor = f.window->GetEditor();
    // The zoom right after opening is the fitted zoom, and Home must bring the camera back to it.
    const float fitted = editor.Camera().Zoom;
    const std::function<void(QMessageBox*)> closings[] = {
        [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); },
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
    };
    // Each round moves focus to the colour list and zooms by one wheel step, so Home has both a
    // stray focus and a changed zoom to undo.
    for (std::size_t i = 0; i < std::size(closings); ++i) {
      f.Find<QComboBox>("cb_color")->setFocus();
      editor.Wheel(120);
      ModalScript script;
      // The script hands the modal widget to this round's closing lambda. The cast relies on the
      // about command opening a QMessageBox.
      script.Then([&](QWidget* modal) { closings[i](qobject_cast<QMessageBox*>(modal)); });
      f.Find<QAction>("N14")->trigger();  // "О программе"
      QTRY_VERIFY(script.Done());
      // Whichever way the box was closed, focus must land on the work area, so the Home sent to
      // the focused widget reaches it.
      QTRY_COMPARE(f.window->focusWidget(), f.window->GetWorkArea());
      QTest::keyClick(f.window->focusWidget(), Qt::Key_Home);
      QTRY_COMPARE(editor.Camera().Zoom, fitted);
    }
  }

  // A text field keeps Ctrl+A for its text; elsewhere it selects every
  // vertex.
  void ctrlASelectsTheTextOfATextField() {
    WindowFixture f;
    f.window->OpenFromCommandLine(f.Write(BoxModel(2), QStringLiteral("boxes.mdl")));
    const tarkel::Editor& editor = f.window->GetEditor();
    // Both combo boxes have a line edit. Ctrl+A there must select all of its text and select no
    // vertex.
    for (const char* name : {"cb_obj", "cb_color"}) {
      auto* list = f.Find<QComboBox>(name);
      QLineEdit* text = list->lineEdit();
      list->setFocus();
      // Clearing any old selection first means that a passing check can only come from the key.
      text->deselect();
      QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
      QCoreApplication::processEvents();
      QVERIFY2(text->hasSelectedText() && text->selectedText() == text->text(), name);
      QVERIFY2(editor.CommandStates().SelectedCount == 0, name);
    }
    // With the work area focused, the same key selects every vertex, which is eight for this
    // model.
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_A, Qt::ControlModifier);
    QTRY_COMPARE(editor.CommandStates().SelectedCount, 8);
  }

  // Model text goes through a single-byte Cyrillic code page in both directions. A character that
  // page lacks is written as a question mark.
  void modelStringsAreWindows1251() {
    QCOMPARE(tarkel::app::DecodeModelText("\xcf\xf0\xe8\xe2\xe5\xf2 1"),
             QStringLiteral("Привет 1"));
    QCOMPARE(tarkel::app::EncodeModelText(QStringLiteral("Кость_1")),
             std::string("\xca\xee\xf1\xf2\xfc_1"));
    QCOMPARE(tarkel::app::EncodeModelText(QStringLiteral("骨")), std::string("?"));
  }
};

// QTEST_MAIN makes main(), which creates the QApplication the widget tests need and runs each
// private slot in declaration order.
QTEST_MAIN(KeysTest)
#include "keys_test.moc"
