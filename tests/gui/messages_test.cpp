// The Russian wording of read and save failures: the place in Russian, no
// English word of the readers' details, and the details worth a wording of
// their own.

#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <optional>

#include "app/russian_texts.h"
#include "formats/mdl/mdl_reader.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_writer.h"
#include "imports/m2_import.h"
#include "imports/open_model_file.h"
#include "imports/three_ds_mesh.h"
#include "textures/blp1_decoder.h"
#include "textures/blp2_decoder.h"
#include "textures/image_codecs.h"

using tarkel::FormatError;
using tarkel::FormatErrorKind;

namespace {

// Checks the Russian messages the window builds from read and save failures. For each listed error
// kind and each kind of place, the text names the file, then the place in Russian, and keeps no
// Latin letters beyond the file name, quoted file text and a chunk tag. A second table runs each
// reader on small bad inputs and compares the English Describe line with the Russian ReadFailed
// text. A third writes M2 headers with unsupported versions and checks that OpenModelFile's
// refusal names the version and the reason. Failure turns any reader's Expected result into an
// optional error, so the cases share one signature.
template <class T>
std::optional<FormatError> Failure(const tarkel::Expected<T>& result) {
  // A success gives nullopt, which the caller's QVERIFY2 reports as a read that should have
  // failed.
  if (result) return std::nullopt;
  return result.error();
}

// An MDX file whose only geoset has more normals than vertices, as our
// writer puts such a model down.
std::string MdxWithExtraNormals() {
  // The geoset has three vertices and one face but four normals, one normal more than it has
  // vertices.
  tarkel::TGeoset geoset;
  geoset.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  geoset.Normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  geoset.Faces = {{0, 1, 2}};
  tarkel::Model model;
  model.Geosets.push_back(geoset);
  // The bytes come from the program's own writer, so it is the reader's count check that rejects
  // them.
  return tarkel::MdxBytes(model);
}

// Each of these kinds is combined with each place in the table below, so every kind's Russian
// words must fit every place.
constexpr FormatErrorKind kKinds[] = {
    FormatErrorKind::CannotOpen,     FormatErrorKind::CannotWrite,
    FormatErrorKind::UnexpectedEnd,  FormatErrorKind::BadNumber,
    FormatErrorKind::UnexpectedText, FormatErrorKind::CountTooLarge,
    FormatErrorKind::BadReference,   FormatErrorKind::UnsupportedVersion,
    FormatErrorKind::WrongFormat,    FormatErrorKind::NoGeometry,
};

// The message with the file name, the quoted file text and the tag taken
// out: what is left must be Russian words, numbers and punctuation.
QString WithoutAllowedLatin(QString text, const FormatError& error, const QString& tag) {
  // The file name goes first, then each double-quoted span, then the chunk tag if the case gives
  // one.
  text.remove(QString::fromStdString(error.File));
  // Quoted spans are removed whole, so an English word inside quotes does not count as leftover
  // Latin.
  text.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
  if (!tag.isEmpty()) text.remove(tag);
  return text;
}

}  // namespace

class MessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void placesAndDetailsAreRussian() {
    using tarkel::GeosetPart;
    using tarkel::GeosetPlace;
    struct Case {
      tarkel::ErrorPlace Place;
      const char* Detail;
      const char* Tag;
      const char* Want;  // the place and what follows the kind's words
    };
    // Want is matched right after the file name and CRLF. A whole-file place adds nothing there,
    // so the kind's words follow the line break directly.
    const Case cases[] = {
        {tarkel::TextPosition{3, 5}, "Geosett (expected a block name)", "",
         "строка 3, столбец 5: "},
        {tarkel::TextPosition{3, 5}, "\"Textures\" (expected '{')", "", "строка 3, столбец 5: "},
        {tarkel::ByteOffset{0}, "no BLP1 signature", "", "байт 0: "},
        {tarkel::ChunkOffset{"GEOS", 120}, "record size 9 does not fit the 4 bytes left", "GEOS",
         "блок GEOS, байт 120: "},
        {tarkel::ChunkOffset{"0x4110", 16}, "a vertex list ends inside a value", "0x4110",
         "блок 0x4110, байт 16: "},
        // A tag that is not text comes in hexadecimal; one with a space whole.
        {tarkel::ChunkOffset{"0x0A0B0C0D", 16}, "record size 9 does not fit the 4 bytes left",
         "0x0A0B0C0D", "блок 0x0A0B0C0D, байт 16: "},
        {tarkel::ChunkOffset{"AB C", 8}, "record size 9 does not fit the 4 bytes left", "AB C",
         "блок AB C, байт 8: "},
        {GeosetPlace{0, GeosetPart::TriangleListEntry, 0, 1}, "vertex 1 of 1", "",
         "поверхность 0, список треугольников 0, элемент 1: "},
        {GeosetPlace{2, GeosetPart::Vertex, 7}, "matrix group 3 of 1", "",
         "поверхность 2, вершина 7: "},
        {GeosetPlace{1, GeosetPart::Normals}, "2 normals for 3 vertices", "",
         "поверхность 1, нормали: "},
        {GeosetPlace{1, GeosetPart::TextureCoordinates}, "2 texture coordinates for 3 vertices", "",
         "поверхность 1, текстурные координаты: "},
        {GeosetPlace{1, GeosetPart::VertexGroups}, "2 group entries for 3 vertices", "",
         "поверхность 1, группы вершин: "},
        {tarkel::WholeFile{}, "No such file or directory", "", ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      for (const FormatErrorKind kind : kKinds) {
        // The same error goes through both ReadFailed and SaveFailed, so both wordings must keep
        // the place format.
        const FormatError error{kind, "models/Footman.mdx", cases[i].Place, cases[i].Detail};
        const QString where = QStringLiteral("case %1 kind %2").arg(i).arg(int(kind));
        for (const tarkel::app::Message& message :
             {tarkel::app::ReadFailed(error), tarkel::app::SaveFailed(error)}) {
          const QString text = message.Text;
          QVERIFY2(text.contains(QStringLiteral("models/Footman.mdx\r\n") +
                                 QString::fromUtf8(cases[i].Want)),
                   qPrintable(where + QStringLiteral(": ") + text));
          const QString left = WithoutAllowedLatin(text, error, QString::fromUtf8(cases[i].Tag));
          // Any ASCII letter left after the removals means an English word from the detail reached
          // the message.
          QVERIFY2(!left.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                   qPrintable(where + QStringLiteral(": ") + text));
          // Quoted file text is the one part of a detail that is kept.
          const QString detail = QString::fromUtf8(cases[i].Detail);
          // The only detail kept is one that starts with a quote, and it must close the message
          // after a colon.
          if (detail.startsWith(u'"')) {
            QVERIFY2(text.endsWith(QStringLiteral(": \"Textures\"")), qPrintable(where));
          }
        }
      }
    }
  }

