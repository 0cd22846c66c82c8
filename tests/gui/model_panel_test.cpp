// The "Модель" dock: shown and hidden from "Вид" and remembered, an entry
// chosen in the tree choosing the same thing in the window and back, the
// tree following an edit and its undo, and the filter.

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "gui/gui_support.h"

using tarkel::CommandId;
using tarkel::EditorModule;
using tarkel::ModelSection;
using tarkel::NodeNamed;
using tarkel::testing::WindowFixture;

// Each slot builds its own WindowFixture, so slots share nothing through objects; the only state
// that outlives a fixture is the dock's shown or hidden state, which the first slot checks across
// three fixtures.
class ModelPanelTest : public QObject {
  Q_OBJECT

 private:
  static void OpenSample(WindowFixture& f) { tarkel::testing::OpenSampleWithModelPanel(f); }

  static QTreeWidget* Tree(const WindowFixture& f) { return f.Find<QTreeWidget>("tv_model"); }

  // Takes the top-level item at the enum's integer value, so the tree's top-level order must
  // follow ModelSection's order; an index past the last section gives nullptr.
  static QTreeWidgetItem* Section(const WindowFixture& f, ModelSection section) {
    return Tree(f)->topLevelItem(static_cast<int>(section));
  }

  // The first entry of the tree with exactly this text.
  static QTreeWidgetItem* Entry(const WindowFixture& f, const QString& text) {
    // The iterator walks every entry depth-first, hidden ones included, so the filter test can
    // still find entries it has hidden.
    for (QTreeWidgetItemIterator it(Tree(f)); *it != nullptr; ++it) {
      if ((*it)->text(0) == text) return *it;
    }
    return nullptr;
  }

  // The properties' value of the field named so; empty when it is not shown.
  static QString Property(const WindowFixture& f, const QString& field) {
    // Column 0 holds the field's label and column 1 its value; every row is expected to have both
    // cells.
    auto* table = f.Find<QTableWidget>("tw_properties");
    for (int row = 0; row < table->rowCount(); ++row) {
      if (table->item(row, 0)->text() == field) return table->item(row, 1)->text();
    }
    return {};
  }

 private slots:
  // The three fixtures run in order and depend on each other: the first shows the dock, the second
  // finds it shown and hides it, and the third finds it hidden, so the slot leaves the remembered
  // state hidden.
  void theDockIsShownAndHiddenFromTheViewMenuAndRemembered() {
    {
      WindowFixture f;
      auto* dock = f.Find<QDockWidget>("dock_model");
      auto* item = f.Find<QAction>("ModelPanel1");
      QVERIFY(dock != nullptr && item != nullptr);
      QCOMPARE(f.window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
      QVERIFY(f.Find<QMenu>("N11")->actions().contains(item));
      QCOMPARE(item->text(), QStringLiteral("Модель"));
      // Hidden until asked for: the classic layout keeps its room.
      QVERIFY(!dock->isVisible());
      QVERIFY(!item->isChecked());
      // The action is checkable, so triggering it flips both the check and the dock.
      item->trigger();
      QVERIFY(dock->isVisible());
    }
    {
      WindowFixture f;  // as after a restart
      auto* item = f.Find<QAction>("ModelPanel1");
      QVERIFY(f.Find<QDockWidget>("dock_model")->isVisible());
      QVERIFY(item->isChecked());
      item->trigger();
      QVERIFY(!f.Find<QDockWidget>("dock_model")->isVisible());
    }
    // A third window checks that hiding is remembered just as showing was.
    WindowFixture f;
    QVERIFY(!f.Find<QDockWidget>("dock_model")->isVisible());
    QVERIFY(!f.Find<QAction>("ModelPanel1")->isChecked());
  }

  void aGeosetEntryMakesItsGeosetCurrentAndShowsItsProperties() {
    WindowFixture f;
    OpenSample(f);
    QCOMPARE(Section(f, ModelSection::Geosets)->text(0), QStringLiteral("Поверхности (5)"));
    // The window's current geoset is the chosen entry from the start.
    QCOMPARE(Tree(f)->currentItem(), Section(f, ModelSection::Geosets)->child(0));
    // Children count from 0 while geosets are numbered from 1 in the window, so child(2) is geoset
    // 3, whose data is Geosets[2].
    QTreeWidgetItem* third = Section(f, ModelSection::Geosets)->child(2);
    QCOMPARE(third->text(0).section(QStringLiteral(" — "), 0, 0), QStringLiteral("3"));
    Tree(f)->setCurrentItem(third);
    QCOMPARE(f.window->GetEditor().CurrentGeoset(), 3);
    QCOMPARE(f.Find<QComboBox>("cb_obj")->currentText(), QStringLiteral("3 — TarkelGolem.blp"));
    QCOMPARE(Property(f, QStringLiteral("Вершин")),
             QString::number(f.window->GetEditor().GetModel().Geosets[2].Vertices.size()));

    // The geoset list chooses the entry in turn.
    auto* list = f.Find<QComboBox>("cb_obj");
    // Setting the index alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it itself; index 3 means geoset 4 and tree child 3.
    list->setCurrentIndex(3);
    emit list->activated(3);
    QCOMPARE(f.window->GetEditor().CurrentGeoset(), 4);
    QCOMPARE(Tree(f)->currentItem(), Section(f, ModelSection::Geosets)->child(3));
  }

  void aBoneChosenInBoneEditingChoosesItsEntryAndBack() {
    WindowFixture f;
    OpenSample(f);
    // QTRY waits because the key's command may run after the key event returns.
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F3);
    QTRY_COMPARE(f.window->GetEditor().CurrentModule(), EditorModule::AnimationEditor);
    f.Find<QPushButton>("b_animEdit")->click();
    QVERIFY(f.window->GetEditor().BoneEditing());

    auto* list = f.Find<QComboBox>("cb_bonelist");
    list->setCurrentIndex(list->findText(QStringLiteral("Head")));
    // As with the geoset list, the signal is emitted by hand to stand for the user's pick.
    emit list->textActivated(QStringLiteral("Head"));
    QTreeWidgetItem* head = Entry(f, QStringLiteral("Кость: Head"));
    QVERIFY(head != nullptr);
    QCOMPARE(Tree(f)->currentItem(), head);
    // Head hangs below Body, whose parent is a helper.
    QCOMPARE(head->parent()->text(0), QStringLiteral("Кость: Body"));
    QCOMPARE(Property(f, QStringLiteral("Имя")), QStringLiteral("Head"));
    QCOMPARE(Property(f, QStringLiteral("Вращение")), QStringLiteral("анимировано"));

    // The way back: choosing an entry sets the editor's selected node and the bone list's text.
    Tree(f)->setCurrentItem(Entry(f, QStringLiteral("Кость: Leg Left")));
    const tarkel::Model& model = f.window->GetEditor().GetModel();
    QCOMPARE(f.window->GetEditor().SelectedNode(), NodeNamed(model, "Leg Left"));
    QCOMPARE(list->currentText(), QStringLiteral("Leg Left"));
  }

