#pragma once

// Every command of the main window, declared once: its id, its shortcuts and
// the command state that enables it. Keys, menu items and tool buttons all
// reach a command through its id; the window maps ids to its controls in one
// table of its own.

#include <array>
#include <optional>
#include <span>

#include "edit/command_states.h"
#include "edit/key_map.h"

namespace tarkel {

enum class CommandId {
  Open,
  Save,
  SaveAs,
  Undo,
  Redo,
  SelectAll,
  Copy,
  Paste,
  SpecialPaste,
  InsertFromFile,
  Hide,
  ShowAll,
  SelectTool,
  MoveTool,
  RotateTool,
  ScaleTool,
  DeleteVertices,
  Mirror,
  Collapse,
  Weld,
  Extrude,
  Triangle,
  TextureEditor,
  SurfaceView,
  TexturedView,
  FitModel,
  VertexEditor,
  AnimationEditor,
  EditBones,         // "Редактировать"
  LeaveBoneEditing,  // "Список анимаций"
  NodePickTool,      // bone editing's tools
  NodeVertexTool,
  NodeMoveTool,
  NodeRotateTool,
  Attach,
  Detach,
  ClearKeys,  // the timeline's "Очистить"
};

// Which modifiers a shortcut needs. Letters with Ctrl want Ctrl alone (or
// Ctrl with Shift); the view and module keys act whatever is held.
enum class ModifierRule { None, ExactlyCtrl, CtrlShift, Any };

struct Shortcut {
  ShortcutKey Key = ShortcutKey::Other;
  ModifierRule Modifiers = ModifierRule::None;  // None: no shortcut
};

struct CommandInfo {
  CommandId Id;
  bool CommandStates::*Enabled;
  std::array<Shortcut, 2> Shortcuts;
};

// The table, in the order the key map tries the shortcuts.
std::span<const CommandInfo> Commands();
const CommandInfo& CommandInfoOf(CommandId id);

// The command a key asks for under `states`: Ctrl shortcuts first, in table
// order, then those that take any modifiers; disabled commands are skipped.
std::optional<CommandId> CommandForKey(const CommandStates& states, ShortcutKey key,
                                       KeyModifiers modifiers);

}  // namespace tarkel
