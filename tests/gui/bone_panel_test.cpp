// Bone editing in the window: the panel that replaces the sequence list, the
// node list and its label, a typed turn taken back with Ctrl+Z, the overlay
// in the work area, "Очистить" asking first, the panel going whenever bone
// editing ends, and the status bar's hint of each module and tool.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "gui/gui_support.h"

using tarkel::CommandId;
using tarkel::EditorModule;
using tarkel::NodeNamed;
using tarkel::NodeOf;
using tarkel::testing::ModalScript;
using tarkel::testing::WindowFixture;

class BonePanelTest : public QObject {
  Q_OBJECT

 private:
  // Each step is checked before the next because every later check needs bone editing on. A
  // failing QVERIFY here returns only from this helper, so the calling test goes on and fails at
  // its own checks.
  static void OpenSampleInBoneEditing(WindowFixture& f) {
    f.window->OpenFromCommandLine(QStringLiteral(TARKEL_SAMPLE_DIR "/sample.mdl"));
    QVERIFY(f.window->GetEditor().HasModel());
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F3);
    QTRY_COMPARE(f.window->GetEditor().CurrentModule(), EditorModule::AnimationEditor);
    f.Find<QPushButton>("b_animEdit")->click();
    QVERIFY(f.window->GetEditor().BoneEditing());
  }

  // The sample with one node renamed: as many nodes, other names.
  static QString RenamedSample(const WindowFixture& f) {
    QFile sample(QStringLiteral(TARKEL_SAMPLE_DIR "/sample.mdl"));
    // On any read or write failure the helper returns an empty QString, and callers pass it on to
    // OpenFromCommandLine unchecked.
    if (!sample.open(QIODevice::ReadOnly)) return {};
    QByteArray text = sample.readAll();
    // Every occurrence of the quoted bone name is replaced. Only a name changes, so the file keeps
    // the same number of nodes as the sample.
    text.replace("Bone \"Head\"", "Bone \"Crown\"");
    const QString path = f.dir.filePath(QStringLiteral("renamed.mdl"));
    QFile renamed(path);
    // A short write counts as failure, the same as a file that cannot be opened.
    if (!renamed.open(QIODevice::WriteOnly) || renamed.write(text) != text.size()) return {};
    return path;
  }

  static QStringList ListedNodes(const WindowFixture& f) {
    auto* list = f.Find<QComboBox>("cb_bonelist");
    QStringList names;
    // Item texts are collected in list order, so two results compare by content and count.
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    return names;
  }

  static void ChooseNode(WindowFixture& f, const QString& name) {
    auto* list = f.Find<QComboBox>("cb_bonelist");
    // setCurrentIndex does not emit the activated signals, so textActivated is emitted by hand, as
    // a user's pick would. An unknown name gives index -1 and still emits the signal.
    list->setCurrentIndex(list->findText(name));
    emit list->textActivated(name);
  }

  // Pixels of the overlay's orange (the chosen node) in the work area.
  static int OrangePixels(WindowFixture& f) {
    // The work area is rendered into an image, so the count reflects what was last drawn.
    const QImage image = f.window->GetWorkArea()->grabFramebuffer();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The window is red above 240, green 111 to 144 and blue below 20. The result is a pixel
        // count, so 0 means nothing in that colour is drawn.
        if (c.red() > 240 && c.green() > 110 && c.green() < 145 && c.blue() < 20) ++count;
      }
    }
    return count;
  }

 private slots:
  void thePanelFollowsTheChosenNode() {
    WindowFixture f;
    OpenSampleInBoneEditing(f);
    // Before any node is chosen, the bone panel replaces pn_seq and sb_animcopy, the move tool is
    // disabled, the label is hidden and no orange is drawn.
    QVERIFY(f.Find<QWidget>("pn_boneedit")->isVisible());
    QVERIFY(!f.Find<QWidget>("pn_seq")->isVisible());
    QVERIFY(!f.Find<QWidget>("sb_animcopy")->isVisible());
    QVERIFY(!f.Find<QWidget>("sb_bonemove")->isEnabled());
    QVERIFY(!f.Find<QWidget>("Label30")->isVisible());
    QCOMPARE(OrangePixels(f), 0);

    ChooseNode(f, QStringLiteral("Head"));
    QVERIFY(f.Find<QWidget>("sb_bonemove")->isEnabled());
    QCOMPARE(f.Find<QLabel>("Label30")->text(), QStringLiteral("Тип объекта - кость"));
    // QTRY because the overlay appears only after a repaint.
    QTRY_VERIFY(OrangePixels(f) > 0);
    // The frame is saved to the temp directory for a person to look at; nothing asserts on the
    // file.
    f.window->GetWorkArea()->grabFramebuffer().save(
        QDir::temp().filePath(QStringLiteral("tarkel_bone_overlay.png")));

    // A typed quarter turn about x, taken back with Ctrl+Z.
    f.Find<QToolButton>("sb_bonerot")->click();
    auto* field = f.Find<QLineEdit>("ed_bonex");
    QVERIFY(field->isEnabled());
    field->setFocus();
    // Selecting all makes the typed 90 replace the field's old text instead of appending to it.
    // Return then commits the value.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("90"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(f.window->GetEditor().ModelModified());
    QVERIFY(f.Find<QWidget>("sb_animundo")->isEnabled());
    // Ctrl+Z goes to the work area, not the field. The model reading as unmodified again shows the
    // turn was taken back.
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(!f.window->GetEditor().ModelModified());

    // Button4 ends bone editing, and the sequence panel and sb_animcopy come back.
    f.Find<QPushButton>("Button4")->click();
    QVERIFY(!f.window->GetEditor().BoneEditing());
    QVERIFY(f.Find<QWidget>("pn_seq")->isVisible());
    QVERIFY(f.Find<QWidget>("sb_animcopy")->isVisible());
  }

  void clearingKeysAsksFirst() {
    WindowFixture f;
    OpenSampleInBoneEditing(f);
    const tarkel::Model& model = f.window->GetEditor().GetModel();
    // The lambda reads the model afresh on each call, so one function gives the count before and
    // after. It dereferences NodeNamed's result, so the sample must have a node named Head.
    const auto headKeys = [&] {
      const tarkel::TBone* head = NodeOf(model, *NodeNamed(model, "Head"));
      return model.Controllers[static_cast<std::size_t>(head->Node.RotationTrack)].KeyCount();
    };
    // This is the baseline that the No answer must leave untouched.
    const std::size_t keys = headKeys();
    QString caption;
    QString text;
    {
      // The script lives in its own scope, so each trigger gets its own scripted answer. The No
      // answer also captures the caption and text.
      ModalScript script;
      script.AnswerMessage(QMessageBox::No, &caption, &text);
      f.Find<QAction>("N20")->trigger();
      QTRY_VERIFY(script.Done());
    }
    QCOMPARE(caption, QStringLiteral("Удаление кадров анимации:"));
    // The whole timeline is shown: every sequence loses its keys.
    QCOMPARE(text, QStringLiteral("Удалить все ключевые кадры?\nКлючевые кадры в этом интервале "
                                  "удалятся и у анимаций: «Stand», «Walk», «Death»."));
    // Answering No must leave every Head rotation key in place.
    QCOMPARE(headKeys(), keys);
    {
      ModalScript script;
      script.AnswerMessage(QMessageBox::Yes);
      f.Find<QAction>("N20")->trigger();
      QTRY_VERIFY(script.Done());
    }
    // Yes removes all of Head's rotation keys and marks the model modified.
    QTRY_COMPARE(headKeys(), std::size_t{0});
    QVERIFY(f.window->GetEditor().ModelModified());
  }

  // The question names the other sequences whose interval the cleared
  // range overlaps, and only those.
  void clearingKeysNamesTheSequencesThatShareTheRange() {
    struct Case {
      // nullptr leaves Walk's start as loaded. The first case expects the question without any
      // list of sequences.
      const char* Walk;  // the start typed for "Walk" (2100 … 3100), or none
      const char* Want;
    };
    const Case cases[] = {
        {nullptr, "Удалить все ключевые кадры?"},
        {"1500",
         "Удалить все ключевые кадры?\nКлючевые кадры в этом интервале удалятся и у анимаций: "
         "«Stand»."},
    };
    // Each case gets a fresh fixture, so an edited start never carries over to the next case.
    for (const Case& c : cases) {
      WindowFixture f;
      f.window->OpenFromCommandLine(QStringLiteral(TARKEL_SAMPLE_DIR "/sample.mdl"));
      QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F3);
      QTRY_COMPARE(f.window->GetEditor().CurrentModule(), EditorModule::AnimationEditor);
      auto* list = f.Find<QComboBox>("cb_animlist");
      // Index 2 is taken to be Walk. activated is emitted by hand for the same reason as in
      // ChooseNode.
      list->setCurrentIndex(2);
      emit list->activated(2);  // "Walk"
      if (c.Walk != nullptr) {
        auto* start = f.Find<QLineEdit>("ed_minframe");
        start->setText(QString::fromLatin1(c.Walk));
        // QLineEdit::setText clears the modified flag, so it is set back as typing would leave it
        // before editingFinished is emitted.
        start->setModified(true);
        emit start->editingFinished();
      }
      f.Find<QPushButton>("b_animEdit")->click();
      QVERIFY(f.window->GetEditor().BoneEditing());
      ModalScript script;
      QString text;
      // Only the text is wanted, so no caption pointer is passed.
      script.AnswerMessage(QMessageBox::No, nullptr, &text);
      f.Find<QAction>("N20")->trigger();
      QTRY_VERIFY(script.Done());
      QCOMPARE(text, QString::fromUtf8(c.Want));
    }
  }

  void theBonePanelGoesWheneverBoneEditingEnds() {
    enum class Way { F1, Surface, OpenAnother };
    for (const Way way : {Way::F1, Way::Surface, Way::OpenAnother}) {
      // The failure message names the way by its enum value, 0 to 2.
      const QString where = QStringLiteral("way %1").arg(static_cast<int>(way));
      WindowFixture f;
      OpenSampleInBoneEditing(f);
      // Vertices chosen: the list of their bones shows too.
      ChooseNode(f, QStringLiteral("Head"));
      // Choosing the vertex tool and selecting all shows pn_listbones, so every way must also hide
      // that list.
      f.window->RunCommand(CommandId::NodeVertexTool);
      f.window->RunCommand(CommandId::SelectAll);
      QVERIFY(f.Find<QWidget>("pn_listbones")->isVisible());
      switch (way) {
        case Way::F1:
          QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F1);
          QTRY_COMPARE(f.window->GetEditor().CurrentModule(), EditorModule::VertexEditor);
          break;
        case Way::Surface:
          f.Find<QAction>("N15")->trigger();
          break;
        case Way::OpenAnother: {
          ModalScript script;
          // Opening another file while a model is loaded asks a question, and Yes lets the renamed
          // sample replace the model.
          script.AnswerMessage(QMessageBox::Yes);  // "Открыть новую модель?"
          f.window->OpenFromCommandLine(RenamedSample(f));
          QTRY_VERIFY(script.Done());
          break;
        }
      }
      // The panels are compared with the editor's actual state first, so a mismatch is reported as
      // a panel fault. The last check then demands that bone editing really ended.
      const bool bones = f.window->GetEditor().BoneEditing();
      QVERIFY2(f.Find<QWidget>("pn_boneedit")->isVisible() == bones, qPrintable(where));
      QVERIFY2(f.Find<QWidget>("pn_listbones")->isVisible() == bones, qPrintable(where));
      // pn_seq is expected only when bone editing is off and the animation editor is still
      // current. After F1 the vertex editor is current, so pn_seq must be hidden.
      const bool sequences =
          !bones && f.window->GetEditor().CurrentModule() == EditorModule::AnimationEditor;
      QVERIFY2(f.Find<QWidget>("pn_seq")->isVisible() == sequences, qPrintable(where));
      QVERIFY2(!bones, qPrintable(where));
    }
  }

  void theNodeListFollowsTheModelsNames() {
    WindowFixture f;
    OpenSampleInBoneEditing(f);
    // The sample's list is kept to compare its size and names with the renamed model's list.
    const QStringList sample = ListedNodes(f);
    QVERIFY(sample.contains(QStringLiteral("Head")));

    ModalScript script;
    script.AnswerMessage(QMessageBox::Yes);  // "Открыть новую модель?"
    f.window->OpenFromCommandLine(RenamedSample(f));
    QTRY_VERIFY(script.Done());
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F3);
    QTRY_COMPARE(f.window->GetEditor().CurrentModule(), EditorModule::AnimationEditor);
    f.Find<QPushButton>("b_animEdit")->click();
    QVERIFY(f.window->GetEditor().BoneEditing());
    const QStringList renamed = ListedNodes(f);
    // Equal sizes with Crown present and Head absent show the list was rebuilt from the new model,
    // not kept from the old one.
    QCOMPARE(renamed.size(), sample.size());
    QVERIFY(renamed.contains(QStringLiteral("Crown")));
    QVERIFY(!renamed.contains(QStringLiteral("Head")));
  }

  // The hint follows the module and its tool (the vertex editor's stayed in
  // the animation editor).
  void theStatusBarGivesTheHintOfTheModuleAndTool() {
    WindowFixture f;
    f.window->OpenFromCommandLine(QStringLiteral(TARKEL_SAMPLE_DIR "/sample.mdl"));
    QVERIFY(f.window->GetEditor().HasModel());
    const QString drag = QStringLiteral("Двигайте мышь с зажатой левой кнопкой для ");
    const QString pickVertices =
        QStringLiteral("Инструменты: кликните мышью по вершинам для их выделения");
    const QString pickBones = QStringLiteral("Кости: кликните мышью по кости для ее выделения");
    // key, command and click return deferred actions, so the table below can pair each action with
    // the hint expected after it. Every action captures the fixture by reference.
    const auto key = [&f](Qt::Key pressed) {
      return [&f, pressed] { QTest::keyClick(f.window->GetWorkArea(), pressed); };
    };
    const auto command = [&f](CommandId id) { return [&f, id] { f.window->RunCommand(id); }; };
    const auto click = [&f](const char* name) {
      return [&f, name] { f.Find<QAbstractButton>(name)->click(); };
    };
    const std::pair<std::function<void()>, QString> steps[] = {
        {[&f] { f.window->GetEditor().SelectAll(); }, pickVertices},
        {command(CommandId::MoveTool), drag + QStringLiteral("перемещения выделенных вершин")},
        {command(CommandId::RotateTool), drag + QStringLiteral("вращения выделенных вершин")},
        {command(CommandId::ScaleTool),
         drag + QStringLiteral("изменения размера выделенных вершин")},
        {key(Qt::Key_F3), QStringLiteral("Анимации: выберите анимацию в списке и кадр на линейке")},
        {click("sb_zoom"), drag + QStringLiteral("масштабирования")},
        {click("sb_animcross"),
         QStringLiteral("Анимации: выберите анимацию в списке и кадр на линейке")},
        {click("b_animEdit"), pickBones},
        {[&f] { ChooseNode(f, QStringLiteral("Head")); }, pickBones},
        {command(CommandId::NodeMoveTool), drag + QStringLiteral("перемещения выделенной кости")},
        {command(CommandId::NodeRotateTool), drag + QStringLiteral("вращения выделенной кости")},
        {command(CommandId::NodeVertexTool), pickVertices},
        {key(Qt::Key_F1), pickVertices},
    };
    // The steps run in table order and each depends on the state the previous one left. After F1
    // the expected hint is the vertex-picking one, not the scale hint shown before F3. QTRY lets
    // the label update after event processing.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      steps[i].first();
      QTRY_COMPARE(f.Find<QLabel>("status_text")->text(), steps[i].second);
    }
  }
};

// QTEST_MAIN supplies main, which runs every private slot as a test. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BonePanelTest)
#include "bone_panel_test.moc"
