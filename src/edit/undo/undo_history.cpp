#include "edit/undo/undo_history.h"

#include <utility>

namespace tarkel {

void UndoHistory::Push(UndoStep step) {
  for (const Entry& entry : redo_) bytes_ -= entry.Bytes;
  redo_.clear();
  Entry entry;
  entry.VersionBefore = version_;
  if (ChangesModelData(step)) version_ = ++lastVersion_;
  entry.VersionAfter = version_;
  entry.Bytes = StepBytes(step);
  entry.Step = std::move(step);
  bytes_ += entry.Bytes;
  undo_.push_back(std::move(entry));
  Trim();
}

bool UndoHistory::Undo(UndoTarget target) {
  return Transfer(undo_, redo_, target, /*undoing=*/true);
}

bool UndoHistory::Redo(UndoTarget target) {
  return Transfer(redo_, undo_, target, /*undoing=*/false);
}

bool UndoHistory::Transfer(std::deque<Entry>& from, std::deque<Entry>& to, UndoTarget target,
                           bool undoing) {
  if (from.empty()) return false;
  Entry entry = std::move(from.back());
  from.pop_back();
  SwapWithLive(entry.Step, target);
  version_ = undoing ? entry.VersionBefore : entry.VersionAfter;
  // The step now holds the other side of the edit, which may be larger.
  bytes_ -= entry.Bytes;
  entry.Bytes = StepBytes(entry.Step);
  bytes_ += entry.Bytes;
  to.push_back(std::move(entry));
  if (!undoing) Trim();
  return true;
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void UndoHistory::SetLimits(UndoLimits limits) {
  limits_ = limits;
  Trim();
}

void UndoHistory::Trim() {
  // The newest step always stays, however large: an edit is never refused
  // its own undo.
  while (undo_.size() > 1 && (bytes_ > limits_.MaxBytes ||
                              (limits_.MaxDepth != 0 && undo_.size() > limits_.MaxDepth))) {
    bytes_ -= undo_.front().Bytes;
    undo_.pop_front();
  }
}

}  // namespace tarkel
