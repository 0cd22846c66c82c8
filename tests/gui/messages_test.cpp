// The Russian wording of read and save failures: the place in Russian, no
// English word of the readers' details, and the details worth a wording of
// their own.

#include <QRegularExpression>
#include <QtTest>

#include "app/russian_texts.h"
#include "imports/open_model_file.h"

using tarkel::FormatError;
using tarkel::FormatErrorKind;

namespace {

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
  text.remove(QString::fromStdString(error.File));
  text.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
  if (!tag.isEmpty()) text.remove(tag);
  return text;
}

}  // namespace

class MessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void placesAndDetailsAreRussian() {
    struct Case {
      const char* Place;
      const char* Detail;
      const char* Tag;
      const char* Want;  // the place and what follows the kind's words
    };
    const Case cases[] = {
        {"3:5", "Geosett (expected a block name)", "", "строка 3, столбец 5: "},
        {"3:5", "\"Textures\" (expected '{')", "", "строка 3, столбец 5: "},
        {"byte 0", "no BLP1 signature", "", "байт 0: "},
        {"chunk GEOS at byte 120", "record size 9 does not fit the 4 bytes left", "GEOS",
         "блок GEOS, байт 120: "},
        {"chunk 0x4110 at byte 16", "a vertex list ends inside a value", "0x4110",
         "блок 0x4110, байт 16: "},
        // A tag that is not text comes in hexadecimal; one with a space whole.
        {"chunk 0x0A0B0C0D at byte 16", "record size 9 does not fit the 4 bytes left", "0x0A0B0C0D",
         "блок 0x0A0B0C0D, байт 16: "},
        {"chunk AB C at byte 8", "record size 9 does not fit the 4 bytes left", "AB C",
         "блок AB C, байт 8: "},
        {"geoset 0 triangle list 0 entry 1", "vertex 1 of 1", "",
         "поверхность 0, список треугольников 0, элемент 1: "},
        {"geoset 2 vertex 7", "matrix group 3 of 1", "", "поверхность 2, вершина 7: "},
        {"geoset 1 normals", "2 normals for 3 vertices", "", "поверхность 1, нормали: "},
        {"geoset 1 texture coordinates", "2 texture coordinates for 3 vertices", "",
         "поверхность 1, текстурные координаты: "},
        {"geoset 1 vertex groups", "2 group entries for 3 vertices", "",
         "поверхность 1, группы вершин: "},
        {"", "No such file or directory", "", ""},
        {"somewhere unknown", "the system's reason", "", ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      for (const FormatErrorKind kind : kKinds) {
        const FormatError error{kind, "models/Footman.mdx", cases[i].Place, cases[i].Detail};
        const QString where = QStringLiteral("case %1 kind %2").arg(i).arg(int(kind));
        for (const tarkel::app::Message& message :
             {tarkel::app::ReadFailed(error), tarkel::app::SaveFailed(error)}) {
          const QString text = message.Text;
          QVERIFY2(text.contains(QStringLiteral("models/Footman.mdx\r\n") +
                                 QString::fromUtf8(cases[i].Want)),
                   qPrintable(where + QStringLiteral(": ") + text));
          const QString left = WithoutAllowedLatin(text, error, QString::fromUtf8(cases[i].Tag));
          QVERIFY2(!left.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                   qPrintable(where + QStringLiteral(": ") + text));
          // Quoted file text is the one part of a detail that is kept.
          const QString detail = QString::fromUtf8(cases[i].Detail);
          if (detail.startsWith(u'"')) {
            QVERIFY2(text.endsWith(QStringLiteral(": \"Textures\"")), qPrintable(where));
          }
        }
      }
    }
  }

  // An M2 refused for its version says which and why, as tarkel-cli does,
  // from the importer's own refusal.
  void anM2RefusedForItsVersionNamesItAndTheReason() {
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
      for (int i = 0; i < 4; ++i) header.append(static_cast<char>((version >> (8 * i)) & 0xff));
      header.append(0x200, '\0');
      file.write(header);
      file.close();
      const auto opened = tarkel::OpenModelFile(QFile::encodeName(path).toStdString());
      QVERIFY(!opened);
      const QString text = tarkel::app::ReadFailed(opened.error()).Text;
      QVERIFY2(text.endsWith(QString::fromUtf8(want)), qPrintable(text));
    }
  }

  void aModelWithoutGeosetsIsToldInSentences() {
    const tarkel::ReadNotice notice{tarkel::ReadNoticeKind::NoGeosets, {}, 0, 0};
    QCOMPARE(tarkel::app::NoticeMessage(notice, true).Text,
             QStringLiteral("Модель не содержит поверхностей. Возможно, это модель спецэффекта. "
                            "Tarkel не умеет работать с такими моделями"));
  }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
