// The work area: the camera tools, presets and fields, mouse drags and the
// wheel, the drawn picture, and the proportions kept on resizing.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

#include "gui/gui_support.h"

using tarkel::CameraField;
using tarkel::ViewCamera;
using tarkel::testing::BoxModel;
using tarkel::testing::WindowFixture;

class ViewTest : public QObject {
  Q_OBJECT

 private:
  static void OpenBoxes(WindowFixture& f, int geosets = 1, float size = 40) {
    f.window->OpenFromCommandLine(f.Write(BoxModel(geosets, size), QStringLiteral("boxes.mdl")));
    QVERIFY(f.window->GetEditor().HasModel());
  }

  static QStringList Fields(const WindowFixture& f) {
    QStringList texts;
    for (const char* name : {"ed_x", "ed_y", "ed_z", "ed_zoom"}) {
      texts << f.Find<QLineEdit>(name)->text();
    }
    return texts;
  }

  // Only real wheel events travel up from the widget under the pointer, so
  // the test hands the step to the window.
  static void Wheel(QWidget* target, int delta) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  }

 private slots:
  void toolButtonsShowTheirPanelsStatusAndFields() {
    WindowFixture f;
    OpenBoxes(f);
    f.Find<QToolButton>("sb_rot")->click();
    QVERIFY(f.Find<QWidget>("pn_stat")->isVisible());
    QVERIFY(!f.Find<QWidget>("pn_instr")->isVisible());
    QCOMPARE(f.Find<QLabel>("Label1")->text(), QStringLiteral("Поворот вокруг оси"));
    QCOMPARE(Fields(f), (QStringList{"180", "0", "0", "99"}));
    QCOMPARE(f.Find<QLabel>("status_text")->text(),
             QStringLiteral("Двигайте мышь с зажатой левой кнопкой для поворота"));

    f.Find<QToolButton>("sb_move")->click();
    QCOMPARE(f.Find<QLabel>("Label1")->text(), QStringLiteral("Смещение"));
    QVERIFY(!f.Find<QWidget>("ed_z")->isVisible());
    QVERIFY(f.Find<QWidget>("ed_y")->isVisible());
    QCOMPARE(f.Find<QLabel>("status_text")->text(),
             QStringLiteral("Двигайте мышь с зажатой левой кнопкой для перемещения рисунка"));
    QCOMPARE(f.window->GetWorkArea()->cursor().shape(), Qt::PointingHandCursor);

    f.Find<QToolButton>("sb_zoom")->click();
    QVERIFY(f.Find<QWidget>("pn_zoom")->isVisible());
    QVERIFY(!f.Find<QWidget>("pn_stat")->isVisible());
    QCOMPARE(f.window->GetWorkArea()->cursor().shape(), Qt::BitmapCursor);

    f.Find<QToolButton>("sb_cross")->click();
    QVERIFY(f.Find<QWidget>("pn_instr")->isVisible());
    QVERIFY(f.Find<QWidget>("pn_objs")->isVisible());
    QVERIFY(!f.Find<QWidget>("pn_zoom")->isVisible());
    QCOMPARE(f.window->GetWorkArea()->cursor().shape(), Qt::ArrowCursor);
  }

  void presetsSetTheAnglesAndResetRestoresEverything() {
    WindowFixture f;
    OpenBoxes(f);
    f.Find<QToolButton>("sb_rot")->click();
    const std::pair<const char*, ViewCamera> presets[] = {
        {"N3", {90, 180, 0, 0, 0, 0.99f}}, {"N4", {270, 0, 0, 0, 0, 0.99f}},
        {"N5", {180, 0, 0, 0, 0, 0.99f}},  {"N6", {0, 0, 0, 0, 0, 0.99f}},
        {"N7", {270, 0, 90, 0, 0, 0.99f}}, {"N8", {270, 0, 270, 0, 0, 0.99f}}};
    for (const auto& [name, camera] : presets) {
      f.Find<QAction>(name)->trigger();
      QCOMPARE(f.window->GetEditor().Camera(), camera);
      QCOMPARE(f.Find<QLineEdit>("ed_x")->text(), QString::number(camera.RotationX));
      QCOMPARE(f.Find<QLineEdit>("ed_z")->text(), QString::number(camera.RotationZ));
    }
    f.Find<QToolButton>("sb_move")->click();
    f.Find<QLineEdit>("ed_x")->setText(QStringLiteral("25"));
    QTest::keyClick(f.Find<QLineEdit>("ed_x"), Qt::Key_Return);
    QCOMPARE(f.window->GetEditor().Camera().ShiftX, 25.0f);
    f.Find<QAction>("N9")->trigger();
    QCOMPARE(f.window->GetEditor().Camera(), tarkel::DefaultCamera);
    QCOMPARE(Fields(f), (QStringList{"0", "0", "", "99"}));
    QCOMPARE(f.Find<QAction>("N9")->text(), QStringLiteral("Сброс"));
  }

  void aRotateDragTurnsOneDegreePerPixel() {
    WindowFixture f;
    OpenBoxes(f);
    f.Find<QToolButton>("sb_rot")->click();
    QWidget* area = f.window->GetWorkArea();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(area, QPoint(110, 95));
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(110, 95));
    const ViewCamera& camera = f.window->GetEditor().Camera();
    QCOMPARE(camera.RotationX, 185.0f);
    QCOMPARE(camera.RotationZ, 350.0f);
    QCOMPARE(Fields(f).mid(0, 3), (QStringList{"185", "0", "350"}));
  }

  void aRightButtonDragShiftsUnderAnyToolAndStopsAtTheLimit() {
    WindowFixture f;
    OpenBoxes(f);
    QWidget* area = f.window->GetWorkArea();
    QTest::mousePress(area, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    for (int step = 1; step <= 10; ++step) QTest::mouseMove(area, QPoint(10 + 100 * step, 10));
    QTest::mouseRelease(area, Qt::RightButton, Qt::NoModifier, QPoint(1010, 10));
    QCOMPARE(f.window->GetEditor().Camera().ShiftX, 600.0f);
    QCOMPARE(f.window->GetEditor().Camera().ShiftY, 0.0f);
    f.Find<QToolButton>("sb_move")->click();
    QCOMPARE(f.Find<QLineEdit>("ed_x")->text(), QStringLiteral("600"));
  }

  void wheelStepsZoomAndTheZoomFieldRefusesTooSmallValues() {
    WindowFixture f;
    OpenBoxes(f);
    f.Find<QToolButton>("sb_zoom")->click();
    Wheel(f.window.get(), 120);
    QCOMPARE(f.window->GetEditor().Camera().Zoom, 0.99f * 1.2f);
    QCOMPARE(f.Find<QLineEdit>("ed_zoom")->text(), QStringLiteral("119"));
    Wheel(f.window.get(), -120);
    QCOMPARE(f.window->GetEditor().Camera().Zoom, 0.99f * 1.2f * 0.8f);

    auto* zoom = f.Find<QLineEdit>("ed_zoom");
    const float before = f.window->GetEditor().Camera().Zoom;
    for (const char* refused : {"1", "4001", "abc", "-5"}) {
      zoom->setText(QString::fromLatin1(refused));
      QTest::keyClick(zoom, Qt::Key_Return);
      QCOMPARE(f.window->GetEditor().Camera().Zoom, before);
      QCOMPARE(zoom->text(), QStringLiteral("95"));
    }
    zoom->setText(QStringLiteral("250"));
    QTest::keyClick(zoom, Qt::Key_Return);
    QCOMPARE(f.window->GetEditor().Camera().Zoom, 2.5f);
  }

  void theWireframeIsDrawnWhereTheModelIs() {
    WindowFixture f;
    tarkel::app::WorkArea* area = f.window->GetWorkArea();
    const QImage empty = area->grabFramebuffer();
    OpenBoxes(f, 1, 120);
    const QImage picture = area->grabFramebuffer();
    QCOMPARE(picture.size(), empty.size());
    // The box spans about ±60 % of the half-height around the centre: count
    // the white edges and blue vertices there, where the empty view is grey.
    const QPoint centre(picture.width() / 2, picture.height() / 2);
    const int reach = picture.height() / 4;
    int white = 0;
    int blue = 0;
    int differing = 0;
    for (int y = centre.y() - reach; y <= centre.y() + reach; ++y) {
      for (int x = centre.x() - reach; x <= centre.x() + reach; ++x) {
        const QRgb pixel = picture.pixel(x, y);
        if (pixel != empty.pixel(x, y)) ++differing;
        if (qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240) ++white;
        if (qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) > 200) ++blue;
      }
    }
    QVERIFY2(white > 50, qPrintable(QString::number(white)));
    QVERIFY2(blue >= 4 * 9, qPrintable(QString::number(blue)));
    QVERIFY(differing > white);
  }

  void resizingKeepsTheProportions() {
    WindowFixture f;
    OpenBoxes(f);
    for (const QSize size : {QSize(1000, 700), QSize(700, 500)}) {
      f.window->resize(size);
      QWidget* client = f.window->centralWidget();
      QTRY_COMPARE(client->width(), size.width());
      const int height = client->height() + f.window->statusBar()->height();
      QWidget* area = f.Find<QWidget>("GLWorkArea");
      QCOMPARE(area->width(), qRound(client->width() / 1.27));
      QCOMPARE(area->height(), qRound(height / 1.24));
      QCOMPARE(f.Find<QWidget>("sb_instrum")->x(), client->width() - 168);
      QCOMPARE(f.Find<QWidget>("sb_instrum")->width(), 161);
      QCOMPARE(f.Find<QWidget>("pn_anim")->y(), area->y() + area->height());
      QCOMPARE(f.window->GetWorkArea()->size(), area->size());
    }
  }

  void viewTogglesFlipTheirFlags() {
    WindowFixture f;
    OpenBoxes(f);
    const std::pair<const char*, bool tarkel::ViewOptions::*> toggles[] = {
        {"N12", &tarkel::ViewOptions::FineGrid},
        {"XZ1", &tarkel::ViewOptions::GridXZ},
        {"YZ1", &tarkel::ViewOptions::GridYZ},
        {"XY1", &tarkel::ViewOptions::GridXY},
        {"XYZ1", &tarkel::ViewOptions::AxisHighlight}};
    for (const auto& [name, flag] : toggles) {
      const bool before = f.window->GetEditor().View().*flag;
      f.Find<QAction>(name)->trigger();
      QCOMPARE(f.window->GetEditor().View().*flag, !before);
      QCOMPARE(f.Find<QAction>(name)->isChecked(), !before);
    }
    QVERIFY(!f.window->GetWorkArea()->grabFramebuffer().isNull());
  }
};

QTEST_MAIN(ViewTest)
#include "view_test.moc"
