// Bone editing in the window: the panel that replaces the sequence list, the
// node list and its label, a typed turn taken back with Ctrl+Z, the overlay
// in the work area, and "Очистить" asking first.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "gui/gui_support.h"

using tarkel::EditorModule;
using tarkel::NodeNamed;
using tarkel::NodeOf;
using tarkel::testing::ModalScript;
using tarkel::testing::WindowFixture;

class BonePanelTest : public QObject {
  Q_OBJECT

 private:
  static void OpenSampleInBoneEditing(WindowFixture& f) {
    f.window->OpenFromCommandLine(QStringLiteral(TARKEL_SAMPLE_DIR "/sample.mdl"));
    QVERIFY(f.window->GetEditor().HasModel());
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F3);
    QTRY_COMPARE(f.window->GetEditor().CurrentModule(), EditorModule::AnimationEditor);
    f.Find<QPushButton>("b_animEdit")->click();
    QVERIFY(f.window->GetEditor().BoneEditing());
  }

  static void ChooseNode(WindowFixture& f, const QString& name) {
    auto* list = f.Find<QComboBox>("cb_bonelist");
    list->setCurrentIndex(list->findText(name));
    emit list->textActivated(name);
  }

  // Pixels of the overlay's orange (the chosen node) in the work area.
  static int OrangePixels(WindowFixture& f) {
    const QImage image = f.window->GetWorkArea()->grabFramebuffer();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 240 && c.green() > 110 && c.green() < 145 && c.blue() < 20) ++count;
      }
    }
    return count;
  }

 private slots:
  void thePanelFollowsTheChosenNode() {
    WindowFixture f;
    OpenSampleInBoneEditing(f);
    QVERIFY(f.Find<QWidget>("pn_boneedit")->isVisible());
    QVERIFY(!f.Find<QWidget>("pn_seq")->isVisible());
    QVERIFY(!f.Find<QWidget>("sb_animcopy")->isVisible());
    QVERIFY(!f.Find<QWidget>("sb_bonemove")->isEnabled());
    QVERIFY(!f.Find<QWidget>("Label30")->isVisible());
    QCOMPARE(OrangePixels(f), 0);

    ChooseNode(f, QStringLiteral("Head"));
    QVERIFY(f.Find<QWidget>("sb_bonemove")->isEnabled());
    QCOMPARE(f.Find<QLabel>("Label30")->text(), QStringLiteral("Тип объекта - кость"));
    QTRY_VERIFY(OrangePixels(f) > 0);
    f.window->GetWorkArea()->grabFramebuffer().save(
        QDir::temp().filePath(QStringLiteral("tarkel_bone_overlay.png")));

    // A typed quarter turn about x, taken back with Ctrl+Z.
    f.Find<QToolButton>("sb_bonerot")->click();
    auto* field = f.Find<QLineEdit>("ed_bonex");
    QVERIFY(field->isEnabled());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("90"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(f.window->GetEditor().ModelModified());
    QVERIFY(f.Find<QWidget>("sb_animundo")->isEnabled());
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(!f.window->GetEditor().ModelModified());

    f.Find<QPushButton>("Button4")->click();
    QVERIFY(!f.window->GetEditor().BoneEditing());
    QVERIFY(f.Find<QWidget>("pn_seq")->isVisible());
    QVERIFY(f.Find<QWidget>("sb_animcopy")->isVisible());
  }

  void clearingKeysAsksFirst() {
    WindowFixture f;
    OpenSampleInBoneEditing(f);
    const tarkel::Model& model = f.window->GetEditor().GetModel();
    const auto headKeys = [&] {
      const tarkel::TBone* head = NodeOf(model, *NodeNamed(model, "Head"));
      return model.Controllers[static_cast<std::size_t>(head->RotationTrack)].KeyCount();
    };
    const std::size_t keys = headKeys();
    QString caption;
    QString text;
    {
      ModalScript script;
      script.AnswerMessage(QMessageBox::No, &caption, &text);
      f.Find<QAction>("N20")->trigger();
      QTRY_VERIFY(script.Done());
    }
    QCOMPARE(caption, QStringLiteral("Удаление кадров анимации:"));
    QCOMPARE(text, QStringLiteral("Удалить все ключевые кадры?"));
    QCOMPARE(headKeys(), keys);
    {
      ModalScript script;
      script.AnswerMessage(QMessageBox::Yes);
      f.Find<QAction>("N20")->trigger();
      QTRY_VERIFY(script.Done());
    }
    QTRY_COMPARE(headKeys(), std::size_t{0});
    QVERIFY(f.window->GetEditor().ModelModified());
  }
};

QTEST_MAIN(BonePanelTest)
#include "bone_panel_test.moc"
