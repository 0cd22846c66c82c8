// The texture-map editor window over the main window: F2 opens it on the
// selected vertices with the texture and their points, its controls are its
// own, a session is one step of the main history, and the main textured
// view keeps its textures after the window closes.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstdlib>

#include "app/texture_map_area.h"
#include "app/texture_map_dialog.h"
#include "gui/gui_support.h"
#include "missing_files.h"

using tarkel::testing::ModalScript;
using tarkel::testing::WindowFixture;

namespace {

int Count(const QImage& image, bool (*wanted)(QRgb)) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += wanted(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// The sample's stone: a warm grey, red above green above blue.
bool Stone(QRgb p) {
  return qRed(p) > qGreen(p) && qGreen(p) > qBlue(p) && qRed(p) - qBlue(p) >= 6 &&
         qRed(p) - qBlue(p) < 40 && qRed(p) > 40;
}
// The working points' rims.
bool PointBlue(QRgb p) {
  return qBlue(p) > 200 && qRed(p) < 40 && qGreen(p) < 40;
}
// The selected points' rims.
bool PointRed(QRgb p) {
  return qRed(p) > 200 && qGreen(p) < 40 && qBlue(p) < 40;
}

// Saves a picture for a person to look at when TARKEL_SCREENSHOT_DIR names
// a folder.
void KeepScreenshot(QWidget* window, const QString& name) {
  const char* folder = std::getenv("TARKEL_SCREENSHOT_DIR");
  if (folder != nullptr) window->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

}  // namespace

class TextureMapTest : public QObject {
  Q_OBJECT

  // The sample with its texture, in the textured view, the three corners
  // of its first triangle selected.
  static bool OpenSampleWithATriangle(WindowFixture& f) {
    const QString path = tarkel::testing::CopySample(f);
    if (path.isEmpty()) return false;
    f.window->OpenFromCommandLine(path);
    tarkel::Editor& editor = f.window->GetEditor();
    if (!editor.HasModel()) return false;
    f.Find<QAction>("N7")->trigger();   // "Перед"
    f.Find<QAction>("N16")->trigger();  // the textured view
    const tarkel::TFace& triangles = editor.GetModel().Geosets[0].Faces[0];
    editor.SelectVertices({triangles[0], triangles[1], triangles[2]}, false);
    return true;
  }

  static tarkel::app::TextureMapDialog* Dialog(QWidget* modal) {
    auto* dialog = qobject_cast<tarkel::app::TextureMapDialog*>(modal);
    if (dialog == nullptr || !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    return dialog;
  }

 private slots:
  void f2ShowsTheTextureAndThePointsAndTheMainViewKeepsItsTextures() {
    WindowFixture f;
    if (!OpenSampleWithATriangle(f)) TARKEL_QSKIP_MISSING(TARKEL_SAMPLE_DIR "/sample.mdl");
    QTRY_VERIFY(Count(f.window->GetWorkArea()->grabFramebuffer(), Stone) > 2000);
    const std::size_t steps = f.window->GetEditor().History().UndoDepth();

    ModalScript script;
    bool shown = false;
    script.Then([&](QWidget* modal) {
      tarkel::app::TextureMapDialog* dialog = Dialog(modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->objectName(), QStringLiteral("frmTex"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Редактор текстурных карт"));
      // Names repeated from the main window belong to each window alone.
      QVERIFY(dialog->findChild<QToolButton*>(QStringLiteral("sb_undo")) !=
              f.Find<QToolButton>("sb_undo"));
      QVERIFY(!dialog->findChild<QToolButton*>(QStringLiteral("sb_undo"))->isEnabled());
      QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("l_vcount"))->text(),
               QStringLiteral("Всего вершин: 3"));
      QTRY_VERIFY(Count(dialog->Area()->grabFramebuffer(), Stone) > 20000);
      QVERIFY(Count(dialog->Area()->grabFramebuffer(), PointBlue) > 0);
      KeepScreenshot(dialog, QStringLiteral("texture_map_opened.png"));

      QTest::keyClick(dialog->Area(), Qt::Key_A, Qt::ControlModifier);
      QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("l_vselect"))->text(),
               QStringLiteral("Выделено: 3"));
      QTRY_VERIFY(Count(dialog->Area()->grabFramebuffer(), PointRed) > 0);
      KeepScreenshot(dialog, QStringLiteral("texture_map_selected.png"));
      shown = true;
      QTest::keyClick(dialog->Area(), Qt::Key_F1);
    });
    // The key's command runs once the key event is done.
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F2);
    QTRY_VERIFY(shown);
    QVERIFY(script.Done());
    // Selecting points changes no texture coordinates: nothing to undo.
    QCOMPARE(f.window->GetEditor().History().UndoDepth(), steps);
    // The window's texture was its own: the main view still has its own.
    f.window->GetWorkArea()->update();
    QTRY_VERIFY(Count(f.window->GetWorkArea()->grabFramebuffer(), Stone) > 2000);
  }

  void aSessionIsOneStepOfTheMainHistory() {
    WindowFixture f;
    if (!OpenSampleWithATriangle(f)) TARKEL_QSKIP_MISSING(TARKEL_SAMPLE_DIR "/sample.mdl");
    tarkel::Editor& editor = f.window->GetEditor();
    const std::vector<tarkel::Vec2> before = editor.GetModel().Geosets[0].TVertices;
    const std::size_t steps = editor.History().UndoDepth();

    ModalScript script;
    script.Then([&](QWidget* modal) {
      tarkel::app::TextureMapDialog* dialog = Dialog(modal);
      QVERIFY(dialog != nullptr);
      dialog->findChild<QAction*>(QStringLiteral("N3"))->trigger();  // select all
      dialog->findChild<QToolButton*>(QStringLiteral("sb_imove"))->click();
      auto* u = dialog->findChild<QLineEdit*>(QStringLiteral("ed_ix"));
      u->setText(QStringLiteral("0.5"));
      QTest::keyClick(u, Qt::Key_Return);
      auto* v = dialog->findChild<QLineEdit*>(QStringLiteral("ed_iy"));
      v->setText(QStringLiteral("0.5"));
      QTest::keyClick(v, Qt::Key_Return);
      QCOMPARE(u->text(), QStringLiteral("0.50000"));
      QCOMPARE(v->text(), QStringLiteral("0.50000"));
      // Enter moved the points, and pressed no button: they keep their shape.
      const tarkel::TextureMapEditor& texMap = dialog->MapEditor();
      QVERIFY(texMap.Uv(texMap.WorkSet()[0]) != texMap.Uv(texMap.WorkSet()[1]));
      QVERIFY(dialog->findChild<QToolButton*>(QStringLiteral("sb_undo"))->isEnabled());
      KeepScreenshot(dialog, QStringLiteral("texture_map_moved.png"));
      dialog->close();
    });
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_F2);
    QTRY_VERIFY(script.Done());
    QCOMPARE(editor.History().UndoDepth(), steps + 1);
    QVERIFY(editor.GetModel().Geosets[0].TVertices != before);
    QVERIFY(editor.ModelModified());
    QTest::keyClick(f.window->GetWorkArea(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(editor.GetModel().Geosets[0].TVertices == before);
  }
};

QTEST_MAIN(TextureMapTest)
#include "texture_map_test.moc"
