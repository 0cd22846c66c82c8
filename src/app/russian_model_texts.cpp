/*
 * Turns the model editor's enums and entries into the Russian texts shown by the model dock, the
 * property pane and the key editor. Fixed phrases, section and field names, command captions and
 * refusal reasons each come from a switch over their enum, and a value no case names gets an empty
 * string. Names and text values read from the model pass through DecodeModelText, while numbers
 * are formatted with QString::number or arg. PropertyRefusalText also looks up the field's slot in
 * the model, so its reasons can name the allowed range, the expected count of numbers or the list
 * of choice keywords.
 */
#include "app/russian_model_texts.h"

#include <QStringList>
#include <cmath>

#include "app/text_codec.h"
#include "edit/model_tree/property_slots.h"

namespace tarkel::app {

namespace {

// The label of a section's header entry. ModelEntryLabel turns the entry's Index into the section
// and adds its Number in brackets.
QString SectionName(ModelSection section) {
  switch (section) {
    case ModelSection::Sequences:
      return QStringLiteral("Последовательности");
    case ModelSection::GlobalSequences:
      return QStringLiteral("Глобальные последовательности");
    case ModelSection::Textures:
      return QStringLiteral("Текстуры");
    case ModelSection::Materials:
      return QStringLiteral("Материалы");
    case ModelSection::TextureAnims:
      return QStringLiteral("Анимации текстур");
    case ModelSection::Geosets:
      return QStringLiteral("Поверхности");
    case ModelSection::GeosetAnims:
      return QStringLiteral("Анимации поверхностей");
    case ModelSection::Nodes:
      return QStringLiteral("Узлы");
    case ModelSection::Cameras:
      return QStringLiteral("Камеры");
  }
  // Reached only for a value outside the enum's cases, which gives an empty name.
  return {};
}

// The kind that leads a node's line; empty for entries that are no node.
QString NodeKindName(ModelEntryKind kind) {
  switch (kind) {
    case ModelEntryKind::Bone:
      return QStringLiteral("Кость");
    case ModelEntryKind::Helper:
      return QStringLiteral("Помощник");
    case ModelEntryKind::Attachment:
      return QStringLiteral("Точка крепления");
    case ModelEntryKind::Light:
      return QStringLiteral("Источник света");
    case ModelEntryKind::ParticleEmitter:
      return QStringLiteral("Излучатель частиц");
    case ModelEntryKind::ParticleEmitter2:
      return QStringLiteral("Излучатель частиц 2");
    case ModelEntryKind::RibbonEmitter:
      return QStringLiteral("Излучатель лент");
    case ModelEntryKind::PopcornEmitter:
      return QStringLiteral("Излучатель попкорна");
    case ModelEntryKind::EventObject:
      return QStringLiteral("Событие");
    case ModelEntryKind::CollisionShape:
      return QStringLiteral("Форма столкновения");
    // Sections, textures, layers and every other non-node kind land here. ModelEntryLabel uses the
    // empty result to number such entries instead of prefixing a kind.
    default:
      return {};
  }
}

// "N — name", or "N" alone without a name.
QString Numbered(int number, const QString& name) {
  // Used by ModelEntryLabel for every numbered kind, with the number in decimal. For example,
  // Numbered(3, "Root") gives "3 — Root" and Numbered(3, "") gives "3".
  if (name.isEmpty()) return QString::number(number);
  return QString::number(number) + QStringLiteral(" — ") + name;
}

}  // namespace

// Fixed texts of the dock: its title, the filter's placeholder, the property pane's two column
// headers and the nodes menu title.
QString Text(ModelPanelPhrase phrase) {
  switch (phrase) {
    case ModelPanelPhrase::Title:
      return QStringLiteral("Модель");
    case ModelPanelPhrase::FilterPlaceholder:
      return QStringLiteral("Фильтр по имени");
    case ModelPanelPhrase::FieldHeader:
      return QStringLiteral("Поле");
    case ModelPanelPhrase::ValueHeader:
      return QStringLiteral("Значение");
    case ModelPanelPhrase::NodesMenu:
      return QStringLiteral("Узлы");
  }
  return {};
}

// Captions of the node commands the window puts in the tree's context menu. Any other command id
// gets an empty caption through the default case.
QString NodeCommandCaption(CommandId id) {
  switch (id) {
    case CommandId::CreateBone:
      return QStringLiteral("Создать кость");
    case CommandId::CreateHelper:
      return QStringLiteral("Создать помощник");
    case CommandId::CreateAttachment:
      return QStringLiteral("Создать точку крепления");
    case CommandId::CreateEventObject:
      return QStringLiteral("Создать событие");
    case CommandId::CreateCollisionShape:
      return QStringLiteral("Создать форму столкновения");
    case CommandId::DeleteNode:
      return QStringLiteral("Удалить");
    case CommandId::RenameNode:
      return QStringLiteral("Переименовать");
    case CommandId::DuplicateNode:
      return QStringLiteral("Дублировать");
    default:
      return {};
  }
}

QString NewNodeName(NodeKind kind, int number) {
  // Builds a handle of the kind with index 0 only to learn its entry kind from NodeEntry, then
  // names that kind and appends the number. For example, a kind whose entry kind is Bone with
  // number 2 gives "Кость 2"; a kind NodeKindName has no name for gives " 2".
  return NodeKindName(NodeEntry(NodeHandle{kind, 0}).Kind) + QStringLiteral(" %1").arg(number);
}

// One reason for each NodeRefusal. PropertyRefusalText reuses four of them, so a refused name or
// parent reads the same from the property pane as from the node commands.
QString NodeRefusalText(NodeRefusal refusal) {
  switch (refusal) {
    case NodeRefusal::Busy:
      return QStringLiteral("Узлы не меняются, пока не закончено другое действие.");
    case NodeRefusal::NoSuchNode:
      return QStringLiteral("Такого узла в модели нет.");
    case NodeRefusal::NoSuchParent:
      return QStringLiteral("Такого родительского узла в модели нет.");
    case NodeRefusal::EmptyName:
      return QStringLiteral("Имя узла не может быть пустым.");
    case NodeRefusal::NameTaken:
      return QStringLiteral("Узел с таким именем уже есть: имена узлов не повторяются.");
    case NodeRefusal::Unchanged:
      return QStringLiteral("Ничего не изменилось: у узла уже это имя и этот родитель.");
    case NodeRefusal::ParentCycle:
      return QStringLiteral("Узел нельзя поместить в самого себя или в свой дочерний узел.");
    case NodeRefusal::NoParentForVertices:
      return QStringLiteral(
          "Узел не удалён: к нему одному привязаны вершины, а родителя, который их примет, у "
          "него нет.");
  }
  return {};
}

// The stored name is decoded before it is put in. For example, a node named "Bone01" with 12
// rebound vertices gives "Удалён узел «Bone01»; вершин привязано к родителю: 12".
QString NodeDeletedStatus(const std::string& name, int32_t reboundVertices) {
  return QStringLiteral("Удалён узел «%1»; вершин привязано к родителю: %2")
      .arg(DecodeModelText(name))
      .arg(reboundVertices);
}

QString ModelEntryLabel(const ModelEntry& entry) {
  // Decoded once and used by every kind below that shows a name.
  const QString name = DecodeModelText(entry.Name);
  switch (entry.Id.Kind) {
    case ModelEntryKind::Section:
      // A section entry's Index holds its ModelSection. For example, Nodes with Number 12 gives
      // "Узлы (12)".
      return SectionName(static_cast<ModelSection>(entry.Id.Index)) +
             QStringLiteral(" (%1)").arg(entry.Number);
    case ModelEntryKind::GlobalSequence:
      // The Value is shown as frames. For example, Number 0 and Value 300 give "0 — 300 кадров".
      return Numbered(entry.Number, QStringLiteral("%1 кадров").arg(entry.Value));
    case ModelEntryKind::Texture:
      // A texture without a name shows its Value as the replaceable id instead, e.g. Number 1 and
      // Value 2 give "1 — заменяемая 2".
      if (name.isEmpty()) {
        return Numbered(entry.Number, QStringLiteral("заменяемая %1").arg(entry.Value));
      }
      return Numbered(entry.Number, name);
    case ModelEntryKind::Layer:
      // Gives, e.g., "Слой 0 — name", or just "Слой 0" when the layer has no name.
      return QStringLiteral("Слой ") + Numbered(entry.Number, name);
    case ModelEntryKind::GeosetAnim:
      // A Value of 0 shows as no geoset; any other Value is printed as it stands, e.g. Number 2
      // and Value 3 give "2 — поверхность 3".
      if (entry.Value == 0) return Numbered(entry.Number, QStringLiteral("нет поверхности"));
      return Numbered(entry.Number, QStringLiteral("поверхность %1").arg(entry.Value));
    default:
      break;
  }
  // Kinds not handled above: a node gives, e.g., "Кость: Root", or the kind alone when unnamed;
  // any other kind is numbered through Numbered.
  const QString kind = NodeKindName(entry.Id.Kind);
  if (kind.isEmpty()) return Numbered(entry.Number, name);
  return name.isEmpty() ? kind : kind + QStringLiteral(": ") + name;
}

// Row captions for the property pane's field column, one for each PropertyField case.
QString PropertyFieldName(PropertyField field) {
  switch (field) {
    case PropertyField::Name:
      return QStringLiteral("Имя");
    case PropertyField::Path:
      return QStringLiteral("Путь");
    case PropertyField::Visibility:
      return QStringLiteral("Видимость");
    case PropertyField::Color:
      return QStringLiteral("Цвет");
    case PropertyField::Alpha:
      return QStringLiteral("Прозрачность");
    case PropertyField::Gravity:
      return QStringLiteral("Гравитация");
    case PropertyField::LifeSpan:
      return QStringLiteral("Время жизни");
    case PropertyField::EmissionRate:
      return QStringLiteral("Частота испускания");
    case PropertyField::Latitude:
      return QStringLiteral("Широта");
    case PropertyField::Rows:
      return QStringLiteral("Строк");
    case PropertyField::Columns:
      return QStringLiteral("Столбцов");
    case PropertyField::FilterMode:
      return QStringLiteral("Режим наложения");
    case PropertyField::PriorityPlane:
      return QStringLiteral("Плоскость приоритета");
    case PropertyField::SortPrimsFarZ:
      return QStringLiteral("Сортировка по дальности");
    case PropertyField::Unshaded:
      return QStringLiteral("Без освещения");
    case PropertyField::Unfogged:
      return QStringLiteral("Без тумана");
    case PropertyField::Material:
      return QStringLiteral("Материал");
    case PropertyField::Texture:
      return QStringLiteral("Текстура");
    case PropertyField::TextureAnim:
      return QStringLiteral("Анимация текстуры");
    case PropertyField::Translation:
      return QStringLiteral("Перемещение");
    case PropertyField::Rotation:
      return QStringLiteral("Вращение");
    case PropertyField::Scaling:
      return QStringLiteral("Масштаб");
    case PropertyField::IntervalStart:
      return QStringLiteral("Начальный кадр");
    case PropertyField::IntervalEnd:
      return QStringLiteral("Конечный кадр");
    case PropertyField::NonLooping:
      return QStringLiteral("Однократность");
    case PropertyField::Rarity:
      return QStringLiteral("Редкость");
    case PropertyField::MoveSpeed:
      return QStringLiteral("Скорость");
    case PropertyField::Duration:
      return QStringLiteral("Длительность");
    case PropertyField::ReplaceableId:
      return QStringLiteral("Заменяемая текстура");
    case PropertyField::WrapWidth:
      return QStringLiteral("Повтор по ширине");
    case PropertyField::WrapHeight:
      return QStringLiteral("Повтор по высоте");
    case PropertyField::ConstantColor:
      return QStringLiteral("Постоянный цвет");
    case PropertyField::FullResolution:
      return QStringLiteral("Полное разрешение");
    case PropertyField::LayerCount:
      return QStringLiteral("Слоёв");
    case PropertyField::TwoSided:
      return QStringLiteral("Двусторонний");
    case PropertyField::SphereEnvMap:
      return QStringLiteral("Сферическое отражение");
    case PropertyField::NoDepthTest:
      return QStringLiteral("Без проверки глубины");
    case PropertyField::NoDepthSet:
      return QStringLiteral("Без записи глубины");
    case PropertyField::CoordId:
      return QStringLiteral("Набор координат");
    case PropertyField::VertexCount:
      return QStringLiteral("Вершин");
    case PropertyField::TriangleCount:
      return QStringLiteral("Треугольников");
    case PropertyField::SelectionGroup:
      return QStringLiteral("Группа выделения");
    case PropertyField::Unselectable:
      return QStringLiteral("Не выделяется");
    case PropertyField::Geoset:
      return QStringLiteral("Поверхность");
    case PropertyField::DropShadow:
      return QStringLiteral("Отбрасывает тень");
    case PropertyField::ObjectId:
      return QStringLiteral("Номер объекта");
    case PropertyField::Parent:
      return QStringLiteral("Родитель");
    case PropertyField::PivotPoint:
      return QStringLiteral("Точка опоры");
    case PropertyField::Billboarded:
      return QStringLiteral("Лицом к камере");
    case PropertyField::BillboardedLockX:
      return QStringLiteral("Лицом к камере, ось X");
    case PropertyField::BillboardedLockY:
      return QStringLiteral("Лицом к камере, ось Y");
    case PropertyField::BillboardedLockZ:
      return QStringLiteral("Лицом к камере, ось Z");
    case PropertyField::CameraAnchored:
      return QStringLiteral("Привязан к камере");
    case PropertyField::DontInheritTranslation:
      return QStringLiteral("Не наследует перемещение");
    case PropertyField::DontInheritRotation:
      return QStringLiteral("Не наследует вращение");
    case PropertyField::DontInheritScaling:
      return QStringLiteral("Не наследует масштаб");
    case PropertyField::GeosetAnim:
      return QStringLiteral("Анимация поверхности");
    case PropertyField::AttachmentId:
      return QStringLiteral("Номер крепления");
    case PropertyField::LightType:
      return QStringLiteral("Тип света");
    case PropertyField::AttenuationStart:
      return QStringLiteral("Начало затухания");
    case PropertyField::AttenuationEnd:
      return QStringLiteral("Конец затухания");
    case PropertyField::Intensity:
      return QStringLiteral("Яркость");
    case PropertyField::AmbientColor:
      return QStringLiteral("Цвет окружения");
    case PropertyField::AmbientIntensity:
      return QStringLiteral("Яркость окружения");
    case PropertyField::UsesModel:
      return QStringLiteral("Испускает модели");
    case PropertyField::Longitude:
      return QStringLiteral("Долгота");
    case PropertyField::InitialVelocity:
      return QStringLiteral("Начальная скорость");
    case PropertyField::Speed:
      return QStringLiteral("Скорость частиц");
    case PropertyField::Variation:
      return QStringLiteral("Разброс");
    case PropertyField::Width:
      return QStringLiteral("Ширина");
    case PropertyField::Length:
      return QStringLiteral("Длина");
    case PropertyField::Squirt:
      return QStringLiteral("Выброс");
    case PropertyField::LineEmitter:
      return QStringLiteral("Линейный");
    case PropertyField::ModelSpace:
      return QStringLiteral("В пространстве модели");
    case PropertyField::XYQuad:
      return QStringLiteral("В плоскости XY");
    case PropertyField::HeadOrTail:
      return QStringLiteral("Голова или хвост");
    case PropertyField::TailLength:
      return QStringLiteral("Длина хвоста");
    case PropertyField::HeightAbove:
      return QStringLiteral("Высота сверху");
    case PropertyField::HeightBelow:
      return QStringLiteral("Высота снизу");
    case PropertyField::TextureSlot:
      return QStringLiteral("Ячейка текстуры");
    case PropertyField::EventTrack:
      return QStringLiteral("Кадры события");
    case PropertyField::GlobalSequence:
      return QStringLiteral("Глобальная последовательность");
    case PropertyField::ShapeKind:
      return QStringLiteral("Форма");
    case PropertyField::ShapeVertices:
      return QStringLiteral("Вершина формы");
    case PropertyField::BoundsRadius:
      return QStringLiteral("Радиус");
    case PropertyField::Position:
      return QStringLiteral("Положение");
    case PropertyField::Target:
      return QStringLiteral("Цель");
    case PropertyField::TargetTranslation:
      return QStringLiteral("Перемещение цели");
    case PropertyField::FieldOfView:
      return QStringLiteral("Угол обзора");
    case PropertyField::NearClip:
      return QStringLiteral("Ближняя граница");
    case PropertyField::FarClip:
      return QStringLiteral("Дальняя граница");
  }
  // Reached only for a value outside the enum's cases.
  return {};
}

QString PropertyValueText(const PropertyRow& row) {
  switch (row.Kind) {
    case PropertyKind::Text:
      // Text values are decoded like names, while numbers are taken as they are. A Flag gives
      // nothing because the value cell's check box shows it.
      return DecodeModelText(row.Text);
    case PropertyKind::Number:
      return QString::fromStdString(row.Text);
    case PropertyKind::Flag:
      return {};
    case PropertyKind::Animated:
      return QStringLiteral("анимировано");
    case PropertyKind::None:
      // The property pane marks rows of this kind and empties this text when one is opened for
      // editing, so it is never committed as a value.
      return QStringLiteral("нет");
  }
  return {};
}

// Texts of the key editor: the prompt shown without a property, the state words, table headers,
// buttons, and the interpolation and global-sequence captions.
QString Text(KeyEditorPhrase phrase) {
  switch (phrase) {
    case KeyEditorPhrase::NoProperty:
      return QStringLiteral("Ключи: выберите анимируемое свойство");
    case KeyEditorPhrase::StaticState:
      return QStringLiteral("статично");
    case KeyEditorPhrase::AnimatedState:
      return QStringLiteral("анимировано");
    case KeyEditorPhrase::FrameHeader:
      return QStringLiteral("Кадр");
    case KeyEditorPhrase::ValueHeader:
      return QStringLiteral("Значение");
    case KeyEditorPhrase::InTanHeader:
      return QStringLiteral("Входящая касательная");
    case KeyEditorPhrase::OutTanHeader:
      return QStringLiteral("Исходящая касательная");
    case KeyEditorPhrase::AddKey:
      return QStringLiteral("Добавить ключ");
    case KeyEditorPhrase::DeleteKeys:
      return QStringLiteral("Удалить ключи");
    case KeyEditorPhrase::MoveKey:
      return QStringLiteral("Перенести в кадр");
    case KeyEditorPhrase::MakeStatic:
      return QStringLiteral("Сделать статичным");
    case KeyEditorPhrase::MakeAnimated:
      return QStringLiteral("Анимировать");
    case KeyEditorPhrase::Interpolation:
      return QStringLiteral("Интерполяция:");
    case KeyEditorPhrase::GlobalSequence:
      return QStringLiteral("Глоб. посл.:");
    case KeyEditorPhrase::NoInterpolation:
      return QStringLiteral("Нет");
    case KeyEditorPhrase::Linear:
      return QStringLiteral("Линейная");
    case KeyEditorPhrase::Hermite:
      return QStringLiteral("Эрмит");
    case KeyEditorPhrase::Bezier:
      return QStringLiteral("Безье");
    case KeyEditorPhrase::SequenceTime:
      return QStringLiteral("Нет");
  }
  return {};
}

// For example, number 2 and duration 150 give "2 (150 кадров)".
QString GlobalSequenceItem(int number, int32_t duration) {
  return QStringLiteral("%1 (%2 кадров)").arg(number).arg(duration);
}

// One reason for each TrackRefusal. The texts point the user to the step needed first, such as
// making a property animated or static.
QString TrackRefusalText(TrackRefusal refusal) {
  switch (refusal) {
    case TrackRefusal::Busy:
      return QStringLiteral("Ключи не меняются, пока не закончено другое действие.");
    case TrackRefusal::NoSuchTrack:
      return QStringLiteral("У свойства нет трека: сначала анимируйте его.");
    case TrackRefusal::NoSuchKey:
      return QStringLiteral("В этом кадре нет ключа.");
    case TrackRefusal::FrameTaken:
      return QStringLiteral("В этом кадре уже есть ключ.");
    case TrackRefusal::LastKey:
      return QStringLiteral(
          "Последний ключ не удаляется: чтобы убрать трек, сделайте свойство статичным.");
    case TrackRefusal::WrongValueCount:
      return QStringLiteral("Неверное число значений для этого свойства.");
    case TrackRefusal::NotFinite:
      return QStringLiteral("Значение должно быть конечным числом.");
    case TrackRefusal::ZeroRotation:
      return QStringLiteral("Вращение нулевой длины не имеет направления.");
    case TrackRefusal::NoTangents:
      return QStringLiteral("Касательные есть только у треков с интерполяцией Эрмит и Безье.");
    case TrackRefusal::NoSuchGlobalSequence:
      return QStringLiteral("Такой глобальной последовательности в модели нет.");
    case TrackRefusal::NotAnimatable:
      return QStringLiteral("Это свойство не анимируется ключами.");
    case TrackRefusal::NoStaticValue:
      return QStringLiteral("У этого свойства нет статичного значения.");
    case TrackRefusal::OutOfRange:
      return QStringLiteral("Значение вне допустимых пределов свойства.");
    case TrackRefusal::NotWhole:
      return QStringLiteral("Значение должно быть целым числом.");
    case TrackRefusal::AlreadyStatic:
      return QStringLiteral("Свойство уже статично.");
    case TrackRefusal::AlreadyAnimated:
      return QStringLiteral("Свойство уже анимировано.");
  }
  return {};
}

namespace {

// "от 0 до 1", "не меньше 0", "не больше 5"; empty for any value.
QString RangeText(const NumberBounds& bounds) {
  // Prints at most seven significant digits, e.g. 0.123456789 becomes "0.1234568" and 1 becomes
  // "1".
  const auto number = [](double value) { return QString::number(value, 'g', 7); };
  // An infinite bound means no limit on that side. For example, Min 0 and Max +inf give "не меньше
  // 0"; both infinite give an empty text.
  const bool min = std::isfinite(bounds.Min);
  const bool max = std::isfinite(bounds.Max);
  if (min && max) return QStringLiteral("от %1 до %2").arg(number(bounds.Min), number(bounds.Max));
  if (min) return QStringLiteral("не меньше %1").arg(number(bounds.Min));
  if (max) return QStringLiteral("не больше %1").arg(number(bounds.Max));
  return {};
}

// The slot's choice keywords joined by ", ", or empty when the slot is no choice. The keywords are
// read as Latin-1, as the property pane's ChoiceWords reads them.
QString ChoiceList(const PropertySlot& slot) {
  QStringList words;
  if (const auto* choice = std::get_if<slot::Choice>(&slot.Member)) {
    for (const PropertyChoice& each : choice->Choices) {
      words << QString::fromLatin1(each.Keyword.data(),
                                   static_cast<qsizetype>(each.Keyword.size()));
    }
  }
  return words.join(QStringLiteral(", "));
}

}  // namespace

QString PropertyRefusalText(PropertyRefusal refusal, const Model& model, const ModelEntryId& entry,
                            PropertyField field) {
  // The slot and its bounds are looked up for every refusal, though only some reasons use them.
  // Without a slot, the range and choice list are empty and the count falls back to 3.
  const std::optional<PropertySlot> slot = FindPropertySlot(model, entry, field);
  const std::optional<NumberBounds> bounds = slot ? SlotBounds(*slot) : std::nullopt;
  const QString range = bounds ? RangeText(*bounds) : QString();
  switch (refusal) {
    case PropertyRefusal::Busy:
      return QStringLiteral("Свойства не меняются, пока не закончено другое действие.");
    case PropertyRefusal::NoSuchEntry:
      return QStringLiteral("Такого узла или камеры в модели нет.");
    case PropertyRefusal::NoSuchField:
      return QStringLiteral("У этой записи нет такого поля.");
    case PropertyRefusal::ReadOnly:
      return QStringLiteral("Это поле только для чтения.");
    case PropertyRefusal::Animated:
      return QStringLiteral(
          "Свойство анимировано: значение задаёт трек. Сначала сделайте его "
          "статичным.");
    case PropertyRefusal::TrackOnly:
      return QStringLiteral("Значение этого свойства задают только ключи.");
    case PropertyRefusal::NotANumber:
      return QStringLiteral("Нужно число; дробная часть отделяется точкой.");
    case PropertyRefusal::NotWhole:
      return QStringLiteral("Нужно целое число.");
    case PropertyRefusal::WrongCount:
      return QStringLiteral("Нужно чисел через пробел: %1.").arg(slot ? SlotNumberCount(*slot) : 3);
    case PropertyRefusal::OutOfRange:
      // For example, bounds from 0 to 1 give "Значение вне допустимых пределов: от 0 до 1."; with
      // no finite bound nothing follows the colon.
      return QStringLiteral("Значение вне допустимых пределов: %1.").arg(range);
    case PropertyRefusal::NotAFlag:
      return QStringLiteral("Нужно 1 (да) или 0 (нет).");
    case PropertyRefusal::UnknownChoice:
      return QStringLiteral("Допустимые значения: %1.").arg(slot ? ChoiceList(*slot) : QString());
    case PropertyRefusal::NoSuchItem:
      // The range names the valid numbers, e.g. Min 0 and Max 4 give "Нужен номер от 0 до 4."
      return QStringLiteral("Нужен номер %1.").arg(range);
    case PropertyRefusal::NotIncreasing:
      return QStringLiteral("Кадры — целые числа от 0 по возрастанию, без повторов.");
    // The four name and parent refusals reuse the node commands' wording through NodeRefusalText.
    case PropertyRefusal::EmptyName:
      return NodeRefusalText(NodeRefusal::EmptyName);
    case PropertyRefusal::NameTaken:
      return NodeRefusalText(NodeRefusal::NameTaken);
    case PropertyRefusal::NoSuchParent:
      return NodeRefusalText(NodeRefusal::NoSuchParent);
    case PropertyRefusal::ParentCycle:
      return NodeRefusalText(NodeRefusal::ParentCycle);
  }
  // Reached only for a refusal outside the enum's cases.
  return {};
}

}  // namespace tarkel::app
