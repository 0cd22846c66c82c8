#include "edit/command_table.h"

#include <algorithm>

namespace tarkel {

namespace {

constexpr Shortcut Ctrl(ShortcutKey key) {
  return {key, ModifierRule::ExactlyCtrl};
}
constexpr Shortcut AnyModifiers(ShortcutKey key) {
  return {key, ModifierRule::Any};
}

using S = CommandStates;

// Ctrl shortcuts in the order the key map tries them (open, undo, save,
// copy, paste, select all), then the keys that act under any modifiers.
constexpr CommandInfo kCommands[] = {
    {CommandId::Open, &S::Open, {Ctrl(ShortcutKey::O)}},
    {CommandId::Undo, &S::Undo, {Ctrl(ShortcutKey::Z)}},
    {CommandId::Redo,
     &S::Redo,
     {Ctrl(ShortcutKey::Y), Shortcut{ShortcutKey::Z, ModifierRule::CtrlShift}}},
    {CommandId::Save, &S::Save, {Ctrl(ShortcutKey::S)}},
    {CommandId::Copy, &S::Copy, {Ctrl(ShortcutKey::C)}},
    {CommandId::Paste, &S::Paste, {Ctrl(ShortcutKey::V)}},
    {CommandId::SelectAll, &S::SelectAll, {Ctrl(ShortcutKey::A)}},
    {CommandId::SurfaceView, &S::ViewMenu, {AnyModifiers(ShortcutKey::S)}},
    {CommandId::TexturedView, &S::ViewMenu, {AnyModifiers(ShortcutKey::F)}},
    {CommandId::FitModel, &S::ViewMenu, {AnyModifiers(ShortcutKey::Home)}},
    {CommandId::TextureEditor, &S::TextureEditor, {AnyModifiers(ShortcutKey::F2)}},
    {CommandId::AnimationEditor, &S::ModulesMenu, {AnyModifiers(ShortcutKey::F3)}},
    {CommandId::VertexEditor, &S::ModulesMenu, {AnyModifiers(ShortcutKey::F1)}},
    {CommandId::SaveAs, &S::Save, {}},
    {CommandId::SpecialPaste, &S::SpecialPaste, {}},
    {CommandId::InsertFromFile, &S::InsertFromFile, {}},
    {CommandId::Hide, &S::Hide, {}},
    {CommandId::ShowAll, &S::ShowAll, {}},
    {CommandId::SelectTool, &S::SelectTool, {}},
    {CommandId::MoveTool, &S::MoveVertices, {}},
    {CommandId::RotateTool, &S::RotateVertices, {}},
    {CommandId::ScaleTool, &S::ScaleVertices, {}},
    {CommandId::DeleteVertices, &S::DeleteVertices, {}},
    {CommandId::Mirror, &S::Mirror, {}},
    {CommandId::Collapse, &S::Collapse, {}},
    {CommandId::Weld, &S::Weld, {}},
    {CommandId::Extrude, &S::Extrude, {}},
    {CommandId::Triangle, &S::Triangle, {}},
    {CommandId::EditBones, &S::EditBones, {}},
    {CommandId::LeaveBoneEditing, &S::BoneTools, {}},
    {CommandId::NodePickTool, &S::BoneTools, {}},
    {CommandId::NodeVertexTool, &S::NodeTools, {}},
    {CommandId::NodeMoveTool, &S::NodeEditTools, {}},
    {CommandId::NodeRotateTool, &S::NodeEditTools, {}},
    {CommandId::Attach, &S::Attach, {}},
    {CommandId::Detach, &S::Attach, {}},
    {CommandId::ClearKeys, &S::ClearKeys, {}},
};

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

std::optional<CommandId> FirstMatch(const CommandStates& states, ShortcutKey key,
                                    KeyModifiers modifiers, bool anyModifiers) {
  for (const CommandInfo& command : kCommands) {
    for (const Shortcut& shortcut : command.Shortcuts) {
      if (shortcut.Key != key || (shortcut.Modifiers == ModifierRule::Any) != anyModifiers ||
          !Matches(shortcut.Modifiers, modifiers) || !(states.*command.Enabled)) {
        continue;
      }
      return command.Id;
    }
  }
  return std::nullopt;
}

}  // namespace

std::span<const CommandInfo> Commands() {
  return kCommands;
}

const CommandInfo& CommandInfoOf(CommandId id) {
  return *std::find_if(std::begin(kCommands), std::end(kCommands),
                       [id](const CommandInfo& command) { return command.Id == id; });
}

std::optional<CommandId> CommandForKey(const CommandStates& states, ShortcutKey key,
                                       KeyModifiers modifiers) {
  if (auto command = FirstMatch(states, key, modifiers, false)) return command;
  return FirstMatch(states, key, modifiers, true);
}

}  // namespace tarkel