  // Each reader's own refusals, worded from the place it gives: in English
  // as tarkel-cli prints them, in Russian as the window shows them.
  void eachReadersPlacesAreWordedInEnglishAndRussian() {
    using std::string_literals::operator""s;
    struct Case {
      const char* Reader;
      std::function<std::optional<FormatError>()> Read;
      const char* English;
      const char* Russian;  // what follows the message's first line
    };
    const Case cases[] = {
        {"MDL, a position in the text",
         [] {
           return Failure(tarkel::ReadMdlText("Model \"m\" {\n  BoundsRadius 1.2.3,\n}", "a.mdl"));
         },
         "a.mdl:2:16: not a valid number: 1.2.3", "a.mdl\r\nстрока 2, столбец 16: неверное число"},
        {"MDL, a triangle list entry of a geoset",
         [] {
           // The triangle 0, 1, 0 uses vertex 1 of a one-vertex list. Entry 1 is the second index,
           // the first one out of range.
           return Failure(
               tarkel::ReadMdlText("Geoset {\n  Vertices 1 { { 0, 0, 0 }, }\n  Faces 1 3 { "
                                   "Triangles { { 0, 1, 0 }, }, }\n}",
                                   "a.mdl"));
         },
         "a.mdl:geoset 0 triangle list 0 entry 1: a reference points outside the data: "
         "vertex 1 of 1",
         "a.mdl\r\nповерхность 0, список треугольников 0, элемент 1: ссылка за пределы данных"},
        {"MDL, the whole file", [] { return Failure(tarkel::ReadMdlText(" \n", "a.mdl")); },
         "a.mdl: not a file of this format: the file holds no MDL blocks",
         "a.mdl\r\nфайл другого формата"},
        {"MDX, a byte", [] { return Failure(tarkel::ReadMdxBytes("MDLZ", "a.mdx")); },
         "a.mdx:byte 0: not a file of this format: an MDX file starts with MDLX",
         "a.mdx\r\nбайт 0: файл другого формата"},
        {"MDX, a chunk",
         [] { return Failure(tarkel::ReadMdxBytes("MDLXVERS\x04\0\0\0\x14\x05\0\0"s, "a.mdx")); },
         "a.mdx:chunk VERS at byte 4: unsupported format version: version 1300; this program "
         "reads versions 800 (classic) and 900, 1000, 1100 and 1200 (Reforged)",
         "a.mdx\r\nблок VERS, байт 4: этот формат или его версия не поддерживается"},
        {"MDX, a chunk whose tag is not text",
         [] {
           // The English line gives this chunk's tag in hexadecimal, and the Russian place keeps
           // that same form.
           return Failure(tarkel::ReadMdxBytes(
               "MDLXVERS\x04\0\0\0\x20\x03\0\0\x0A\x0B\x0C\x0D\x64\0\0\0"s, "a.mdx"));
         },
         "a.mdx:chunk 0x0A0B0C0D at byte 16: the data ends too early: the chunk's size of 100 "
         "bytes runs past the end (0 bytes left)",
         "a.mdx\r\nблок 0x0A0B0C0D, байт 16: данные обрываются раньше времени"},
        {"MDX, the normals of a geoset",
         [] { return Failure(tarkel::ReadMdxBytes(MdxWithExtraNormals(), "a.mdx")); },
         "a.mdx:geoset 0 normals: a reference points outside the data: 4 normals for 3 vertices",
         "a.mdx\r\nповерхность 0, нормали: ссылка за пределы данных"},
        {"3DS, a chunk",
         [] {
           // A chunk whose length runs past the bytes around it is reported as a bad reference,
           // placed at the chunk's byte offset.
           return Failure(tarkel::ParseThreeDs("\x4D\x4D\x0C\0\0\0\x10\x41\x02\0\0\0"s, "a.3ds"));
         },
         "a.3ds:chunk 0x4110 at byte 6: a reference points outside the data: its length 2 does not "
         "fit the 6 bytes left around it",
         "a.3ds\r\nблок 0x4110, байт 6: ссылка за пределы данных"},
        {"M2, a byte", [] { return Failure(tarkel::ImportM2Bytes("MD2X", "a.m2")); },
         "a.m2:byte 0: not a file of this format: a World of Warcraft model begins with \"MD20\"",
         "a.m2\r\nбайт 0: файл другого формата: \"MD20\""},
        {"BLP1, a byte",
         [] { return Failure(tarkel::DecodeBlp1("BLP1\0\0\0\0\x08\0\0\0"s, "a.blp")); },
         "a.blp:byte 12: the data ends too early: the header is cut short",
         "a.blp\r\nбайт 12: данные обрываются раньше времени"},
        {"BLP2, a byte",
         [] { return Failure(tarkel::DecodeBlp2("BLP2\0\0\0\0\x02\0\0\0"s, "a.blp")); },
         "a.blp:byte 4: unsupported format version: only palette and DXT content is read",
         "a.blp\r\nбайт 4: этот формат или его версия не поддерживается"},
        {"TGA, a byte", [] { return Failure(tarkel::DecodeTga("\0\0\x02\0\0"s, "a.tga")); },
         "a.tga:byte 5: the data ends too early: the TGA header is cut short",
         "a.tga\r\nбайт 5: данные обрываются раньше времени"},
    };
    // Describe gives the English line that the command-line tool prints. ReadFailed must give its
    // heading line, then the file, the Russian place and the kind's words. Details are dropped
    // unless quoted, which is why the M2 row keeps "MD20".
    for (const Case& c : cases) {
      const std::optional<FormatError> error = c.Read();
      QVERIFY2(error, c.Reader);
      QCOMPARE(QString::fromStdString(tarkel::Describe(*error)), QString::fromUtf8(c.English));
      QCOMPARE(tarkel::app::ReadFailed(*error).Text,
               QStringLiteral("Модель не открыта:\r\n") + QString::fromUtf8(c.Russian));
    }
  }

  // An M2 refused for its version says which and why, as tarkel-cli does,
  // from the importer's own refusal.
  void anM2RefusedForItsVersionNamesItAndTheReason() {
    // Each file is the M2 signature, a 32-bit version in little-endian order, then 512 zero bytes
    // of padding.
    QTemporaryDir dir;
    const std::pair<uint32_t, const char*> cases[] = {
        {264,
         "байт 4: этот формат или его версия не поддерживается: версия 264 хранит виды "
         "модели в отдельных .skin-файлах; импортируются модели до версии 256"},
        {260,
         "байт 4: этот формат или его версия не поддерживается: версия 260; импортируются "
         "модели до версии 256"},
    };
    for (const auto& [version, want] : cases) {
      const QString path = dir.filePath(QStringLiteral("unit%1.m2").arg(version));
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QByteArray header("MD20");
      // Byte i holds bits 8i to 8i+7 of the version, so 264 = 0x108 is written as 08 01 00 00.
      for (int i = 0; i < 4; ++i) header.append(static_cast<char>((version >> (8 * i)) & 0xff));
      header.append(0x200, '\0');
      file.write(header);
      file.close();
      // The path is passed through QFile::encodeName, the form the program's file functions take.
      const auto opened = tarkel::OpenModelFile(QFile::encodeName(path).toStdString());
      QVERIFY(!opened);
      const QString text = tarkel::app::ReadFailed(opened.error()).Text;
      // Version 264 gets the added reason about separate .skin files, 260 states only its number,
      // and both end with the supported limit of 256.
      QVERIFY2(text.endsWith(QString::fromUtf8(want)), qPrintable(text));
    }
  }
};

// QTEST_MAIN makes main(), which creates the application object and runs each private slot in
// declaration order.
QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
