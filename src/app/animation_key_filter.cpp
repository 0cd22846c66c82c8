#include "app/animation_key_filter.h"

#include <QKeyEvent>
#include <QStringView>

#include "edit/editor.h"

namespace tarkel::app {

namespace {

bool FieldDropsCharacter(QChar character, const CommandStates& states) {
  // Each letter in both cases and on the same key of a Russian layout.
  const struct {
    QStringView Letters;
    bool Dropped;
  } rules[] = {
      {u"oOщЩ", true},        {u"zZяЯ", states.Undo},  {u"sSыЫ", states.Save || states.ViewMenu},
      {u"cCсС", states.Copy}, {u"vVмМ", states.Paste}, {u"fFаА", states.ViewMenu},
  };
  for (const auto& rule : rules) {
    if (rule.Dropped && rule.Letters.contains(character)) return true;
  }
  return false;
}

}  // namespace

AnimationKeyFilter::AnimationKeyFilter(const Editor& editor, QObject* parent)
    : QObject(parent), editor_(editor) {}

bool AnimationKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() == 1 && FieldDropsCharacter(text.front(), editor_.CommandStates())) {
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarkel::app
