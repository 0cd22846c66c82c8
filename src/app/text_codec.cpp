#include "app/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tarkel::app {

QString DecodeModelText(std::string_view bytes) {
  QStringDecoder decoder("windows-1251");
  return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string EncodeModelText(const QString& text) {
  QStringEncoder encoder("windows-1251");
  const QByteArray bytes = encoder(text);
  return bytes.toStdString();
}

}  // namespace tarkel::app
