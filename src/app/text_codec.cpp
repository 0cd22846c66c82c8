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
  QByteArray bytes = encoder(text);
  // The converter marks what the code page lacks with the control code SUB.
  if (encoder.hasError()) bytes.replace('\x1a', '?');
  return bytes.toStdString();
}

}  // namespace tarkel::app
