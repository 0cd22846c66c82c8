/*
 * Holds the main window's commands as one constant table and answers lookups on it: by id, by
 * command-line name through the id, and by key press. A key press is matched in two passes over
 * the same rows in table order, first the Ctrl shortcuts and then those taking any modifiers. A
 * row counts only when the CommandStates field its Enabled member points to is true. Rows with a
 * Run function hand the editor part to thin wrappers that give Editor methods one signature; rows
 * without one are left to the window.
 */
#include "edit/command_table.h"

#include <algorithm>

#include "edit/editor.h"

namespace tarkel {

namespace {

// Ctrl(O) gives {O, ExactlyCtrl}: Ctrl must be held with neither Shift nor Alt, so Ctrl+Shift+O
// does not open.
constexpr Shortcut Ctrl(ShortcutKey key) {
  return {key, ModifierRule::ExactlyCtrl};
}
// Any matches whatever modifiers are held, Ctrl included, which is why CommandForKey tries these
// only after the Ctrl pass.
constexpr Shortcut AnyModifiers(ShortcutKey key) {
  return {key, ModifierRule::Any};
}

using S = CommandStates;
using Id = CommandId;

// The editor's part of the commands that need no window of their own: most
// have nothing to tell whatever they did; a few report why they did not.
template <auto Method>
EditNotice Quietly(Editor& e) {
  (e.*Method)();
  // The method's own result, if it has one, is dropped, so a row run this way always reports None,
  // even when it changed nothing.
  return EditNotice::None;
}
template <auto Method>
EditNotice Reported(Editor& e) {
  // The method's EditNotice goes back unchanged, so its reasons (such as NoSelectedTriangles from
  // Extrude) reach the window.
  return (e.*Method)();
}
// The animation editor copies and pastes the pose of the frame shown.
EditNotice Copy(Editor& e) {
  // The module is tested at run time, so one row and one Ctrl+C serve both editors.
  if (e.CurrentModule() == EditorModule::AnimationEditor) {
    e.CopyPose();
  } else {
    e.Copy();
  }
  return EditNotice::None;
}
EditNotice Paste(Editor& e) {
  // The same module test as Copy picks the pose or the vertex paste, so Ctrl+V pastes what Ctrl+C
  // copied in that editor.
  if (e.CurrentModule() == EditorModule::AnimationEditor) {
    e.PastePose();
  } else {
    e.Paste();
  }
  return EditNotice::None;
}

// Ctrl shortcuts in the order the key map tries them (open, undo, save,
// copy, paste, select all), then the keys that act under any modifiers.
constexpr CommandInfo kCommands[] = {
    {.Id = Id::Open,
     .Enabled = &S::Open,
     .Shortcuts = {Ctrl(ShortcutKey::O)},
     .MenuItem = "N2",
     .Buttons = {"sb_open"}},
    {.Id = Id::Undo,
     .Enabled = &S::Undo,
     .Shortcuts = {Ctrl(ShortcutKey::Z)},
     .MenuItem = "CtrlZ1",
     .Buttons = {"sb_undo", "sb_animundo"},
     .Run = Quietly<&Editor::Undo>,
     .CliName = "undo"},
    {.Id = Id::Redo,
     .Enabled = &S::Redo,
     .Shortcuts = {Ctrl(ShortcutKey::Y), Shortcut{ShortcutKey::Z, ModifierRule::CtrlShift}},
     .MenuItem = "CtrlY1",
     .Run = Quietly<&Editor::Redo>,
     .CliName = "redo"},
    {.Id = Id::Save,
     .Enabled = &S::Save,
     .Shortcuts = {Ctrl(ShortcutKey::S)},
     .MenuItem = "StrlS1",
     .Buttons = {"sb_save"}},
    {.Id = Id::Copy,
     .Enabled = &S::Copy,
     .Shortcuts = {Ctrl(ShortcutKey::C)},
     .MenuItem = "CtrlC1",
     .Buttons = {"sb_copy", "sb_animcopy"},
     .Run = Copy,
     .CliName = "copy"},
    {.Id = Id::Paste,
     .Enabled = &S::Paste,
     .Shortcuts = {Ctrl(ShortcutKey::V)},
     .MenuItem = "CtrlV1",
     .Buttons = {"sb_paste", "sb_animpaste"},
     .Run = Paste,
     .CliName = "paste"},
    {.Id = Id::SelectAll,
     .Enabled = &S::SelectAll,
     .Shortcuts = {Ctrl(ShortcutKey::A)},
     .MenuItem = "CtrlA1",
     .Run = Quietly<&Editor::SelectAll>},
    {.Id = Id::SurfaceView,
     .Enabled = &S::ViewMenu,
     .Shortcuts = {AnyModifiers(ShortcutKey::S)},
     .MenuItem = "N15"},
    {.Id = Id::TexturedView,
     .Enabled = &S::ViewMenu,
     .Shortcuts = {AnyModifiers(ShortcutKey::F)},
     .MenuItem = "N16"},
    {.Id = Id::FitModel,
     .Enabled = &S::ViewMenu,
     .Shortcuts = {AnyModifiers(ShortcutKey::Home)},
     .MenuItem = "N21"},
    {.Id = Id::TextureEditor,
     .Enabled = &S::TextureEditor,
     .Shortcuts = {AnyModifiers(ShortcutKey::F2)},
     .MenuItem = "F21",
     .Buttons = {"b_tex"}},
    {.Id = Id::AnimationEditor,
     .Enabled = &S::ModulesMenu,
     .Shortcuts = {AnyModifiers(ShortcutKey::F3)},
     .MenuItem = "F31"},
    {.Id = Id::VertexEditor,
     .Enabled = &S::ModulesMenu,
     .Shortcuts = {AnyModifiers(ShortcutKey::F1)},
     .MenuItem = "F11"},
    {.Id = Id::SaveAs, .Enabled = &S::Save, .MenuItem = "N13"},
    {.Id = Id::SpecialPaste,
     .Enabled = &S::SpecialPaste,
     .MenuItem = "N17",
     .Run = Quietly<&Editor::PasteAsNewGeoset>,
     .CliName = "paste-special"},
    {.Id = Id::InsertFromFile,
     .Enabled = &S::InsertFromFile,
     .MenuItem = "N19",
     .CliName = "insert-3ds"},
    {.Id = Id::Hide,
     .Enabled = &S::Hide,
     .Buttons = {"b_hide"},
     .Run = Quietly<&Editor::Hide>,
     .CliName = "hide"},
    {.Id = Id::ShowAll,
     .Enabled = &S::ShowAll,
     .Buttons = {"b_showall"},
     .Run = Quietly<&Editor::ShowAll>,
     .CliName = "show-all"},
    {.Id = Id::SelectTool, .Enabled = &S::SelectTool, .Buttons = {"sb_select"}},
    {.Id = Id::MoveTool, .Enabled = &S::MoveVertices, .Buttons = {"sb_imove"}},
    {.Id = Id::RotateTool, .Enabled = &S::RotateVertices, .Buttons = {"sb_irot"}},
    {.Id = Id::ScaleTool, .Enabled = &S::ScaleVertices, .Buttons = {"sb_izoom"}},
    {.Id = Id::DeleteVertices,
     .Enabled = &S::DeleteVertices,
     .Buttons = {"sb_del"},
     .Run = Reported<&Editor::DeleteVertices>,
     .CliName = "delete"},
    {.Id = Id::Mirror,
     .Enabled = &S::Mirror,
     .Buttons = {"sb_mirror"},
     .Run = Quietly<&Editor::Mirror>,
     .CliName = "mirror"},
    {.Id = Id::Collapse,
     .Enabled = &S::Collapse,
     .Buttons = {"b_collapse"},
     .Run = Quietly<&Editor::Collapse>,
     .CliName = "collapse"},
    {.Id = Id::Weld,
     .Enabled = &S::Weld,
     .Buttons = {"b_weld"},
     .Run = Quietly<&Editor::Weld>,
     .CliName = "weld"},
    {.Id = Id::Extrude,
     .Enabled = &S::Extrude,
     .Buttons = {"b_extrude"},
     .Run = Reported<&Editor::Extrude>,
     .CliName = "extrude"},
    {.Id = Id::Triangle,
     .Enabled = &S::Triangle,
     .Buttons = {"sb_triangle"},
     .Run = Quietly<&Editor::CreateTriangle>,
     .CliName = "triangle"},
    {.Id = Id::EditBones,
     .Enabled = &S::EditBones,
     .Buttons = {"b_animEdit"},
     .Run = Quietly<&Editor::EnterBoneEditing>},
    {.Id = Id::LeaveBoneEditing,
     .Enabled = &S::BoneTools,
     .Buttons = {"Button4"},
     .Run = Quietly<&Editor::LeaveBoneEditing>},
    {.Id = Id::NodePickTool, .Enabled = &S::BoneTools, .Buttons = {"sb_selbone"}},
    {.Id = Id::NodeVertexTool, .Enabled = &S::NodeTools, .Buttons = {"sb_selvert"}},
    {.Id = Id::NodeMoveTool, .Enabled = &S::NodeEditTools, .Buttons = {"sb_bonemove"}},
    {.Id = Id::NodeRotateTool, .Enabled = &S::NodeEditTools, .Buttons = {"sb_bonerot"}},
    {.Id = Id::Attach,
     .Enabled = &S::Attach,
     .Buttons = {"sb_attach"},
     .Run = Reported<&Editor::Attach>,
     .CliName = "attach"},
    {.Id = Id::Detach,
     .Enabled = &S::Attach,
     .Buttons = {"sb_detach"},
     .Run = Reported<&Editor::Detach>,
     .CliName = "detach"},
    {.Id = Id::ClearKeys, .Enabled = &S::ClearKeys, .MenuItem = "N20", .CliName = "clear-keys"},
    {.Id = Id::CreateBone,
     .Enabled = &S::CreateNode,
     .MenuItem = "NodeBone1",
     .CliName = "node-new"},
    {.Id = Id::CreateHelper,
     .Enabled = &S::CreateNode,
     .MenuItem = "NodeHelper1",
     .CliName = "node-new"},
    {.Id = Id::CreateAttachment,
     .Enabled = &S::CreateNode,
     .MenuItem = "NodeAttachment1",
     .CliName = "node-new"},
    {.Id = Id::CreateEventObject,
     .Enabled = &S::CreateNode,
     .MenuItem = "NodeEvent1",
     .CliName = "node-new"},
    {.Id = Id::CreateCollisionShape,
     .Enabled = &S::CreateNode,
     .MenuItem = "NodeCollision1",
     .CliName = "node-new"},
    {.Id = Id::DeleteNode,
     .Enabled = &S::ChosenNode,
     .MenuItem = "NodeDelete1",
     .CliName = "node-delete"},
    {.Id = Id::RenameNode,
     .Enabled = &S::ChosenNode,
     .MenuItem = "NodeRename1",
     .CliName = "node-rename"},
    {.Id = Id::DuplicateNode,
     .Enabled = &S::ChosenNode,
     .MenuItem = "NodeDuplicate1",
     .CliName = "node-duplicate"},
};

// Only None never matches, which keeps the unused second shortcut slot of most rows inert; the
// trailing false covers a value outside the enumerators.
bool Matches(ModifierRule rule, KeyModifiers modifiers) {
  switch (rule) {
    case ModifierRule::None:
      return false;
    case ModifierRule::ExactlyCtrl:
      return modifiers.Ctrl && !modifiers.Shift && !modifiers.Alt;
    case ModifierRule::CtrlShift:
      return modifiers.Ctrl && modifiers.Shift && !modifiers.Alt;
    case ModifierRule::Any:
      return true;
  }
  return false;
}

// Example: with Undo and Redo both enabled, Ctrl+Shift+Z passes Undo's Ctrl+Z (Shift is held, so
// ExactlyCtrl fails) and stops at Redo's second slot.
std::optional<CommandId> FirstMatch(const CommandStates& states, ShortcutKey key,
                                    KeyModifiers modifiers, bool anyModifiers) {
  for (const CommandInfo& command : kCommands) {
    for (const Shortcut& shortcut : command.Shortcuts) {
      // A slot counts in this pass only if its rule being Any agrees with the pass; a disabled
      // command is skipped, so a later row with the same key can still take it.
      if (shortcut.Key != key || (shortcut.Modifiers == ModifierRule::Any) != anyModifiers ||
          !Matches(shortcut.Modifiers, modifiers) || !(states.*command.Enabled)) {
        continue;
      }
      // The first qualifying row in table order wins, so reordering rows changes which command a
      // shared key reaches.
      return command.Id;
    }
  }
  return std::nullopt;
}

}  // namespace

// The span views the static array, so it stays valid for the whole run and keeps the table order
// CommandForKey relies on.
std::span<const CommandInfo> Commands() {
  return kCommands;
}

const CommandInfo& CommandInfoOf(CommandId id) {
  // Every CommandId enumerator has exactly one row, so the linear search always stops on it before
  // the end.
  return *std::find_if(std::begin(kCommands), std::end(kCommands),
                       [id](const CommandInfo& command) { return command.Id == id; });
}

std::string_view CliNameOf(CommandId id) {
  // Empty for rows with no CliName; the five node-creating rows share the name node-new, so a name
  // does not lead back to a single id.
  return CommandInfoOf(id).CliName;
}

std::optional<CommandId> CommandForKey(const CommandStates& states, ShortcutKey key,
                                       KeyModifiers modifiers) {
  // Example: Ctrl+S finds Save in the first pass when saving is enabled; if not, the second pass
  // gives SurfaceView, whose S acts under any modifiers, provided the view menu is enabled.
  if (auto command = FirstMatch(states, key, modifiers, false)) return command;
  return FirstMatch(states, key, modifiers, true);
}

}  // namespace tarkel
