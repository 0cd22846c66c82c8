// The node commands of the "Модель" dock: a node created from the tree's
// context menu below the chosen node and named in place, a node dropped on
// another re-parented as one undo step (a cycle refused with its reason), a
// deletion telling how many vertices went to the parent, and the Delete key
// of the tree.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/model_panel.h"
#include "app/russian_model_texts.h"
#include "app/text_codec.h"
#include "gui/gui_support.h"

using tarkel::CommandId;
using tarkel::Editor;
using tarkel::Model;
using tarkel::NodeHandle;
using tarkel::NodeHeader;
using tarkel::NodeKind;
using tarkel::NodeNamedAnyKind;
using tarkel::testing::WindowFixture;

class ModelPanelNodesTest : public QObject {
  Q_OBJECT

 private:
  static void OpenSample(WindowFixture& f) { tarkel::testing::OpenSampleWithModelPanel(f); }

  static QTreeWidget* Tree(const WindowFixture& f) { return f.Find<QTreeWidget>("tv_model"); }

  static QTreeWidgetItem* Entry(const WindowFixture& f, const QString& text) {
    for (QTreeWidgetItemIterator it(Tree(f)); *it != nullptr; ++it) {
      if ((*it)->text(0) == text) return *it;
    }
    return nullptr;
  }

  // The user chooses the entry, as a click does.
  static QTreeWidgetItem* Choose(const WindowFixture& f, const QString& text) {
    QTreeWidgetItem* item = Entry(f, text);
    if (item != nullptr) Tree(f)->setCurrentItem(item);
    return item;
  }

  static const tarkel::TNode* Node(const WindowFixture& f, const char* name) {
    const Model& model = f.window->GetEditor().GetModel();
    const std::optional<NodeHandle> node = NodeNamedAnyKind(model, name);
    return node ? NodeHeader(model, *node) : nullptr;
  }

  static QString Status(const WindowFixture& f) { return f.Find<QLabel>("status_text")->text(); }

  static std::size_t UndoDepth(const WindowFixture& f) {
    return f.window->GetEditor().History().UndoDepth();
  }

