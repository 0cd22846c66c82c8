// Editing in the window: every command reaches its controls, the selection
// rectangle with its rubber band, undo and redo by key, the vertex tools by
// mouse and by typed values.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "app/state_controls.h"
#include "gui/gui_support.h"
#include "missing_files.h"

using tarkel::CommandId;
using tarkel::Vec3;
using tarkel::testing::BoxModel;
using tarkel::testing::ModalScript;
using tarkel::testing::WindowFixture;

class EditingTest : public QObject {
  Q_OBJECT

 private:
  static void OpenBoxes(WindowFixture& f, float size = 120) {
    f.window->OpenFromCommandLine(f.Write(BoxModel(1, size), QStringLiteral("boxes.mdl")));
    QVERIFY(f.window->GetEditor().HasModel());
  }

  // The zoom the pixel distances below were chosen for, whatever the fit.
  static void TypeZoom(const WindowFixture& f, const char* percent) {
    auto* zoom = f.Find<QLineEdit>("ed_zoom");
    zoom->setText(QString::fromLatin1(percent));
    QTest::keyClick(zoom, Qt::Key_Return);
  }

  static QString Label(const WindowFixture& f, const char* name) {
    return f.Find<QLabel>(name)->text();
  }

  static const std::vector<Vec3>& Vertices(const WindowFixture& f) {
    return f.window->GetEditor().GetModel().Geosets[0].Vertices;
  }

  // A click where vertex `index` of the current geoset shows.
  static void ClickVertex(const WindowFixture& f, int32_t index) {
    const tarkel::Editor& editor = f.window->GetEditor();
    const tarkel::ScreenProjector projector(editor.Matrices(), editor.GetViewport());
    const tarkel::WindowPoint at =
        projector.Project(editor.GetModel()
                              .Geosets[static_cast<std::size_t>(editor.CurrentGeoset() - 1)]
                              .Vertices[static_cast<std::size_t>(index)]);
    QTest::mouseClick(f.window->GetWorkArea(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(at.X), qRound(at.Y)));
  }

  // A left-button drag over the work area from one point to another.
  static void Drag(QWidget* area, QPoint from, QPoint to,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(area, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(area, (from + to) / 2);
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, modifiers, to);
  }

