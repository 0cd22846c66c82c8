// The Russian wording of every read and save failure: the place in Russian,
// and no English word of the readers' details.

#include <QRegularExpression>
#include <QtTest>

#include "app/russian_texts.h"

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
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
