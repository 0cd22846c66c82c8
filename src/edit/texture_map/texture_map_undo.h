#pragma once

// The texture-map editor's own undo: the last ten entries of the open
// window, the oldest dropped when an eleventh comes. The main window's
// history gets the whole session as one step when the window closes.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <variant>
#include <vector>

#include "model/geometry_types.h"

namespace tarkel {

inline constexpr std::size_t kTextureMapUndoDepth = 10;

// The selected UV points, in selection order.
struct UvSelectionEntry {
  std::vector<int32_t> Selection;
};

// The coordinates of the points an edit moved.
struct UvCoordinatesEntry {
  std::vector<int32_t> Points;
  std::vector<Vec2> Coordinates;
};

using TextureMapUndoEntry = std::variant<UvSelectionEntry, UvCoordinatesEntry>;

class TextureMapUndo {
 public:
  void Push(TextureMapUndoEntry entry) {
    if (entries_.size() == kTextureMapUndoDepth) entries_.pop_front();
    entries_.push_back(std::move(entry));
  }
  // The newest entry, taken off; the stack must not be empty.
  TextureMapUndoEntry Pop() {
    TextureMapUndoEntry entry = std::move(entries_.back());
    entries_.pop_back();
    return entry;
  }
  // Forgets the newest entry: its edit changed nothing after all.
  void DropNewest() { entries_.pop_back(); }
  void Clear() { entries_.clear(); }
  std::size_t Depth() const { return entries_.size(); }

 private:
  std::deque<TextureMapUndoEntry> entries_;
};

}  // namespace tarkel