  void theTreeFollowsAGeosetDeletionAndItsUndo() {
    WindowFixture f;
    OpenSample(f);
    // child(1) is geoset 2.
    Tree(f)->setCurrentItem(Section(f, ModelSection::Geosets)->child(1));
    QCOMPARE(f.window->GetEditor().CurrentGeoset(), 2);
    f.window->RunCommand(CommandId::SelectAll);
    f.window->SetMessagesToStandardError(true);  // the deletion's message
    // Every vertex of geoset 2 is selected, so deleting them removes the geoset itself and the
    // count drops from 5 to 4.
    f.window->RunCommand(CommandId::DeleteVertices);
    QCOMPARE(f.window->GetEditor().GetModel().Geosets.size(), std::size_t{4});
    QCOMPARE(Section(f, ModelSection::Geosets)->text(0), QStringLiteral("Поверхности (4)"));
    QCOMPARE(Section(f, ModelSection::Geosets)->childCount(), 4);
    // The current geoset's number minus one is its child index in the section.
    QCOMPARE(Tree(f)->currentItem(),
             Section(f, ModelSection::Geosets)->child(f.window->GetEditor().CurrentGeoset() - 1));

    f.window->RunCommand(CommandId::Undo);
    QCOMPARE(Section(f, ModelSection::Geosets)->text(0), QStringLiteral("Поверхности (5)"));
    QCOMPARE(Section(f, ModelSection::Geosets)->childCount(), 5);
  }

  void theFilterHidesWhatDoesNotMatch() {
    WindowFixture f;
    OpenSample(f);
    auto* filter = f.Find<QLineEdit>("e_modelfilter");
    // Typed in lower case, "leg l" still finds "Leg Left", while "Leg Right" fails at the "l"
    // after the space.
    QTest::keyClicks(filter, QStringLiteral("leg l"));
    QTreeWidgetItem* leg = Entry(f, QStringLiteral("Кость: Leg Left"));
    QVERIFY(!leg->isHidden());
    // Its parents stay to hold it; the rest goes.
    for (QTreeWidgetItem* up = leg->parent(); up != nullptr; up = up->parent()) {
      QVERIFY(!up->isHidden());
      QVERIFY(up->isExpanded());
    }
    QVERIFY(Entry(f, QStringLiteral("Кость: Leg Right"))->isHidden());
    QVERIFY(Entry(f, QStringLiteral("Кость: Head"))->isHidden());
    // A section with no matching entry is hidden whole.
    QVERIFY(Section(f, ModelSection::Geosets)->isHidden());
    QVERIFY(Section(f, ModelSection::Sequences)->isHidden());

    filter->clear();
    // Clearing the filter must show every entry again, sections and nested nodes alike.
    for (QTreeWidgetItemIterator it(Tree(f)); *it != nullptr; ++it) QVERIFY(!(*it)->isHidden());
  }
};

QTEST_MAIN(ModelPanelTest)
#include "model_panel_test.moc"