  // The most black pixels in one column next to x: where a one-pixel line
  // lands within a pixel of its coordinate is the paint engine's choice.
  static int BlackPixelsNear(const QImage& image, int x) {
    int most = 0;
    for (int column = x - 1; column <= x + 1; ++column) {
      int black = 0;
      for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(column, y);
        if (qRed(pixel) < 30 && qGreen(pixel) < 30 && qBlue(pixel) < 30) ++black;
      }
      most = std::max(most, black);
    }
    return most;
  }

 private slots:
  void everyCommandControlExists() {
    WindowFixture f;
    for (const tarkel::CommandInfo& command : tarkel::Commands()) {
      QVERIFY2(command.MenuItem != nullptr || command.Buttons[0] != nullptr,
               qPrintable(QStringLiteral("command %1 has no control").arg(int(command.Id))));
      if (command.MenuItem != nullptr) {
        QVERIFY2(f.Find<QAction>(command.MenuItem) != nullptr, command.MenuItem);
      }
      for (const char* button : command.Buttons) {
        if (button != nullptr) QVERIFY2(f.Find<QAbstractButton>(button) != nullptr, button);
      }
    }
    for (const tarkel::app::StateControl& control : tarkel::app::StateControlTable()) {
      QVERIFY2(f.Find<QObject>(control.Name) != nullptr, control.Name);
    }
    QCOMPARE(f.Find<QAction>("CtrlY1")->text(), QStringLiteral("Повторить (Ctrl+Y)"));
  }

  void aRectangleSelectsWithItsRubberBandAndUndoTakesItBack() {
    WindowFixture f;
    OpenBoxes(f);
    TypeZoom(f, "99");
    QWidget* area = f.window->GetWorkArea();
    const QPoint from(4, 4);
    const QPoint to(area->width() - 5, area->height() - 5);
    const int gridLines = BlackPixelsNear(f.window->GetWorkArea()->grabFramebuffer(), from.x());
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(area, to);
    // The outline follows the pointer over the picture while the button is
    // down, and is gone after the release.
    QVERIFY(BlackPixelsNear(f.window->GetWorkArea()->grabFramebuffer(), from.x()) >
            area->height() / 2);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(BlackPixelsNear(f.window->GetWorkArea()->grabFramebuffer(), from.x()), gridLines);
    QCOMPARE(Label(f, "l_vselect"), QStringLiteral("Выделено: 8"));
    QVERIFY(f.Find<QAction>("CtrlZ1")->isEnabled());
    QVERIFY(f.Find<QToolButton>("sb_imove")->isEnabled());

    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(Label(f, "l_vselect"), QStringLiteral("Выделено: 0"));
    QVERIFY(!f.Find<QAction>("CtrlZ1")->isEnabled());
    QVERIFY(f.Find<QAction>("CtrlY1")->isEnabled());
    QTest::keyClick(area, Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(Label(f, "l_vselect"), QStringLiteral("Выделено: 8"));
    // A selection changes no data.
    QVERIFY(!f.window->GetEditor().ModelModified());
  }

  void hideAndShowAllFollowTheirButtons() {
    WindowFixture f;
    OpenBoxes(f);
    f.Find<QAction>("CtrlA1")->trigger();
    QCOMPARE(Label(f, "l_vselect"), QStringLiteral("Выделено: 8"));
    f.Find<QAbstractButton>("b_hide")->click();
    QCOMPARE(Label(f, "l_vhide"), QStringLiteral("Скрыто: 8"));
    QCOMPARE(Label(f, "l_vselect"), QStringLiteral("Выделено: 0"));
    QVERIFY(!f.Find<QAbstractButton>("b_hide")->isEnabled());
    QVERIFY(f.Find<QAbstractButton>("b_showall")->isEnabled());
    QVERIFY(f.Find<QToolButton>("sb_select")->isChecked());
    f.Find<QAbstractButton>("b_showall")->click();
    QCOMPARE(Label(f, "l_vhide"), QStringLiteral("Скрыто: 0"));
    QVERIFY(!f.Find<QAbstractButton>("b_showall")->isEnabled());
  }

  void theMoveToolDragsAndTypedValuesMoveTheSelection() {
    WindowFixture f;
    OpenBoxes(f);
    TypeZoom(f, "99");
    const std::vector<Vec3> before = Vertices(f);
    f.Find<QAction>("CtrlA1")->trigger();
    f.Find<QToolButton>("sb_imove")->click();
    QVERIFY(f.Find<QToolButton>("sb_imove")->isChecked());
    QVERIFY(f.Find<QLineEdit>("ed_ix")->isEnabled());
    QCOMPARE(f.Find<QLineEdit>("ed_ix")->text(), QStringLiteral("0.00000"));

    // The selection follows the pointer on screen, in the plane facing the
    // viewer.
    QWidget* area = f.window->GetWorkArea();
    const tarkel::Editor& editor = f.window->GetEditor();
    const tarkel::ScreenProjector projector(editor.Matrices(), editor.GetViewport());
    const tarkel::WindowPoint start = projector.Project(editor.SelectionCentre());
    Drag(area, QPoint(100, 100), QPoint(120, 100));
    const tarkel::WindowPoint end = projector.Project(editor.SelectionCentre());
    QVERIFY2(std::abs(end.X - start.X - 20) <= 1 && std::abs(end.Y - start.Y) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(end.X - start.X).arg(end.Y - start.Y)));
    QVERIFY(f.window->GetEditor().ModelModified());

    auto* x = f.Find<QLineEdit>("ed_ix");
    x->setText(QStringLiteral("500"));
    QTest::keyClick(x, Qt::Key_Return);
    QCOMPARE(f.window->GetEditor().SelectionCentre().x, 500.0f);
    QCOMPARE(x->text(), QStringLiteral("500.00000"));

    f.Find<QAction>("CtrlZ1")->trigger();
    f.Find<QAction>("CtrlZ1")->trigger();
    QCOMPARE(Vertices(f), before);
    QVERIFY(!f.window->GetEditor().ModelModified());
  }

  void insertingA3dsMeshAddsAGeosetThatUndoTakesAway() {
    WindowFixture f;
    OpenBoxes(f);
    auto* geosets = f.Find<QComboBox>("cb_obj");
    QCOMPARE(geosets->count(), 1);
    QVERIFY(!f.Find<QAction>("N19")->isEnabled());  // needs one selected vertex
    ClickVertex(f, 2);
    QCOMPARE(Label(f, "l_vselect"), QStringLiteral("Выделено: 1"));
    QVERIFY(f.Find<QAction>("N19")->isEnabled());

    const QString mesh = QStringLiteral(TARKEL_CORPUS_DIR
                                        "/3ds/assimp__assimp__test__models__3DS__RotatingCube.3DS");
    if (!QFile::exists(mesh)) TARKEL_QSKIP_MISSING(mesh.toStdString());
    ModalScript script;
    QString title;
    script.ChooseFile(QStringLiteral("od_3ds"), mesh, &title);
    f.Find<QAction>("N19")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(title, QStringLiteral("Выберите 3DS-файл для импорта"));
    QCOMPARE(geosets->count(), 2);
    QCOMPARE(geosets->currentText(), QStringLiteral("2"));
    QCOMPARE(f.Find<QListWidget>("clb_geolist")->count(), 2);
    QCOMPARE(f.window->GetEditor().CurrentGeoset(), 2);

    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(geosets->count(), 1);
    QCOMPARE(f.window->GetEditor().GetModel().Geosets.size(), std::size_t{1});
    QCOMPARE(f.window->GetEditor().CurrentGeoset(), 1);
  }

  void deletingEveryVertexOfAGeosetRemovesItWithItsMessage() {
    WindowFixture f;
    f.window->OpenFromCommandLine(f.Write(BoxModel(3), QStringLiteral("boxes.mdl")));
    QVERIFY(f.window->GetEditor().HasModel());
    auto* geosets = f.Find<QComboBox>("cb_obj");
    geosets->setCurrentIndex(1);
    emit geosets->activated(1);
    QCOMPARE(f.window->GetEditor().CurrentGeoset(), 2);
    f.Find<QAction>("CtrlA1")->trigger();

    ModalScript script;
    QString caption;
    QString text;
    script.AnswerMessage(QMessageBox::Ok, &caption, &text);
    f.Find<QAbstractButton>("sb_del")->click();
    QTRY_VERIFY(script.Done());
    QCOMPARE(caption, QStringLiteral("Внимание:"));
    QCOMPARE(text, QStringLiteral("Поверхность удалена"));
    QCOMPARE(geosets->count(), 2);
    QCOMPARE(geosets->currentText(), QStringLiteral("1 — Box.blp"));
  }

  void theWorkingPlaneFollowsItsRadioButtons() {
    WindowFixture f;
    OpenBoxes(f);
    const tarkel::Editor& editor = f.window->GetEditor();
    // "Экран", the plane facing the viewer, is chosen from the start.
    QVERIFY(f.Find<QRadioButton>("rb_screen")->isChecked());
    QVERIFY(f.Find<QRadioButton>("rb_bscreen")->isChecked());
    QCOMPARE(editor.CurrentWorkPlane(), tarkel::WorkPlane::Screen);
    QCOMPARE(editor.BonePlane(), tarkel::WorkPlane::Screen);
    const std::pair<const char*, tarkel::WorkPlane> buttons[] = {
        {"yz", tarkel::WorkPlane::YZ},
        {"xz", tarkel::WorkPlane::XZ},
        {"xy", tarkel::WorkPlane::XY},
        {"screen", tarkel::WorkPlane::Screen}};
    for (const auto& [plane, want] : buttons) {
      f.Find<QRadioButton>(qPrintable(QStringLiteral("rb_") + plane))->click();
      QCOMPARE(editor.CurrentWorkPlane(), want);
    }
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F3);
    QTRY_COMPARE(editor.CurrentModule(), tarkel::EditorModule::AnimationEditor);
    f.Find<QAbstractButton>("b_animEdit")->click();
    for (const auto& [plane, want] : buttons) {
      f.Find<QRadioButton>(qPrintable(QStringLiteral("rb_b") + plane))->click();
      QCOMPARE(editor.BonePlane(), want);
    }
  }

  // Each plane button says where its axes point in the view shown, and says
  // it anew when the view turns; the bone tools' buttons say the same.
  void planeHintsFollowTheView() {
    WindowFixture f;
    OpenBoxes(f);
    const QString screen =
        QStringLiteral("Плоскость экрана, обращенная к вам; отражение и ввод чисел — в плоскости ");
    struct Case {
      const char* Preset;
      const char* XY;
      const char* ZX;
      const char* YZ;
      const char* Facing;
    };
    const Case cases[] = {
        {"N7", "X — к вам, Y — вправо", "Z — вверх, X — к вам", "Y — вправо, Z — вверх", "YZ"},
        {"N5", "X — вправо, Y — вверх", "Z — к вам, X — вправо", "Y — вверх, Z — к вам", "XY"},
        {"N3", "X — влево, Y — к вам", "Z — вверх, X — влево", "Y — к вам, Z — вверх", "ZX"},
    };
    for (const Case& c : cases) {
      f.Find<QAction>(c.Preset)->trigger();
      const std::pair<const char*, QString> hints[] = {
          {"rb_xy", QString::fromUtf8(c.XY)},  {"rb_xz", QString::fromUtf8(c.ZX)},
          {"rb_yz", QString::fromUtf8(c.YZ)},  {"rb_screen", screen + c.Facing},
          {"rb_bxy", QString::fromUtf8(c.XY)}, {"rb_bscreen", screen + c.Facing}};
      for (const auto& [name, hint] : hints) {
        QVERIFY2(f.Find<QRadioButton>(name)->toolTip() == hint,
                 qPrintable(QStringLiteral("%1 %2: %3")
                                .arg(c.Preset, name, f.Find<QRadioButton>(name)->toolTip())));
      }
    }
  }
};

QTEST_MAIN(EditingTest)
#include "editing_test.moc"
