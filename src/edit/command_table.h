#pragma once

// Every command of the main window, declared once as one row: its id, its
// shortcuts, the command state that enables it, the window's controls that
// stand for it (by objectName), what it does on the editor and its name in
// `tarkel-cli edit`. Keys, menu items and tool buttons all reach a command
// through its row; the command-line tool finds its name there.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "edit/command_states.h"
#include "edit/edit_notice.h"
#include "edit/key_map.h"

namespace tarkel {

class Editor;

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
  // The model tree's node commands; the window runs them on its chosen node
  CreateBone,
  CreateHelper,
  CreateAttachment,
  CreateEventObject,
  CreateCollisionShape,
  DeleteNode,
  RenameNode,
  DuplicateNode,
};

// Which modifiers a shortcut needs. Letters with Ctrl want Ctrl alone (or
// Ctrl with Shift); the view and module keys act whatever is held.
enum class ModifierRule { None, ExactlyCtrl, CtrlShift, Any };

struct Shortcut {
  ShortcutKey Key = ShortcutKey::Other;
  ModifierRule Modifiers = ModifierRule::None;  // None: no shortcut
};

// What a command does on the editor alone; the notice says what to tell
// (None and NothingDone: nothing).
using EditorCommand = EditNotice (*)(Editor& editor);

struct CommandInfo {
  CommandId Id;
  bool CommandStates::*Enabled;
  std::array<Shortcut, 2> Shortcuts{};
  const char* MenuItem = nullptr;        // the window's menu item, if any
  std::array<const char*, 2> Buttons{};  // its tool buttons; unused slots nullptr
  // Nothing when the window runs it itself: it opens a dialog, asks first,
  // changes what the window shows, or acts on what the window has chosen
  // (the node commands take the node chosen in the model's tree).
  EditorCommand Run = nullptr;
  // Empty: not a command of `tarkel-cli edit`; there, commands the window
  // runs on its own choice take it as arguments.
  std::string_view CliName = {};
};

// The table, in the order the key map tries the shortcuts.
std::span<const CommandInfo> Commands();
const CommandInfo& CommandInfoOf(CommandId id);
// The command's name in `tarkel-cli edit`.
std::string_view CliNameOf(CommandId id);

// The command a key asks for under `states`: Ctrl shortcuts first, in table
// order, then those that take any modifiers; disabled commands are skipped.
std::optional<CommandId> CommandForKey(const CommandStates& states, ShortcutKey key,
                                       KeyModifiers modifiers);

}  // namespace tarkel
