// The key editor in the "Модель" dock and the stamps of the timeline: the
// edits they ask for run on the editor as one step each.

#include "app/key_editor.h"
#include "app/main_window.h"
#include "app/model_panel.h"
#include "app/russian_model_texts.h"
#include "app/timeline_strip.h"
#include "edit/model_tree/property_slots.h"

namespace tarkel::app {

void MainWindow::ConnectKeyEditor() {
  KeyEditor* keys = modelPanel_->Keys();
  const auto run = [this, keys](const KeyEdit& edit) {
    const std::optional<TrackRefusal> refusal = edit(editor_);
    AfterEdit();
    timelineStrip_->SetSelectedFrames(keys->SelectedFrames());
    if (refusal) ShowStatus(TrackRefusalText(*refusal));
  };
  connect(keys, &KeyEditor::EditAsked, this, run);
  connect(keys, &KeyEditor::SelectionChanged, this,
          [this, keys] { timelineStrip_->SetSelectedFrames(keys->SelectedFrames()); });
  connect(timelineStrip_, &TimelineStrip::StampDragged, this,
          [this, run](int32_t from, int32_t to) {
            const std::optional<NodeHandle> node = editor_.HighlightedNode();
            if (!node) return;
            run([entry = NodeEntry(*node), from, to](Editor& editor) {
              return editor.MoveEntryKeys(entry, from, to);
            });
          });
}

}  // namespace tarkel::app