 private slots:
  void aNodeCreatedFromTheContextMenuIsChosenAndNamedInPlace() {
    WindowFixture f;
    OpenSample(f);
    QTreeWidgetItem* head = Choose(f, QStringLiteral("Кость: Head"));
    QVERIFY(head != nullptr);
    QCOMPARE(f.window->GetEditor().HighlightedNode(),
             NodeNamedAnyKind(f.window->GetEditor().GetModel(), "Head"));

    emit Tree(f)->customContextMenuRequested(Tree(f)->visualItemRect(head).center());
    auto* menu = f.Find<QMenu>("NodesMenu");
    QTRY_VERIFY(menu->isVisible());
    QStringList captions;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) captions.push_back(action->text());
    }
    QCOMPARE(captions, (QStringList{"Создать кость", "Создать помощник", "Создать точку крепления",
                                    "Создать событие", "Создать форму столкновения", "Удалить",
                                    "Переименовать", "Дублировать"}));
    f.Find<QAction>("NodeBone1")->trigger();
    menu->hide();

    // "Кость 1" below Head, its entry chosen and its name open for typing.
    // Held in the model's code page.
    const std::string name = tarkel::app::EncodeModelText(QStringLiteral("Кость 1"));
    QVERIFY(Node(f, name.c_str()) != nullptr);
    QCOMPARE(Node(f, name.c_str())->Parent, Node(f, "Head")->ObjectId);
    QTreeWidgetItem* entry = Tree(f)->currentItem();
    QCOMPARE(entry->text(0), QStringLiteral("Кость: Кость 1"));
    QCOMPARE(entry->parent()->text(0), QStringLiteral("Кость: Head"));
    QCOMPARE(UndoDepth(f), std::size_t{1});

    auto* field = Tree(f)->viewport()->findChild<QLineEdit*>();
    QTRY_VERIFY(field != nullptr && field->isVisible());
    QCOMPARE(field->text(), QStringLiteral("Кость 1"));
    field->setText(QStringLiteral("Tail"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(Node(f, "Tail") != nullptr);
    QCOMPARE(Tree(f)->currentItem()->text(0), QStringLiteral("Кость: Tail"));
    QCOMPARE(UndoDepth(f), std::size_t{2});

    // A second bone takes the next free default name; a name taken is refused.
    f.window->RunCommand(CommandId::CreateBone);
    QCOMPARE(Tree(f)->currentItem()->text(0), QStringLiteral("Кость: Кость 1"));
    QCOMPARE(Tree(f)->currentItem()->parent()->text(0), QStringLiteral("Кость: Tail"));
    emit f.window->findChild<tarkel::app::ModelPanel*>()->RenameAsked(
        *f.window->GetEditor().HighlightedNode(), QStringLiteral("Head"));
    QCOMPARE(Status(f), tarkel::app::NodeRefusalText(tarkel::NodeRefusal::NameTaken));
  }

  void aDropReparentsAsOneUndoStepAndACycleIsRefused() {
    WindowFixture f;
    OpenSample(f);
    const int32_t head = Node(f, "Head")->ObjectId;
    const int32_t before = Node(f, "Leg Left")->Parent;

    // Leg Left dropped on Head: the tree reports the drop through DropEntry.
    auto* panel = f.window->findChild<tarkel::app::ModelPanel*>();
    const tarkel::ModelEntryId nodes = {tarkel::ModelEntryKind::Section,
                                        static_cast<int32_t>(tarkel::ModelSection::Nodes), -1};
    const tarkel::ModelEntryId body = {tarkel::ModelEntryKind::Bone, 0, -1};
    const tarkel::ModelEntryId headEntry = {tarkel::ModelEntryKind::Bone, 1, -1};
    const tarkel::ModelEntryId legEntry = {tarkel::ModelEntryKind::Bone, 2, -1};
    Choose(f, QStringLiteral("Кость: Leg Left"));
    panel->DropEntry(legEntry, headEntry);
    QCOMPARE(Node(f, "Leg Left")->Parent, head);
    QCOMPARE(UndoDepth(f), std::size_t{1});
    QCOMPARE(Entry(f, QStringLiteral("Кость: Leg Left"))->parent()->text(0),
             QStringLiteral("Кость: Head"));
    // The node dropped stays chosen.
    QCOMPARE(Tree(f)->currentItem()->text(0), QStringLiteral("Кость: Leg Left"));
    f.window->RunCommand(CommandId::Undo);
    QCOMPARE(Node(f, "Leg Left")->Parent, before);
    QCOMPARE(UndoDepth(f), std::size_t{0});

    // On the nodes' section: a root.
    panel->DropEntry(headEntry, nodes);
    QCOMPARE(Node(f, "Head")->Parent, -1);
    QCOMPARE(Entry(f, QStringLiteral("Кость: Head"))->parent(),
             Tree(f)->topLevelItem(static_cast<int>(tarkel::ModelSection::Nodes)));
    QCOMPARE(UndoDepth(f), std::size_t{1});
    f.window->RunCommand(CommandId::Undo);

    // Body onto Head, its own child: refused, and nothing changed.
    const Model unedited = f.window->GetEditor().GetModel();
    panel->DropEntry(body, headEntry);
    QCOMPARE(Status(f), tarkel::app::NodeRefusalText(tarkel::NodeRefusal::ParentCycle));
    QVERIFY(f.window->GetEditor().GetModel() == unedited);
    // Entries that are no node neither move nor take nodes.
    panel->DropEntry(nodes, headEntry);
    panel->DropEntry(headEntry, {tarkel::ModelEntryKind::Geoset, 0, -1});
    QVERIFY(f.window->GetEditor().GetModel() == unedited);
  }

  void aDeletionTellsHowManyVerticesWentToTheParent() {
    WindowFixture f;
    OpenSample(f);
    Editor alone;
    QVERIFY(alone.Open(TARKEL_SAMPLE_DIR "/sample.mdl").Opened);
    const int32_t rebound =
        alone.DeleteNode(*NodeNamedAnyKind(alone.GetModel(), "Body")).ReboundVertices;
    QVERIFY(rebound > 0);

    QVERIFY(!f.Find<QAction>("NodeDelete1")->isEnabled());  // no node chosen
    Choose(f, QStringLiteral("Кость: Body"));
    QVERIFY(f.Find<QAction>("NodeDelete1")->isEnabled());
    f.window->RunCommand(CommandId::DeleteNode);
    QVERIFY(Node(f, "Body") == nullptr);
    QCOMPARE(Status(f),
             QStringLiteral("Удалён узел «Body»; вершин привязано к родителю: %1").arg(rebound));
    // Its parent is chosen in its place.
    QCOMPARE(Tree(f)->currentItem()->text(0), QStringLiteral("Помощник: Root"));

    // Root now moves vertices alone and has no parent to take them.
    f.window->RunCommand(CommandId::DeleteNode);
    QCOMPARE(Status(f), tarkel::app::NodeRefusalText(tarkel::NodeRefusal::NoParentForVertices));
    QVERIFY(Node(f, "Root") != nullptr);
  }

  void theDeleteKeyOfTheTreeDeletesTheChosenNode() {
    WindowFixture f;
    OpenSample(f);
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    Choose(f, QStringLiteral("Кость: Head"));
    Tree(f)->setFocus();
    QTRY_VERIFY(Tree(f)->hasFocus());
    QTest::keyClick(Tree(f), Qt::Key_Delete);
    QVERIFY(Node(f, "Head") == nullptr);
    QCOMPARE(UndoDepth(f), std::size_t{1});
    QCOMPARE(Tree(f)->currentItem()->text(0), QStringLiteral("Кость: Body"));
    // A section is no node: the key does nothing there.
    Choose(f, QStringLiteral("Узлы (7)"));
    QTest::keyClick(Tree(f), Qt::Key_Delete);
    QCOMPARE(UndoDepth(f), std::size_t{1});
  }
};

QTEST_MAIN(ModelPanelNodesTest)
#include "model_panel_nodes_test.moc"
