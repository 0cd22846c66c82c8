// The key editor below the properties of the "Модель" dock, and the
// timeline's stamps of the chosen node: a key added at the current frame and
// taken back by one undo step, the stamps of the chosen node alone, and a
// stamp dragged moving its keys as one step.

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/timeline_strip.h"
#include "edit/animation/timeline.h"
#include "gui/gui_support.h"

using tarkel::CommandId;
using tarkel::testing::WindowFixture;

class KeyEditorTest : public QObject {
  Q_OBJECT

 private:
  static void OpenSample(WindowFixture& f) { tarkel::testing::OpenSampleWithModelPanel(f); }

  // Chooses the tree's entry of exactly this text.
  static void ChooseEntry(const WindowFixture& f, const QString& text) {
    auto* tree = f.Find<QTreeWidget>("tv_model");
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      if ((*it)->text(0) == text) {
        tree->setCurrentItem(*it);
        return;
      }
    }
    QFAIL("no such entry");
  }

  // Chooses the properties' row of the field named so.
  static void ChooseProperty(const WindowFixture& f, const QString& field) {
    auto* table = f.Find<QTableWidget>("tw_properties");
    for (int row = 0; row < table->rowCount(); ++row) {
      if (table->item(row, 0)->text() == field) {
        table->setCurrentCell(row, 1);
        return;
      }
    }
    QFAIL("no such property");
  }

 private slots:
  void aKeyAddedAtTheCurrentFrameIsTakenBackByOneUndoStep() {
    WindowFixture f;
    OpenSample(f);
    f.window->RunCommand(CommandId::AnimationEditor);
    QVERIFY(f.window->GetEditor().SetFrame(500));
    ChooseEntry(f, QStringLiteral("Кость: Head"));
    ChooseProperty(f, QStringLiteral("Перемещение"));
    auto* keys = f.Find<QTableWidget>("tw_keys");
    auto* add = f.Find<QPushButton>("b_keyadd");
    QVERIFY(add->isEnabled());
    QCOMPARE(keys->rowCount(), 0);
    const std::size_t undoDepth = f.window->GetEditor().History().UndoDepth();

    add->click();
    QCOMPARE(keys->rowCount(), 1);
    QCOMPARE(keys->item(0, 0)->text(), QStringLiteral("500"));
    QCOMPARE(keys->item(0, 1)->text(), QStringLiteral("0 0 0"));
    QCOMPARE(f.window->GetEditor().History().UndoDepth(), undoDepth + 1);
    QVERIFY(f.window->GetEditor().GetModel().Bones[1].Node.TranslationTrack >= 0);

    f.window->RunCommand(CommandId::Undo);
    QCOMPARE(keys->rowCount(), 0);
    QCOMPARE(f.window->GetEditor().GetModel().Bones[1].Node.TranslationTrack, -1);
    QCOMPARE(f.window->GetEditor().History().UndoDepth(), undoDepth);
  }

  void keysAreEditedInPlaceMovedToATypedFrameAndTheTrackChanged() {
    WindowFixture f;
    OpenSample(f);
    f.window->RunCommand(CommandId::AnimationEditor);
    ChooseEntry(f, QStringLiteral("Кость: Head"));
    ChooseProperty(f, QStringLiteral("Вращение"));
    auto* keys = f.Find<QTableWidget>("tw_keys");
    QCOMPARE(keys->rowCount(), 4);
    QVERIFY(keys->isColumnHidden(2));
    const auto& track = [&f]() -> const tarkel::TController& {
      const tarkel::Model& model = f.window->GetEditor().GetModel();
      return model.Controllers[static_cast<std::size_t>(model.Bones[1].Node.RotationTrack)];
    };

    // A frame typed in its cell moves the key; a value typed sets it.
    keys->item(1, 0)->setText(QStringLiteral("800"));
    QTRY_COMPARE(track().Frame(1), 800);
    keys->item(1, 1)->setText(QStringLiteral("0 0 2 0"));
    QTRY_COMPARE(track().Key(1).Value, (tarkel::TrackValue{0, 0, 1, 0}));
    // Text that is no key shows the key again.
    keys->item(1, 1)->setText(QStringLiteral("x"));
    QTRY_COMPARE(keys->item(1, 1)->text(), QStringLiteral("0 0 1 0"));

    // The selected key to a typed frame.
    keys->selectRow(2);
    f.Find<QSpinBox>("ed_keyframe")->setValue(1500);
    f.Find<QPushButton>("b_keymove")->click();
    QCOMPARE(track().Frame(2), 1500);

    // Bezier shows the tangents.
    auto* interpolation = f.Find<QComboBox>("cb_keyinterp");
    interpolation->setCurrentIndex(3);
    emit interpolation->activated(3);
    QCOMPARE(track().InterpType(), tarkel::kBezier);
    QVERIFY(!keys->isColumnHidden(2));
    QCOMPARE(keys->item(1, 2)->text(), QStringLiteral("0 0 1 0"));

    // Static: the bone keeps no rotation track; animated again: one key.
    auto* flip = f.Find<QPushButton>("b_keystatic");
    flip->click();
    QCOMPARE(f.window->GetEditor().GetModel().Bones[1].Node.RotationTrack, -1);
    QCOMPARE(keys->rowCount(), 0);
    flip->click();
    QCOMPARE(keys->rowCount(), 1);
  }

  void theTimelineStampsTheChosenNodesKeysAndADraggedStampMovesThem() {
    WindowFixture f;
    OpenSample(f);
    f.window->RunCommand(CommandId::AnimationEditor);
    auto* strip = f.Find<tarkel::app::TimelineStrip>("pb_anim");
    const std::vector<int32_t> every = f.window->GetEditor().Animation().Stamps;
    QCOMPARE(strip->Stamps(), every);
    ChooseEntry(f, QStringLiteral("Кость: Head"));
    QCOMPARE(strip->Stamps(), (std::vector<int32_t>{0, 700, 1400, 2000}));

    const tarkel::AnimationState& animation = f.window->GetEditor().Animation();
    const int y = strip->height() / 4;
    const int from = tarkel::FrameToX(700, animation.Range, strip->width());
    const int to = tarkel::FrameToX(1000, animation.Range, strip->width());
    const std::size_t undoDepth = f.window->GetEditor().History().UndoDepth();
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(from, y));
    QTest::mouseMove(strip, QPoint(to, y));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(to, y));
    const int32_t moved = tarkel::XToFrame(to, animation.Range, strip->width());
    QCOMPARE(strip->Stamps(), (std::vector<int32_t>{0, moved, 1400, 2000}));
    QCOMPARE(f.window->GetEditor().History().UndoDepth(), undoDepth + 1);
    f.window->RunCommand(CommandId::Undo);
    QCOMPARE(strip->Stamps(), (std::vector<int32_t>{0, 700, 1400, 2000}));
  }
};

QTEST_MAIN(KeyEditorTest)
#include "key_editor_test.moc"
