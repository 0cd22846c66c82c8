/*
 * Two constant tables tie the main window's controls, by objectName, to what enables them, and are
 * handed out as read-only spans. Each kControls row names a command's menu item (nullptr when it
 * has none) and up to two tool buttons. Each kStateControls row pairs a control name with a
 * pointer to a bool member of CommandStates. Several rows of kStateControls can point at the same
 * member, so one flag drives all of those controls together.
 */
#include "app/command_controls.h"

namespace tarkel::app {

namespace {

// Aggregate initialization fills the button array from the front. A one-name list leaves the
// second slot nullptr, and {} leaves both slots nullptr, so readers must stop at the first
// nullptr.
constexpr CommandControls kControls[] = {
    {CommandId::Open, "N2", {"sb_open"}},
    {CommandId::Save, "StrlS1", {"sb_save"}},
    {CommandId::SaveAs, "N13", {}},
    {CommandId::Undo, "CtrlZ1", {"sb_undo", "sb_animundo"}},
    {CommandId::Redo, "CtrlY1", {}},
    {CommandId::SelectAll, "CtrlA1", {}},
    {CommandId::Copy, "CtrlC1", {"sb_copy", "sb_animcopy"}},
    {CommandId::Paste, "CtrlV1", {"sb_paste", "sb_animpaste"}},
    {CommandId::SpecialPaste, "N17", {}},
    {CommandId::InsertFromFile, "N19", {}},
    {CommandId::Hide, nullptr, {"b_hide"}},
    {CommandId::ShowAll, nullptr, {"b_showall"}},
    {CommandId::SelectTool, nullptr, {"sb_select"}},
    {CommandId::MoveTool, nullptr, {"sb_imove"}},
    {CommandId::RotateTool, nullptr, {"sb_irot"}},
    {CommandId::ScaleTool, nullptr, {"sb_izoom"}},
    {CommandId::DeleteVertices, nullptr, {"sb_del"}},
    {CommandId::Mirror, nullptr, {"sb_mirror"}},
    {CommandId::Collapse, nullptr, {"b_collapse"}},
    {CommandId::Weld, nullptr, {"b_weld"}},
    {CommandId::Extrude, nullptr, {"b_extrude"}},
    {CommandId::Triangle, nullptr, {"sb_triangle"}},
    {CommandId::TextureEditor, "F21", {"b_tex"}},
    {CommandId::SurfaceView, "N15", {}},
    {CommandId::TexturedView, "N16", {}},
    {CommandId::FitModel, "N21", {}},
    {CommandId::VertexEditor, "F11", {}},
    {CommandId::AnimationEditor, "F31", {}},
    {CommandId::EditBones, nullptr, {"b_animEdit"}},
    {CommandId::LeaveBoneEditing, nullptr, {"Button4"}},
    {CommandId::NodePickTool, nullptr, {"sb_selbone"}},
    {CommandId::NodeVertexTool, nullptr, {"sb_selvert"}},
    {CommandId::NodeMoveTool, nullptr, {"sb_bonemove"}},
    {CommandId::NodeRotateTool, nullptr, {"sb_bonerot"}},
    {CommandId::Attach, nullptr, {"sb_attach"}},
    {CommandId::Detach, nullptr, {"sb_detach"}},
    {CommandId::ClearKeys, "N20", {}},
};

// Every camera control, the team-colour label and list, and cb_light share ViewTools, so they are
// enabled and disabled as one group.
constexpr StateControl kStateControls[] = {
    {"N10", &CommandStates::EditMenu},           {"N11", &CommandStates::ViewMenu},
    {"N18", &CommandStates::ModulesMenu},        {"sb_cross", &CommandStates::ViewTools},
    {"sb_animcross", &CommandStates::ViewTools}, {"sb_zoom", &CommandStates::ViewTools},
    {"sb_rot", &CommandStates::ViewTools},       {"sb_move", &CommandStates::ViewTools},
    {"l_teamcolor", &CommandStates::ViewTools},  {"cb_color", &CommandStates::ViewTools},
    {"cb_light", &CommandStates::ViewTools},
};

}  // namespace

// The span views a namespace-scope constant array, so it stays valid for the whole run and can be
// kept or iterated without copying.
std::span<const CommandControls> CommandControlTable() {
  return kControls;
}

std::span<const StateControl> StateControlTable() {
  return kStateControls;
}

}  // namespace tarkel::app
