/*
 * Turns the program's outcomes (read and write errors, read notices, edit notices, texture
 * conversion results, tool states) into Russian phrases and message boxes. Format errors all go
 * through DescribeInRussian, which joins the file name, a Russian place picked by visiting the
 * ErrorPlace variant, the Russian error kind, and either a reworded detail from kDetails or the
 * quoted text pulled out of the English detail. Each Message is built as a caption, a text and a
 * QMessageBox icon. Texts break lines with "\r\n", and ForScreen swaps each of those for "\n".
 */
#include "app/russian_texts.h"

#include <QRegularExpression>
#include <QStringList>
#include <span>

#include "app/text_codec.h"

namespace tarkel::app {

namespace {

// The size is passed explicitly, so the whole std::string is converted, including any zero bytes
// inside it.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A kind outside the listed enumerators, such as an integer cast to the enum, falls through the
// switch and reads as the plain "ошибка".
QString WhatFailed(FormatErrorKind kind) {
  switch (kind) {
    case FormatErrorKind::CannotOpen:
      return QStringLiteral("файл не читается");
    case FormatErrorKind::CannotWrite:
      return QStringLiteral("файл не записывается");
    case FormatErrorKind::UnexpectedEnd:
      return QStringLiteral("данные обрываются раньше времени");
    case FormatErrorKind::BadNumber:
      return QStringLiteral("неверное число");
    case FormatErrorKind::UnexpectedText:
      return QStringLiteral("неожиданный текст");
    case FormatErrorKind::CountTooLarge:
      return QStringLiteral("число записей больше, чем данных в файле");
    case FormatErrorKind::BadReference:
      return QStringLiteral("ссылка за пределы данных");
    case FormatErrorKind::UnsupportedVersion:
      return QStringLiteral("этот формат или его версия не поддерживается");
    case FormatErrorKind::WrongFormat:
      return QStringLiteral("файл другого формата");
    case FormatErrorKind::NoGeometry:
      return QStringLiteral("Ошибка конверсии");
  }
  return QStringLiteral("ошибка");
}

// A whole-file error has no place, so returning nullopt makes DescribeInRussian leave out the
// "place: " prefix.
std::optional<QString> InRussian(const WholeFile&) {
  return std::nullopt;
}

std::optional<QString> InRussian(const TextPosition& at) {
  return QStringLiteral("строка %1, столбец %2").arg(at.Line).arg(at.Column);
}

std::optional<QString> InRussian(const ByteOffset& at) {
  return QStringLiteral("байт %1").arg(at.Offset);
}

// The tag is shown as the reader spelled it: letters, or hexadecimal bytes.
std::optional<QString> InRussian(const ChunkOffset& at) {
  return QStringLiteral("блок %1, байт %2").arg(FromUtf8(at.Tag)).arg(at.Offset);
}

// Every listed part shares the geoset prefix, and only Vertex and TriangleListEntry add indexes.
// For example, geoset 2, Vertex, Index 7 gives "поверхность 2, вершина 7". A part outside the
// switch yields nullopt, so not even the geoset number is shown.
std::optional<QString> InRussian(const GeosetPlace& at) {
  const QString geoset = QStringLiteral("поверхность %1, ").arg(at.Geoset);
  switch (at.Part) {
    case GeosetPart::Normals:
      return geoset + QStringLiteral("нормали");
    case GeosetPart::TextureCoordinates:
      return geoset + QStringLiteral("текстурные координаты");
    case GeosetPart::VertexGroups:
      return geoset + QStringLiteral("группы вершин");
    case GeosetPart::Vertex:
      return geoset + QStringLiteral("вершина %1").arg(at.Index);
    case GeosetPart::TriangleListEntry:
      return geoset +
             QStringLiteral("список треугольников %1, элемент %2").arg(at.Index).arg(at.Entry);
  }
  return std::nullopt;
}

// The place in Russian; none for the whole file.
std::optional<QString> RussianPlace(const ErrorPlace& place) {
  // The generic lambda resolves to the InRussian overload for whichever alternative the variant
  // holds. Each alternative therefore needs an overload returning std::optional<QString>, or the
  // visit does not compile.
  return std::visit([](const auto& at) { return InRussian(at); }, place);
}

// English details of the readers and their Russian wording; the captured
// numbers are carried over as they are.
struct Wording {
  // A regular expression anchored with ^ and $, so it must match the whole detail and not just
  // part of it.
  const char* English;
  // The Russian text uses %1, %2 for the English pattern's capture groups, in capture order.
  const char* Russian;
};

// Details that say more than their kind, as tarkel-cli prints them.
constexpr Wording kDetails[] = {
    {R"(^version (\d+) keeps its views in separate \.skin files; models up to version (\d+) are imported$)",
     "версия %1 хранит виды модели в отдельных .skin-файлах; импортируются модели до версии %2"},
    {R"(^version (\d+); models up to version (\d+) are imported$)",
     "версия %1; импортируются модели до версии %2"},
};

// The Russian of `english` by the first wording that matches it.
std::optional<QString> Reworded(std::span<const Wording> wordings, const std::string& english) {
  // The wordings are tried in order and the first match wins. Because both patterns are anchored,
  // the longer "keeps its views" sentence cannot be taken for the shorter one.
  const QString text = FromUtf8(english);
  for (const Wording& wording : wordings) {
    // The pattern is compiled again for each wording on every call.
    const QRegularExpressionMatch match =
        QRegularExpression(QString::fromUtf8(wording.English)).match(text);
    if (!match.hasMatch()) continue;
    QString russian = QString::fromUtf8(wording.Russian);
    // Captures fill the placeholders one by one. For "version 21; models up to version 20 are
    // imported", the second wording captures 21 and 20, giving "версия 21; импортируются модели до
    // версии 20". The captures are digits only, so they cannot bring in new placeholders.
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) russian = russian.arg(match.captured(i));
    return russian;
  }
  return std::nullopt;
}

// The readers' details are English sentences; only the text they quote from
// the file means the same in a Russian message.
QStringList QuotedText(const std::string& detail) {
  // Static, so the pattern is compiled once. It matches a double quote, a run of non-quote
  // characters and a closing quote. captured(0) keeps the quote marks, and a lone unpaired quote
  // is ignored.
  static const QRegularExpression kQuoted(QStringLiteral(R"("[^"]*")"));
  QStringList quoted;
  // For the detail `token "Foo" after "Bar"`, the list becomes "\"Foo\"" and "\"Bar\"", in the
  // order they appear.
  for (const QRegularExpressionMatch& match : kQuoted.globalMatch(FromUtf8(detail))) {
    quoted << match.captured(0);
  }
  return quoted;
}

// "file\nplace: what: detail", the Russian form of the one-line
// description; a detail without a wording is given by the text it quotes.
QString DescribeInRussian(const FormatError& error) {
  // The file name sits alone on the first line, and the place and reason follow on the next.
  QString text = FromUtf8(error.File) + QStringLiteral("\r\n");
  // No place is written for a whole-file error or for an unknown geoset part.
  if (const std::optional<QString> place = RussianPlace(error.Place)) {
    text += *place + QStringLiteral(": ");
  }
  text += WhatFailed(error.Kind);
  // A reworded detail returns at once, so the quoted text is not added on top of it.
  if (const std::optional<QString> detail = Reworded(kDetails, error.Detail)) {
    return text + QStringLiteral(": ") + *detail;
  }
  // If the detail matches no wording and quotes nothing, it is dropped. For example, File "a.mdx",
  // a ByteOffset of 40 and BadNumber give "a.mdx\r\nбайт 40: неверное число".
  const QStringList quoted = QuotedText(error.Detail);
  if (!quoted.isEmpty()) text += QStringLiteral(": ") + quoted.join(QStringLiteral(", "));
  return text;
}

// `description` names the file and the reason for the outcomes that quote
// no text of their own.
Message ConversionMessage(Blp2Conversion outcome, const QString& description) {
  // Used as the caption of every failure outcome, while Converted gets the caption "Tarkel".
  const QString error = QStringLiteral("Ошибка:");
  const QString cannotPack = QStringLiteral("\r\nУпаковка blp-текстур невозможна.");
  // Only CannotOpen, Damaged and CannotWrite show the description, and CannotOpen shares Damaged's
  // wording. An outcome outside the switch yields an empty Message.
  switch (outcome) {
    case Blp2Conversion::Converted:
      return {QStringLiteral("Tarkel"), QStringLiteral("Текстура конвертирована."),
              QMessageBox::Information};
    case Blp2Conversion::NotBlp2:
      return {error, QStringLiteral("Неверный формат файла"), QMessageBox::Critical};
    case Blp2Conversion::UnsupportedType:
      return {error, QStringLiteral("IJ-текстуры не поддерживаются"), QMessageBox::Critical};
    case Blp2Conversion::UnknownCompression:
      return {error, QStringLiteral("Формат сжатия не распознан"), QMessageBox::Critical};
    case Blp2Conversion::PackingFailed:
      return {error, QStringLiteral("Ошибка упаковки:") + cannotPack, QMessageBox::Critical};
    case Blp2Conversion::CannotOpen:
    case Blp2Conversion::Damaged:
      return {error, QStringLiteral("Текстура повреждена:\r\n") + description,
              QMessageBox::Critical};
    case Blp2Conversion::CannotWrite:
      return {error, QStringLiteral("Текстура не записана:\r\n") + description,
              QMessageBox::Critical};
  }
  return {};
}

}  // namespace

// Each phrase maps to one fixed string. The prefix phrases end in a separator so that callers can
// append a name or a count. A value outside the enumerators gives an empty QString.
QString Text(Phrase phrase) {
  switch (phrase) {
    case Phrase::WindowCaption:
      return QStringLiteral("Редактор вершин - Tarkel");
    case Phrase::LoadedCaptionPrefix:
      return QStringLiteral("Редактор MDL-моделей: ");
    case Phrase::SaveAsCaptionPrefix:
      return QStringLiteral("Редактор моделей - ");
    case Phrase::StatusReady:
      return QStringLiteral("К работе готов");
    case Phrase::StatusWork:
      return QStringLiteral("Инструменты: кликните мышью по вершинам для их выделения");
    case Phrase::StatusNoGeosets:
      return QStringLiteral(
          "В модели нет поверхностей: инструменты вершин недоступны, "
          "анимации — в редакторе анимаций (F3)");
    case Phrase::StatusZoom:
      return QStringLiteral("Двигайте мышь с зажатой левой кнопкой для масштабирования");
    case Phrase::StatusRotate:
      return QStringLiteral("Двигайте мышь с зажатой левой кнопкой для поворота");
    case Phrase::StatusShift:
      return QStringLiteral("Двигайте мышь с зажатой левой кнопкой для перемещения\r\nрисунка");
    case Phrase::VertexCountPrefix:
      return QStringLiteral("Всего вершин: ");
    case Phrase::SelectedCountPrefix:
      return QStringLiteral("Выделено: ");
    case Phrase::HiddenCountPrefix:
      return QStringLiteral("Скрыто: ");
    case Phrase::PositionTitle:
      return QStringLiteral("Позиция");
    case Phrase::RotateTitle:
      return QStringLiteral("Поворот вокруг оси");
    case Phrase::ShiftTitle:
      return QStringLiteral("Смещение");
    case Phrase::Loading:
      return QStringLiteral("Подождите, идет загрузка...");
    case Phrase::OpenDialogTitle:
      return QStringLiteral("Выберите модель для редактирования");
    case Phrase::SaveDialogTitle:
      return QStringLiteral("Сохранение модели");
    case Phrase::TextureDialogTitle:
      return QStringLiteral("Выберите WoW-текстуру для конверсии");
    case Phrase::ThreeDsDialogTitle:
      return QStringLiteral("Выберите 3DS-файл для импорта");
    case Phrase::WholeTimeline:
      return QStringLiteral("Вся линейка");
    case Phrase::GameDataTitle:
      return QStringLiteral("Игровые данные");
    case Phrase::GameFolderDialogTitle:
      return QStringLiteral("Выберите папку игры или распакованных данных");
    case Phrase::ArchiveDialogTitle:
      return QStringLiteral("Выберите MPQ-архив или карту");
    case Phrase::ArchiveModelsTitle:
      return QStringLiteral("Модели в архиве");
  }
  return {};
}

// The drag phrases end in "для ", and each tool's noun completes the sentence. SelectVertices
// reuses Phrase::StatusWork, so the two texts stay identical. None is the animation mode's hint.
QString WorkToolStatus(MouseTool tool) {
  const QString drag = QStringLiteral("Двигайте мышь с зажатой левой кнопкой для ");
  switch (tool) {
    case MouseTool::SelectVertices:
      return Text(Phrase::StatusWork);
    case MouseTool::MoveVertices:
      return drag + QStringLiteral("перемещения выделенных вершин");
    case MouseTool::RotateVertices:
      return drag + QStringLiteral("вращения выделенных вершин");
    case MouseTool::ScaleVertices:
      return drag + QStringLiteral("изменения размера выделенных вершин");
    case MouseTool::None:
      return QStringLiteral("Анимации: выберите анимацию в списке и кадр на линейке");
    case MouseTool::SelectNodes:
      return QStringLiteral("Кости: кликните мышью по кости для ее выделения");
    case MouseTool::MoveBone:
      return drag + QStringLiteral("перемещения выделенной кости");
    case MouseTool::RotateBone:
      return drag + QStringLiteral("вращения выделенной кости");
  }
  return {};
}

namespace {

// The word for where an axis points on screen. Toward and Away cover the axis that runs into the
// screen.
QString DirectionWord(ScreenDirection direction) {
  switch (direction) {
    case ScreenDirection::Right:
      return QStringLiteral("вправо");
    case ScreenDirection::Left:
      return QStringLiteral("влево");
    case ScreenDirection::Up:
      return QStringLiteral("вверх");
    case ScreenDirection::Down:
      return QStringLiteral("вниз");
    case ScreenDirection::Toward:
      return QStringLiteral("к вам");
    case ScreenDirection::Away:
      return QStringLiteral("от вас");
  }
  return {};
}

// The button's caption: the axes in the order the button names them.
QString PlaneCaption(WorkPlane plane) {
  // XZ is captioned "ZX", and PlaneHint walks the caption's letters, so its hint names Z before X.
  // Screen breaks out of the switch and, like any unknown value, gets "Экран".
  switch (plane) {
    case WorkPlane::XY:
      return QStringLiteral("XY");
    case WorkPlane::XZ:
      return QStringLiteral("ZX");
    case WorkPlane::YZ:
      return QStringLiteral("YZ");
    case WorkPlane::Screen:
      break;
  }
  return QStringLiteral("Экран");
}

}  // namespace

// The non-screen hint names each axis of the plane with the direction it points on screen. For
// example, plane XZ with axes {Right, Up, Toward} yields "Z — к вам, X — вправо".
QString PlaneHint(WorkPlane plane, const std::array<ScreenDirection, 3>& axes, WorkPlane facing) {
  // Screen must return here: its caption "Экран" is not made of X/Y/Z letters, and the index
  // computed below would fall outside axes. If facing is also Screen, "Экран" is appended.
  if (plane == WorkPlane::Screen) {
    return QStringLiteral(
               "Плоскость экрана, обращенная к вам; отражение и ввод чисел — в "
               "плоскости ") +
           PlaneCaption(facing);
  }
  QStringList parts;
  for (const QChar letter : PlaneCaption(plane)) {
    // The letters X, Y, Z map to indexes 0, 1, 2 of axes by their distance from 'X'.
    const auto axis = static_cast<std::size_t>(letter.unicode() - u'X');
    parts << QString(letter) + QStringLiteral(" — ") + DirectionWord(axes[axis]);
  }
  return parts.join(QStringLiteral(", "));
}

Message FileNotFound() {
  return {QStringLiteral("Ошибка"), QStringLiteral("Файл не найден"), QMessageBox::Critical};
}

// The path is inserted through arg. This is a Warning rather than Critical because the path is
// also dropped from the recent list.
Message RecentFileMissing(const QString& path) {
  return {QStringLiteral("Ошибка"),
          QStringLiteral("Файл не найден:\r\n%1\r\nОн убран из списка последних файлов.").arg(path),
          QMessageBox::Warning};
}

// Both save questions share one text and differ only in their caption. A value outside the switch
// yields an empty Message.
Message Ask(Question question) {
  const QString saveChanges = QStringLiteral("Сохранить изменения в модели?");
  switch (question) {
    case Question::OpenAnotherModel:
      return {QStringLiteral("Открытие модели"), QStringLiteral("Открыть новую модель?"),
              QMessageBox::Question};
    case Question::SaveChangesBeforeOpening:
      return {QStringLiteral("Открытие модели"), saveChanges, QMessageBox::Question};
    case Question::SaveChangesBeforeExit:
      return {QStringLiteral("Выход из Tarkel"), saveChanges, QMessageBox::Question};
  }
  return {};
}

// Each sharing animation is named in guillemets. For example, {"Walk", "Run"} adds "…анимаций:
// «Walk», «Run».", and an empty list leaves just the question.
Message AskClearKeys(const QStringList& sharing) {
  QString text = QStringLiteral("Удалить все ключевые кадры?");
  if (!sharing.isEmpty()) {
    text += QStringLiteral("\r\nКлючевые кадры в этом интервале удалятся и у анимаций: «") +
            sharing.join(QStringLiteral("», «")) + QStringLiteral("».");
  }
  return {QStringLiteral("Удаление кадров анимации:"), text, QMessageBox::Question};
}

Message AskDeleteSequence(const QString& name) {
  return {QStringLiteral("Удаление анимации:"), QStringLiteral("Удалить анимацию «%1»?").arg(name),
          QMessageBox::Question};
}

Message NoticeMessage(const ReadNotice& notice) {
  const QString error = QStringLiteral("Ошибка:");
  switch (notice.Kind) {
    case ReadNoticeKind::NoTextureSection:
      return {error, QStringLiteral("Секция текстур не найдена"), QMessageBox::Warning};
    case ReadNoticeKind::NoMaterialSection:
      return {error, QStringLiteral("Секция материалов не найдена"), QMessageBox::Warning};
    case ReadNoticeKind::GeosetWithoutMaterial:
      return {error,
              QStringLiteral("Не найден материал поверхности.\r\nОтправьте эту модель автору "
                             "Tarkel"),
              QMessageBox::Critical};
    case ReadNoticeKind::SkinNotConverted: {
      // Found values from 0 up to the value of CannotWrite are cast to Blp2Conversion. Any other
      // value, including a negative one, is shown as Damaged, so every notice gets a conversion
      // message.
      const bool known =
          notice.Found >= 0 && notice.Found <= static_cast<int64_t>(Blp2Conversion::CannotWrite);
      // The notice's Section is passed as the description, which only the CannotOpen, Damaged and
      // CannotWrite outcomes display.
      return ConversionMessage(
          known ? static_cast<Blp2Conversion>(notice.Found) : Blp2Conversion::Damaged,
          FromUtf8(notice.Section));
    }
    // Both count problems give the same warning, which does not say which one was found.
    case ReadNoticeKind::FewerGeosetsThanAnnounced:
    case ReadNoticeKind::BlockCountMismatch:
      return {QStringLiteral("Предупреждение"),
              QStringLiteral("Файл модели содержит ошибки\r\nи может не распознаться."),
              QMessageBox::Warning};
  }
  return {};
}

Message ReadFailed(const FormatError& error) {
  return {QStringLiteral("Ошибка"),
          QStringLiteral("Модель не открыта:\r\n") + DescribeInRussian(error),
          QMessageBox::Critical};
}

// nullopt means no box should be shown. None and NothingDone show nothing at all.
std::optional<Message> EditNoticeMessage(EditNotice notice) {
  switch (notice) {
    case EditNotice::GeosetDeleted:
      return Message{QStringLiteral("Внимание:"), QStringLiteral("Поверхность удалена"),
                     QMessageBox::Information};
    case EditNotice::LastGeosetKept:
      return Message{QStringLiteral("ВНИМАНИЕ!"),
                     QStringLiteral("Осталась последняя поверхность.\r\nЕе удаление невозможно."),
                     QMessageBox::Warning};
    case EditNotice::NoSelectedTriangles:
      return Message{QStringLiteral("Ошибка"),
                     QStringLiteral("Нет полностью выделенных треугольников!"),
                     QMessageBox::Warning};
    case EditNotice::VerticesKeptBound:
      return Message{QStringLiteral("ВНИМАНИЕ!"),
                     QStringLiteral("Часть вершин не удалось отсоединить:\r\nВершины должны быть "
                                    "связаны хотя бы с одной костью."),
                     QMessageBox::Warning};
    case EditNotice::NotFinite:
      return Message{QStringLiteral("Ошибка"),
                     QStringLiteral("Результат не умещается в числа модели.\r\nНичего не "
                                    "изменено."),
                     QMessageBox::Warning};
    case EditNotice::SingularPose:  // a status line, not a box: SingularPoseStatus
    case EditNotice::None:
    case EditNotice::NothingDone:
      break;
  }
  return std::nullopt;
}

QString SingularPoseStatus() {
  return QStringLiteral("Узел или его родитель сжат почти до нуля: ключ не записан.");
}

Message LastSequenceKept() {
  return {QStringLiteral("Внимание!"),
          QStringLiteral("Осталась последняя анимация.\r\nЕе удаление невозможно."),
          QMessageBox::Warning};
}

// A missing 3DS file gets a short text without the file name. Every other kind gets the full
// description through ReadFailed.
Message ThreeDsNotRead(const FormatError& error) {
  if (error.Kind == FormatErrorKind::CannotOpen) {
    return {QStringLiteral("Ошибка:"), QStringLiteral("Файл 3DS не найден"), QMessageBox::Critical};
  }
  return ReadFailed(error);
}

Message Saved() {
  return {QStringLiteral("Готово!"), QStringLiteral("Модель сохранена"), QMessageBox::Information};
}

Message SaveFailed(const FormatError& error) {
  return {QStringLiteral("Ошибка"),
          QStringLiteral("Модель не сохранена:\r\n") + DescribeInRussian(error),
          QMessageBox::Critical};
}

// QStringLiteral needs a string literal, so TARKEL_VERSION must expand to one for this to compile.
Message About() {
  return {QStringLiteral("О программе:"),
          QStringLiteral("Tarkel — редактор моделей Warcraft III (MDL, MDX)\r\n"
                         "Версия %1\r\n\r\n"
                         "Разработка: команда Tarkel.\r\n"
                         "Qt, Mesa, libjpeg-turbo и stb — спасибо их авторам.")
              .arg(QStringLiteral(TARKEL_VERSION)),
          QMessageBox::NoIcon};
}

// The error is described on every call, even for outcomes whose message does not use the
// description.
Message TextureConversionMessage(const Blp2ConversionResult& result) {
  return ConversionMessage(result.Outcome, DescribeInRussian(result.Error));
}

// An empty report is good news and gets an Information box. Otherwise each texture takes one line,
// with a bracketed tag only for the two non-NotFound problems. For example, a.blp NotFound plus
// b.blp Damaged gives "a.blp\r\nb.blp [файл поврежден]\r\n".
Message MissingTextures(const std::vector<TextureReportEntry>& report) {
  if (report.empty()) {
    return {QStringLiteral("Текстуры"), QStringLiteral("Все текстуры модели найдены."),
            QMessageBox::Information};
  }
  QString text = QStringLiteral("Не найдены файлы текстур:\r\n");
  for (const TextureReportEntry& entry : report) {
    text += DecodeModelText(entry.Name);
    switch (entry.Problem) {
      case TextureProblem::NotFound:
        break;
      case TextureProblem::NotWc3Format:
        text += QStringLiteral(" [не WC3-формат]");
        break;
      case TextureProblem::Damaged:
        text += QStringLiteral(" [файл поврежден]");
        break;
    }
    text += QStringLiteral("\r\n");
  }
  return {QStringLiteral("Ошибка:"), text, QMessageBox::Warning};
}

// Models with no problem are skipped. Names are compared after decoding, so a path listed twice
// appears once, in order of first appearance. An empty QString means nothing is missing.
QString SpawnedModelsMissing(const std::vector<SpawnedModel>& models) {
  QStringList names;
  for (const SpawnedModel& model : models) {
    if (model.Problem == SpawnedModelProblem::None) continue;
    const QString name = DecodeModelText(model.Path);
    if (!names.contains(name)) names << name;
  }
  if (names.isEmpty()) return {};
  return QStringLiteral("Не найдены модели частиц (вместо них показаны маркеры): ") +
         names.join(QStringLiteral(", "));
}

// One description per problem. Each description already spans two lines, with the file first, so
// every problem takes two lines here.
Message DataSourcesLeftOut(const std::vector<FormatError>& problems) {
  QString text =
      QStringLiteral("Не открыты источники игровых данных (остальные используются):\r\n");
  for (const FormatError& problem : problems) {
    text += DescribeInRussian(problem) + QStringLiteral("\r\n");
  }
  return {QStringLiteral("Игровые данные"), text, QMessageBox::Warning};
}

Message ArchiveNotOpened(const FormatError& error) {
  return {QStringLiteral("Ошибка"),
          QStringLiteral("Архив не открывается:\r\n") + DescribeInRussian(error),
          QMessageBox::Critical};
}

// The example shows the archive path and the inner model path joined by a colon.
Message NoListfileInArchive() {
  return {QStringLiteral("Открытие модели"),
          QStringLiteral("В архиве нет списка файлов (listfile), его модели не перечислить.\r\n"
                         "Модель из него открывается по имени в командной строке:\r\n"
                         "tarkel \"архив.w3x:war3mapImported\\Модель.mdx\""),
          QMessageBox::Information};
}

Message NoModelsInArchive() {
  return {QStringLiteral("Открытие модели"), QStringLiteral("В архиве нет моделей (*.mdl, *.mdx)."),
          QMessageBox::Information};
}

QString TexCoordsCreatedStatus() {
  return QStringLiteral("У поверхности не было текстурных координат: созданы нулевые.");
}

// A kind outside the switch leaves kind empty. An unnamed object shows only its kind, and a named
// one shows "kind: name" with the name decoded by DecodeModelText.
QString SceneObjectHint(const SceneObject& object) {
  QString kind;
  switch (object.Kind) {
    case SceneObjectKind::Attachment:
      kind = QStringLiteral("Точка крепления");
      break;
    case SceneObjectKind::Light:
      kind = QStringLiteral("Источник света");
      break;
    case SceneObjectKind::Camera:
      kind = QStringLiteral("Камера");
      break;
    case SceneObjectKind::CollisionShape:
      kind = QStringLiteral("Форма столкновения");
      break;
    case SceneObjectKind::EventObject:
      kind = QStringLiteral("Событие");
      break;
    case SceneObjectKind::Emitter:
      kind = QStringLiteral("Излучатель");
      break;
    case SceneObjectKind::Bone:
      kind = QStringLiteral("Кость");
      break;
    case SceneObjectKind::Helper:
      kind = QStringLiteral("Помощник");
      break;
  }
  if (object.Name.empty()) return kind;
  return kind + QStringLiteral(": ") + DecodeModelText(object.Name);
}

// Works on a copy, so the caller's text keeps its "\r\n" breaks.
QString ForScreen(const QString& text) {
  QString screen = text;
  screen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return screen;
}

}  // namespace tarkel::app
