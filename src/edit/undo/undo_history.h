#pragma once

// The undo and redo stacks of the main window. Steps are kept without a
// count limit until their bytes pass a budget (the oldest go first); a depth
// limit can be set as well. Any new step clears redo.
//
// The history also tells whether the model data equals what was saved: every
// step that changes model data gives the data a new version number, taking
// the step back returns to the version before it, so undoing back to the
// saved state makes the model unmodified again.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "edit/undo/undo_steps.h"

namespace tarkel {

struct UndoLimits {
  std::size_t MaxBytes = std::size_t{512} << 20;
  std::size_t MaxDepth = 0;  // 0 = no limit besides the bytes
};

class UndoHistory {
 public:
  void Push(UndoStep step);
  // Takes the newest step back (or forward again); false when there is none.
  bool Undo(UndoTarget target);
  bool Redo(UndoTarget target);
  // Forgets every step; the data version stays.
  void Clear();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t UndoDepth() const { return undo_.size(); }
  std::size_t RedoDepth() const { return redo_.size(); }
  std::size_t Bytes() const { return bytes_; }

  void SetLimits(UndoLimits limits);

  // The version of the model data at the present point of the history.
  uint64_t DataVersion() const { return version_; }

 private:
  struct Entry {
    UndoStep Step;
    uint64_t VersionBefore = 0;
    uint64_t VersionAfter = 0;
    std::size_t Bytes = 0;
  };

  // Takes the newest entry of `from` back or forward and puts it on `to`.
  bool Transfer(std::deque<Entry>& from, std::deque<Entry>& to, UndoTarget target, bool undoing);
  void Trim();

  std::deque<Entry> undo_;
  std::deque<Entry> redo_;
  std::size_t bytes_ = 0;
  UndoLimits limits_;
  uint64_t version_ = 0;
  uint64_t lastVersion_ = 0;
};

}  // namespace tarkel
