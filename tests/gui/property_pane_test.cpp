// The properties of the "Модель" dock edited in place: a bone's name typed
// and a flag ticked change the model, each as one undo step; a refused value
// puts the model's back and tells why on its row and in the status bar; the
// rows never edited here are greyed and locked.

#include "app/property_pane.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "gui/gui_support.h"

using tarkel::CommandId;
using tarkel::testing::WindowFixture;

// Every slot opens the sample with Head chosen, so the pane shows Head's rows before any edit.
class PropertyPaneTest : public QObject {
  Q_OBJECT

 private:
  static void OpenSampleAtHead(WindowFixture& f) {
    tarkel::testing::OpenSampleWithModelPanel(f);
    auto* tree = f.Find<QTreeWidget>("tv_model");
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      // The loop does not stop at the first match; the last entry with this text becomes current.
      if ((*it)->text(0) == QStringLiteral("Кость: Head")) tree->setCurrentItem(*it);
    }
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Кость: Head"));
  }

  static QTableWidget* Pane(const WindowFixture& f) {
    return f.Find<QTableWidget>("tw_properties");
  }

  // Gives -1 when no row carries the label, which Value turns into nullptr.
  static int Row(const WindowFixture& f, const QString& field) {
    for (int row = 0; row < Pane(f)->rowCount(); ++row) {
      if (Pane(f)->item(row, 0)->text() == field) return row;
    }
    return -1;
  }

  static QTableWidgetItem* Value(const WindowFixture& f, const QString& field) {
    const int row = Row(f, field);
    return row < 0 ? nullptr : Pane(f)->item(row, 1);
  }

  // Types `text` into the field's cell as the user does and presses Enter.
  static void Type(const WindowFixture& f, const QString& field, const QString& text) {
    QTableWidgetItem* cell = Value(f, field);
    QVERIFY(cell != nullptr);
    Pane(f)->setCurrentItem(cell);
    Pane(f)->editItem(cell);
    auto* line = Pane(f)->viewport()->findChild<QLineEdit*>();
    QVERIFY(line != nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
  }

  static const tarkel::TNode* Node(const WindowFixture& f, std::string_view name) {
    const tarkel::Model& model = f.window->GetEditor().GetModel();
    const std::optional<tarkel::NodeHandle> node = tarkel::NodeNamedAnyKind(model, name);
    return node ? tarkel::NodeHeader(model, *node) : nullptr;
  }

 private slots:
  void aTypedNameAndATickedFlagAreEachOneUndoStep() {
    WindowFixture f;
    OpenSampleAtHead(f);
    const tarkel::Editor& editor = f.window->GetEditor();
    // The depth is read after opening, so each count below is relative to this slot's own edits.
    const std::size_t depth = editor.History().UndoDepth();

    // "S" and "F" are text here, not the keys of the surface and textured views.
    Type(f, QStringLiteral("Имя"), QStringLiteral("Skull of Fire"));
    QTRY_VERIFY(Node(f, "Skull of Fire") != nullptr);
    // The view mode stays Wireframe, so the typed letters reached the cell's editor and not the
    // window's shortcuts.
    QCOMPARE(editor.View().Mode, tarkel::ViewMode::Wireframe);
    f.window->RunCommand(CommandId::Undo);
    // After the undo the depth is back at depth, so this rename leaves it at depth + 1.
    Type(f, QStringLiteral("Имя"), QStringLiteral("Skull"));
    QTRY_VERIFY(Node(f, "Skull") != nullptr);
    QCOMPARE(editor.History().UndoDepth(), depth + 1);
    QCOMPARE(Value(f, QStringLiteral("Имя"))->text(), QStringLiteral("Skull"));

    QTableWidgetItem* flag = Value(f, QStringLiteral("Лицом к камере"));
    QVERIFY((flag->flags() & Qt::ItemIsUserCheckable) != 0);
    QVERIFY(!Node(f, "Skull")->Billboarded);
    // Changing the check state emits the table's item change just as a click does, and the pane
    // turns it into a second step, depth + 2.
    flag->setCheckState(Qt::Checked);  // as a click on its box does
    QTRY_VERIFY(Node(f, "Skull")->Billboarded);
    QCOMPARE(editor.History().UndoDepth(), depth + 2);

    // Undo works backwards: first the flag comes off, then the next undo brings back the name
    // Head.
    f.window->RunCommand(CommandId::Undo);
    QVERIFY(!Node(f, "Skull")->Billboarded);
    QCOMPARE(Value(f, QStringLiteral("Лицом к камере"))->checkState(), Qt::Unchecked);
    f.window->RunCommand(CommandId::Undo);
    QVERIFY(Node(f, "Head") != nullptr);
    QCOMPARE(Value(f, QStringLiteral("Имя"))->text(), QStringLiteral("Head"));
  }

  void aRefusedValueShowsTheModelsAgainAndTellsWhy() {
    WindowFixture f;
    OpenSampleAtHead(f);
    const tarkel::Editor& editor = f.window->GetEditor();
    const std::size_t depth = editor.History().UndoDepth();
    const QString taken =
        QStringLiteral("Узел с таким именем уже есть: имена узлов не повторяются.");

    // Body already names another node, so the edit is refused: the cell shows Head again, its
    // tooltip and the status bar give the reason, and the history gains no step.
    Type(f, QStringLiteral("Имя"), QStringLiteral("Body"));
    QTRY_COMPARE(Value(f, QStringLiteral("Имя"))->toolTip(), taken);
    QCOMPARE(Value(f, QStringLiteral("Имя"))->text(), QStringLiteral("Head"));
    QCOMPARE(f.Find<QLabel>("status_text")->text(), taken);
    QCOMPARE(editor.History().UndoDepth(), depth);

    // Only two numbers where the pivot needs three; the row's tooltip carries that count.
    Type(f, QStringLiteral("Точка опоры"), QStringLiteral("1 2"));
    QTRY_COMPARE(Value(f, QStringLiteral("Точка опоры"))->toolTip(),
                 QStringLiteral("Нужно чисел через пробел: 3."));
    QCOMPARE(editor.History().UndoDepth(), depth);
  }

  void rowsNeverEditedHereAreLockedAndAChosenRowIsReported() {
    WindowFixture f;
    OpenSampleAtHead(f);
    // Both rows must have neither the editable nor the checkable flag, and must be drawn in the
    // palette's disabled text brush.
    for (const QString& field : {QStringLiteral("Номер объекта"), QStringLiteral("Вращение")}) {
      QTableWidgetItem* cell = Value(f, field);
      QVERIFY2(cell != nullptr, qPrintable(field));
      QVERIFY((cell->flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) == 0);
      QCOMPARE(cell->foreground(), Pane(f)->palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // The pivot row, by contrast, stays editable.
    QVERIFY((Value(f, QStringLiteral("Точка опоры"))->flags() & Qt::ItemIsEditable) != 0);

    auto* pane = f.window->findChild<tarkel::app::PropertyPane*>(QStringLiteral("tw_properties"));
    QSignalSpy chosen(pane, &tarkel::app::PropertyPane::PropertyChosen);
    // Making a cell current in the rotation row emits PropertyChosen once; its second argument is
    // the PropertyField of that row.
    pane->setCurrentCell(Row(f, QStringLiteral("Вращение")), 0);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(1).value<tarkel::PropertyField>(), tarkel::PropertyField::Rotation);
  }
};

QTEST_MAIN(PropertyPaneTest)
#include "property_pane_test.moc"
