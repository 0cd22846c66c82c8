/*
 * Parses and runs the text commands of `tarkel-cli edit`: RunEditLine splits a line into words,
 * finds the first word by name in the EditCommands table, checks the argument count against that
 * entry's bounds and only then calls its handler with the remaining words. Handlers read and
 * range-check their arguments, refuse with a message when the editor's state does not allow the
 * command, and otherwise call Editor methods. A refusal comes back with the command's name in
 * front of it. The table also takes in handlers declared in the animation, bone, check, key, node,
 * property and UV command headers. Vertex numbers are read and printed from 1 but held from 0.
 */
#include "cli/edit_commands.h"

#include <algorithm>
#include <cassert>
#include <sstream>
#include <vector>

#include "cli/edit_animation_commands.h"
#include "cli/edit_bone_commands.h"
#include "cli/edit_check_commands.h"
#include "cli/edit_key_commands.h"
#include "cli/edit_node_commands.h"
#include "cli/edit_property_commands.h"
#include "cli/edit_uv_commands.h"
#include "cli/model_tree_text.h"

namespace tarkel::cli {

namespace {

// The refusal of Hide and of the move, rotate and scale commands when the selection is empty.
constexpr std::string_view kNothingSelected = "nothing is selected";

// Fills x, y and z from the first three words. Callers get exactly three words because the command
// table fixes the count. The first unreadable word ends the read with its error.
EditError ReadVector(Arguments args, Vec3& vector) {
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (EditError error = ReadNumber(args[axis], vector[axis])) return error;
  }
  return std::nullopt;
}

// Sizes the output to the word count so each word has its slot. The first word that is not a whole
// number ends the read with its error.
EditError ReadWholeNumbers(Arguments args, std::vector<int32_t>& numbers) {
  numbers.resize(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (EditError error = ReadWholeNumber(args[i], numbers[i])) return error;
  }
  return std::nullopt;
}

// Vertex numbers as the window shows them (from 1) turned into the
// geoset's indices.
EditError ReadVertices(const Editor& editor, Arguments args, std::vector<int32_t>& indices) {
  // The numbers are read before the geoset check, so a malformed word is reported even when the
  // model has no geosets.
  if (EditError error = ReadWholeNumbers(args, indices)) return error;
  if (!editor.HasGeoset()) return std::string("the model has no geosets");
  const std::size_t count = editor.CurrentGeosetRecord().Vertices.size();
  for (int32_t& vertex : indices) {
    // The range is 1 to count inclusive: with 10 vertices, 10 passes and becomes index 9, while 0
    // and 11 are refused with the geoset's vertex count.
    if (vertex < 1 || static_cast<std::size_t>(vertex) > count) {
      return "geoset " + std::to_string(editor.CurrentGeoset()) + " has " + std::to_string(count) +
             " vertices, no vertex " + std::to_string(vertex);
    }
    // Each entry is converted in place, so on success every entry is a zero-based index into the
    // current geoset.
    --vertex;
  }
  return std::nullopt;
}

// Reads N as a whole number, then hands its decimal text to Editor::SwitchGeoset. A refusal
// reports the model's geoset count from the model itself.
EditError SwitchGeoset(Editor& editor, Arguments args, std::ostream&) {
  int32_t number = 0;
  if (EditError error = ReadWholeNumber(args[0], number)) return error;
  if (!editor.SwitchGeoset(std::to_string(number))) {
    return "the model has " + std::to_string(editor.GetModel().Geosets.size()) +
           " geosets, no geoset " + std::to_string(number);
  }
  return std::nullopt;
}

EditError SetViewport(Editor& editor, Arguments args, std::ostream&) {
  std::vector<int32_t> size;
  if (EditError error = ReadWholeNumbers(args, size)) return error;
  // The table fixes the count at two, so both entries exist. Zero or negative sizes are refused
  // before the editor sees them, for example 0 by 600.
  if (size[0] < 1 || size[1] < 1) return "the width and the height must be at least 1 pixel";
  editor.SetViewportSize(size[0], size[1]);
  return std::nullopt;
}

EditError ApplyCameraPreset(Editor& editor, Arguments args, std::ostream&) {
  // The words the camera command takes, each mapped to a view preset.
  static constexpr Choice<ViewPreset> kPresets[] = {
      {"left", ViewPreset::Left},     {"right", ViewPreset::Right}, {"top", ViewPreset::Top},
      {"bottom", ViewPreset::Bottom}, {"front", ViewPreset::Front}, {"back", ViewPreset::Back},
      {"reset", ViewPreset::Reset},
  };
  ViewPreset preset = ViewPreset::Reset;
  // ReadChoice's error is returned before the preset is used.
  if (EditError error = ReadChoice<ViewPreset>(args[0], kPresets, preset)) return error;
  editor.ApplyPreset(preset);
  return std::nullopt;
}

// Hidden vertices are never selected: the ones asked for are named.
EditError SelectListed(Editor& editor, Arguments args, bool add, std::ostream& out) {
  std::vector<int32_t> vertices;
  if (EditError error = ReadVertices(editor, args, vertices)) return error;
  editor.SelectVertices(vertices, add);
  // The hidden list is read after selecting, so it holds the state the new selection met.
  const std::vector<int32_t>& hidden = editor.Selection().HiddenVertices;
  // The separator doubles as a flag. It starts as the message prefix and becomes a space after the
  // first hidden vertex, so the newline is written only when a vertex was reported.
  const char* separator = "select: skipped hidden vertices ";
  for (const int32_t vertex : vertices) {
    if (std::find(hidden.begin(), hidden.end(), vertex) == hidden.end()) continue;
    // The vertex is printed from 1 again, as the user typed it: index 4 prints as 5.
    out << separator << vertex + 1;
    separator = " ";
  }
  if (*separator == ' ') out << '\n';
  return std::nullopt;
}

EditError Select(Editor& editor, Arguments args, std::ostream& out) {
  // "all" and "none" are keywords only as the first word. Any other first word is read as a vertex
  // number, and the listed vertices replace the selection.
  const bool all = args[0] == "all";
  if (!all && args[0] != "none") return SelectListed(editor, args, false, out);
  // "select none 3" is refused instead of ignoring the extra words.
  if (args.size() > 1) return Quoted(args[0]) + " takes no vertex numbers after it";
  if (all) {
    editor.SelectAll();
  } else {
    // An empty list without adding empties the selection.
    editor.SelectVertices({}, false);
  }
  return std::nullopt;
}

// Unlike select, this takes no keywords, so "all" here fails as a vertex number.
EditError SelectAdd(Editor& editor, Arguments args, std::ostream& out) {
  return SelectListed(editor, args, true, out);
}

// A left click in the work area, as the current tool takes it.
EditError Click(Editor& editor, Arguments args, std::ostream&) {
  // Each flag word maps to a pointer to the bool it sets in PointerModifiers.
  static constexpr Choice<bool PointerModifiers::*> kModifiers[] = {
      {"--shift", &PointerModifiers::Shift},
      {"--ctrl", &PointerModifiers::Ctrl},
      {"--alt", &PointerModifiers::Alt},
  };
  std::vector<int32_t> at;
  // Only the first two words are coordinates. The table allows up to five words, which leaves room
  // for the three flags.
  if (EditError error = ReadWholeNumbers(args.first(2), at)) return error;
  PointerModifiers modifiers;
  for (const std::string& word : args.subspan(2)) {
    bool PointerModifiers::*modifier = nullptr;
    if (EditError error = ReadChoice<bool PointerModifiers::*>(word, kModifiers, modifier)) {
      return error;
    }
    // A repeated flag sets the same field again and is not refused.
    modifiers.*modifier = true;
  }
  // Press and release at the same pixel, so the current tool gets a click without a drag.
  editor.MousePress(MouseButton::Left, at[0], at[1], modifiers);
  editor.MouseRelease(MouseButton::Left, at[0], at[1], modifiers);
  return std::nullopt;
}

EditError SelectRectangle(Editor& editor, Arguments args, std::ostream&) {
  std::vector<int32_t> corners;
  if (EditError error = ReadWholeNumbers(args, corners)) return error;
  // The four numbers go to the editor in the order given, with no modifiers.
  editor.SelectInRectangle(corners[0], corners[1], corners[2], corners[3], PointerModifiers{});
  return std::nullopt;
}

EditError Hide(Editor& editor, Arguments, std::ostream&) {
  // With an empty selection the command reports a refusal instead of doing nothing.
  if (editor.Selection().SelectedVertices.empty()) return std::string(kNothingSelected);
  editor.Hide();
  return std::nullopt;
}

EditError ShowAll(Editor& editor, Arguments, std::ostream&) {
  editor.ShowAll();
  return std::nullopt;
}

EditError SetWorkPlane(Editor& editor, Arguments args, std::ostream&) {
  // The word for each work plane the mouse tools use.
  static constexpr Choice<WorkPlane> kPlanes[] = {{"xy", WorkPlane::XY},
                                                  {"xz", WorkPlane::XZ},
                                                  {"yz", WorkPlane::YZ},
                                                  {"screen", WorkPlane::Screen}};
  WorkPlane plane = WorkPlane::XY;
  if (EditError error = ReadChoice<WorkPlane>(args[0], kPlanes, plane)) return error;
  editor.SetWorkPlane(plane);
  return std::nullopt;
}

// The amounts a command takes, as the window's fields take them.
struct AmountRange {
  float Low;
  float High;
};

// Reads three amounts and range-checks each, then requires a selection, then calls the given
// Editor member. Because of this order, an out-of-range amount is reported even with nothing
// selected.
EditError TransformSelection(Editor& editor, Arguments args,
                             EditNotice (Editor::*transform)(const Vec3&), AmountRange range) {
  Vec3 amounts;
  if (EditError error = ReadVector(args, amounts)) return error;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // The bounds are inclusive: for scale, 5 and 1000 pass while 4 and 1001 are refused.
    if (amounts[axis] < range.Low || amounts[axis] > range.High) {
      std::ostringstream message;
      // The message quotes the word as typed, not the parsed number.
      message << "each amount must be within " << range.Low << " ... " << range.High << ", got "
              << Quoted(args[axis]);
      return message.str();
    }
  }
  if (editor.Selection().SelectedVertices.empty()) return std::string(kNothingSelected);
  // A command that changes nothing still succeeds.
  if ((editor.*transform)(amounts) == EditNotice::NotFinite) {
    // NotFinite is the only notice turned into an error. Other notices count as success.
    return std::string("the result lies beyond the range of the file's numbers; nothing moved");
  }
  return std::nullopt;
}

EditError Move(Editor& editor, Arguments args, std::ostream&) {
  // Move, rotate and scale differ only in the Editor member and the range: units, degrees and
  // percent.
  return TransformSelection(editor, args, &Editor::MoveSelection, {-5000, 5000});
}

EditError Rotate(Editor& editor, Arguments args, std::ostream&) {
  return TransformSelection(editor, args, &Editor::RotateSelection, {-360, 360});
}

EditError Scale(Editor& editor, Arguments args, std::ostream&) {
  // The amounts are percent per axis, so 100 100 100 is the unchanged size.
  return TransformSelection(editor, args, &Editor::ScaleSelection, {5, 1000});
}

// The geometry commands need a number of selected vertices; a refusal says
// how many.
EditError NeedSelected(const Editor& editor, std::size_t least, const char* what) {
  const std::size_t selected = editor.Selection().SelectedVertices.size();
  if (selected >= least) return std::nullopt;
  // The noun is singular only for one. With least 3 and 1 selected, the message is "needs at least
  // 3 selected vertices, 1 selected".
  std::string message = "needs at least " + std::to_string(least) +
                        (least == 1 ? " selected vertex" : " selected vertices");
  // An empty `what` adds nothing, which gives the bare form OnSelection uses.
  if (*what != '\0') message += std::string(" ") + what;
  return message + ", " + std::to_string(selected) + " selected";
}

EditError DeleteVertices(Editor& editor, Arguments, std::ostream&) {
  // At least one vertex must be selected. The help text says an emptied geoset is deleted too.
  if (EditError error = NeedSelected(editor, 1, "to delete")) return error;
  editor.DeleteVertices();
  return std::nullopt;
}

EditError DeleteGeoset(Editor& editor, Arguments, std::ostream&) {
  // A model without geosets is told apart from the editor refusing to delete. That refusal is
  // reported as the last geoset staying.
  if (!editor.HasGeoset()) return std::string("the model has no geosets");
  if (!editor.DeleteGeoset()) return std::string("the only geoset of a model stays");
  return std::nullopt;
}

// Builds a handler from an Editor member and a minimum selection size. The member's bool result is
// dropped, so only the selection size can refuse.
template <bool (Editor::*Command)(), std::size_t Least>
EditError OnSelection(Editor& editor, Arguments, std::ostream&) {
  if (EditError error = NeedSelected(editor, Least, "")) return error;
  (editor.*Command)();
  return std::nullopt;
}

EditError Extrude(Editor& editor, Arguments, std::ostream&) {
  // Three is the fewest vertices a triangle needs. The editor's NoSelectedTriangles notice covers
  // three or more selected vertices that fill no triangle.
  if (EditError error = NeedSelected(editor, 3, "")) return error;
  if (editor.Extrude() == EditNotice::NoSelectedTriangles) {
    return std::string("no triangle has all its vertices selected");
  }
  return std::nullopt;
}

EditError Paste(Editor& editor, Arguments, std::ostream&) {
  // Paste's false result is reported as nothing copied yet.
  if (!editor.Paste()) return std::string("nothing has been copied");
  return std::nullopt;
}

// A pasted geoset and a 3DS mesh follow the bones of one selected vertex.
EditError NeedOneSelected(const Editor& editor) {
  const std::size_t selected = editor.Selection().SelectedVertices.size();
  if (selected == 1) return std::nullopt;
  // Exactly one vertex is required, and the message gives the actual number selected, 0 or 2 and
  // up.
  return "needs exactly one selected vertex, whose bones the new geoset follows; " +
         std::to_string(selected) + " selected";
}

EditError PasteSpecial(Editor& editor, Arguments, std::ostream&) {
  if (EditError error = NeedOneSelected(editor)) return error;
  if (!editor.PasteAsNewGeoset()) return std::string("nothing has been copied");
  return std::nullopt;
}

EditError InsertThreeDs(Editor& editor, Arguments args, std::ostream&) {
  if (EditError error = NeedOneSelected(editor)) return error;
  // The geoset count is taken before the insert. If it is unchanged afterwards, the file was read
  // without error but added no mesh.
  const std::size_t geosets = editor.GetModel().Geosets.size();
  if (const std::optional<FormatError> error = editor.InsertThreeDs(args[0])) {
    // Format errors from reading the file are described through Describe.
    return Describe(*error);
  }
  if (editor.GetModel().Geosets.size() == geosets) return Quoted(args[0]) + " holds no mesh";
  return std::nullopt;
}

// Undo and redo N steps, all or nothing: a script that asks for more than
// there is has lost track of its own history.
template <bool Forward>
EditError StepHistory(Editor& editor, Arguments args, std::ostream&) {
  // With no argument, one step is taken.
  int32_t steps = 1;
  if (!args.empty()) {
    if (EditError error = ReadWholeNumber(args[0], steps)) return error;
    // Zero and negative counts are refused, so the cast to size_t below never sees a negative.
    if (steps < 1) return "expected at least 1 step, got " + Quoted(args[0]);
  }
  const UndoHistory& history = editor.History();
  const std::size_t available = Forward ? history.RedoDepth() : history.UndoDepth();
  const char* verb = Forward ? "redone" : "undone";
  // An empty history gets its own message instead of "1 steps asked for, only 0".
  if (available == 0) return std::string("nothing can be ") + verb;
  // The count is checked before any step runs, so all the steps happen or none. With 2 undoable
  // and 3 asked for, nothing is undone.
  if (static_cast<std::size_t>(steps) > available) {
    return std::to_string(steps) + " steps asked for, only " + std::to_string(available) +
           " can be " + verb;
  }
  for (int32_t i = 0; i < steps; ++i) {
    if (Forward) {
      editor.Redo();
    } else {
      editor.Undo();
    }
  }
  return std::nullopt;
}

// Prints the selected vertices from 1, in the order the selection holds them. Nothing is printed
// when the selection is empty.
void PrintSelection(const Editor& editor, std::ostream& out) {
  const char* separator = "";
  for (const int32_t vertex : editor.Selection().SelectedVertices) {
    out << separator << vertex + 1;
    separator = " ";
  }
}

void PrintCentre(const Editor& editor, std::ostream& out) {
  // The window's centre fields stay empty with nothing selected.
  if (editor.Selection().SelectedVertices.empty()) return;
  const Vec3 centre = editor.SelectionCentre();
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (axis > 0) out << ' ';
    // Each axis goes through PrintNumber, separated by single spaces, with no space before x.
    PrintNumber(out, centre[axis]);
  }
}

void PrintUndo(const Editor& editor, std::ostream& out) {
  // The printed form is "undo U redo R".
  out << "undo " << editor.History().UndoDepth() << " redo " << editor.History().RedoDepth();
}

void PrintCounts(const Editor& editor, std::ostream& out) {
  // The three counts come from one CommandStates snapshot.
  const CommandStates states = editor.CommandStates();
  out << "vertices " << states.VertexCount << " selected " << states.SelectedCount << " hidden "
      << states.HiddenCount;
}

EditError Print(Editor& editor, Arguments args, std::ostream& out) {
  // Pairs a printer with whether it needs the animation editor.
  struct Topic {
    void (*Print)(const Editor&, std::ostream&) = nullptr;
    bool AnimationOnly = false;  // meaningless in the vertex editor
  };
  // The topic words of print. Animation-only topics are refused outside the animation editor.
  static constexpr Choice<Topic> kTopics[] = {
      {"selection", {PrintSelection}},
      {"centre", {PrintCentre}},
      {"undo", {PrintUndo}},
      {"counts", {PrintCounts}},
      {"frame", {PrintFrame, true}},
      {"sequences", {PrintSequences}},
      {"uv", {PrintUvs}},
      {"bone", {PrintNode, true}},
      {"influences", {PrintInfluences, true}},
      {"tree", {PrintTree}},
  };
  Topic topic;
  if (EditError error = ReadChoice<Topic>(args[0], kTopics, topic)) return error;
  if (topic.AnimationOnly) {
    // NeedAnimationEditor's refusal returns before anything is printed.
    if (EditError error = NeedAnimationEditor(editor)) return error;
  }
  topic.Print(editor, out);
  // The printers write no line end, so each topic is closed here. An empty selection or centre
  // prints an empty line.
  out << '\n';
  return std::nullopt;
}

EditError Save(Editor& editor, Arguments args, std::ostream&) {
  // With no argument, the model saves to its own path. With a path, it saves there. A format error
  // is described.
  const std::optional<FormatError> error = args.empty() ? editor.Save() : editor.SaveAs(args[0]);
  if (error) return Describe(*error);
  return std::nullopt;
}

std::string CountOfArguments(std::size_t count) {
  // The noun is singular only for one: "1 argument", "2 arguments".
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// Builds the count message from the entry's bounds. A 2-and-2 entry expects "2 arguments", a
// 0-and-1 entry "0 or 1 arguments", a 2-and-5 entry "2 to 5 arguments", and kAnyCount "at least
// N". The entry's usage then goes in parentheses, for example "expected 2 to 5 arguments (X Y
// [--shift] [--ctrl] [--alt]), got 1".
EditError CheckArgumentCount(const EditCommand& command, std::size_t given) {
  const std::size_t min = command.MinArguments;
  const std::size_t max = command.MaxArguments;
  if (given >= min && given <= max) return std::nullopt;
  std::string expected;
  if (min == max) {
    expected = min == 0 ? "no arguments" : CountOfArguments(min);
  } else if (max == kAnyCount) {
    expected = "at least " + CountOfArguments(min);
  } else {
    expected = std::to_string(min) + (max == min + 1 ? " or " : " to ") + std::to_string(max) +
               " arguments";
  }
  // Entries that take no arguments have empty usage text, so they get no parentheses.
  if (!command.Arguments.empty()) expected += " (" + std::string(command.Arguments) + ")";
  return "expected " + expected + ", got " + std::to_string(given);
}

}  // namespace

// Gives the commands in help order. Each entry has its name, usage, description, lowest and
// highest argument counts, handler and, for some, further help lines. The table is built once, on
// the first call, and the returned span stays valid from then on. Lookup takes the first entry of
// a name. Names from CliNameOf are shared with the window's commands.
std::span<const EditCommand> EditCommands() {
  static const EditCommand kCommands[] = {
      {"geoset", "N", "make geoset N current (empties the selection)", 1, 1, SwitchGeoset},
      {"viewport", "W H", "the work area's size in pixels", 2, 2, SetViewport},
      {"camera", "left|right|top|bottom|front|back|reset", "a view preset of the work area", 1, 1,
       ApplyCameraPreset},
      {"select", "all|none|V...", "make every vertex, none or vertices V... the selection", 1,
       kAnyCount, Select},
      {"select-add", "V...", "add vertices V... to the selection", 1, kAnyCount, SelectAdd},
      {"select-rect", "X0 Y0 X1 Y1",
       "select the shown vertices inside the rectangle (pixels of the current view)", 4, 4,
       SelectRectangle},
      {CliNameOf(CommandId::Hide), "", "hide the selected vertices and empty the selection", 0, 0,
       Hide},
      {CliNameOf(CommandId::ShowAll), "", "show every hidden vertex", 0, 0, ShowAll},
      {"click", "X Y [--shift] [--ctrl] [--alt]",
       "a left click in the work area (pixels of the current view), as the current tool takes it",
       2, 5, Click},
      {"plane", "xy|xz|yz|screen", "the work plane of the mouse tools", 1, 1, SetWorkPlane},
      {"move", "DX DY DZ", "shift the selection (at most 5000 units per axis)", 3, 3, Move},
      {"rotate", "AX AY AZ",
       "turn the selection about its centre like the rotate tool: degrees about x, then y, then z "
       "(each within -360 ... 360)",
       3, 3, Rotate},
      {"scale", "PX PY PZ", "scale the selection about its centre (percent per axis, 5 ... 1000)",
       3, 3, Scale},
      {CliNameOf(CommandId::DeleteVertices), "",
       "delete the selected vertices and their triangles (an emptied geoset goes too)", 0, 0,
       DeleteVertices},
      {"delete-geoset", "", "delete the current geoset and every reference to it", 0, 0,
       DeleteGeoset},
      {CliNameOf(CommandId::Collapse), "", "move the selected vertices onto their centre", 0, 0,
       OnSelection<&Editor::Collapse, 2>},
      {CliNameOf(CommandId::Weld), "",
       "merge the selected vertices into the last selected one, at their centre", 0, 0,
       OnSelection<&Editor::Weld, 2>},
      {CliNameOf(CommandId::Extrude), "",
       "pull the fully selected triangles out as a new surface joined by walls; the new vertices "
       "become the selection",
       0, 0, Extrude},
      {CliNameOf(CommandId::Mirror), "",
       "reflect the selection through its centre in the work plane", 0, 0,
       OnSelection<&Editor::Mirror, 1>},
      {CliNameOf(CommandId::Triangle), "",
       "add a triangle of the first three selected vertices, in selection order", 0, 0,
       OnSelection<&Editor::CreateTriangle, 3>},
      {CliNameOf(CommandId::Copy), "",
       "copy the selected vertices, their triangles and the geoset's material", 0, 0,
       OnSelection<&Editor::Copy, 1>},
      {CliNameOf(CommandId::Paste), "",
       "add the copy to the current geoset, 5 units off on each axis, selected", 0, 0, Paste},
      {CliNameOf(CommandId::SpecialPaste), "",
       "the copy as a new geoset with its material and textures, bound to the bones of the one "
       "selected vertex",
       0, 0, PasteSpecial},
      {CliNameOf(CommandId::InsertFromFile), "FILE",
       "the meshes of a 3DS file as a new geoset bound to the bones of the one selected vertex", 1,
       1, InsertThreeDs},
      {"node-new", "bone|helper|attachment|event|collision NAME [--parent NAME]",
       "a node of that kind at the selection's centre (or the origin), below node NAME or a root",
       2, 4, NewNode,
       "node-... commands name nodes of every kind by their names; a new name is never one\n"
       "another node has; each is one undo step"},
      {"node-delete", "NAME",
       "delete node NAME: its children and the vertices bound to it alone go to its parent", 1, 1,
       DeleteNode},
      {"node-rename", "NAME NEW", "rename node NAME to NEW", 2, 2, RenameNode},
      {"node-parent", "NAME PARENT|none",
       "place node NAME below node PARENT (never below itself), or make it a root", 2, 2,
       ReparentNode},
      {"node-duplicate", "NAME",
       "a copy of node NAME with tracks of its own, named \"NAME 2\" (or the next free number)", 1,
       1, DuplicateNode},
      {"node-set", "NAME FIELD VALUE",
       "set one field of the node or camera NAME (one undo step); FIELD is its word:", 3, 3,
       SetNodeProperty,
       "name, parent (a node's name or object id, or none), pivot, the flags billboarded,\n"
       "billboarded-lock-x|y|z, camera-anchored, dont-inherit-translation|rotation|scaling,\n"
       "and the kind's own: path, attachment-id, light-type, intensity, color, emission-rate,\n"
       "rows, columns, filter-mode, event-track, shape, vertices, radius, position, target,\n"
       "field-of-view, ... (a wrong FIELD lists the record's). Flags take on|off, choices\n"
       "their MDL keyword, vectors \"X Y Z\", references their number from 1. An animated\n"
       "value is refused (track-static makes it static); object-id is read-only"},
      {"key-set", "NAME PROPERTY FRAME VALUE... [--in V... --out V...]",
       "add the key at FRAME, or replace the one there; a property without a track gets one", 4,
       kAnyCount, KeySet,
       "key-... and track-... commands edit the track of PROPERTY (its word, as node-set\n"
       "takes it) of the node or camera NAME, each as one undo step; a track shared by\n"
       "several records is edited for all of them. A value is 1 or 3 numbers, a rotation a\n"
       "quaternion x y z w (normalised); --in and --out give a hermite or bezier key's\n"
       "tangents (else a new key's are flat and a replaced key's keep their shape)"},
      {"key-delete", "NAME PROPERTY FRAME...",
       "delete the keys at the frames (a track keeps at least one)", 3, kAnyCount, KeyDelete},
      {"key-move", "NAME PROPERTY FROM TO",
       "move the key at FROM to TO with its value and tangents (refused when TO holds a key)", 4, 4,
       KeyMove},
      {"track-interp", "NAME PROPERTY linear|hermite|bezier|none",
       "the track's interpolation; every key keeps its frame and value, tangents start flat", 3, 3,
       TrackInterpolation},
      {"track-static", "NAME PROPERTY [VALUE...]",
       "the static VALUE instead of the track (transforms, visibility, cameras: no value)", 2,
       kAnyCount, TrackStatic},
      {"track-animated", "NAME PROPERTY",
       "a track for the property with one key at the current frame holding its value", 2, 2,
       TrackAnimated},
      {"track-globalseq", "NAME PROPERTY N|none",
       "run the track on global sequence N (from 1, as print tree numbers them) or on none", 3, 3,
       TrackGlobalSequence},
      {"uv-move", "DU DV",
       "shift the texture coordinates of the selection (coordinates within 0..1 stay within)", 2, 2,
       UvMove},
      {"uv-scale", "PU PV",
       "scale the texture coordinates of the selection about their centre (percent, 1 to 6000)", 2,
       2, UvScale},
      {"uv-rotate", "DEG", "turn the texture coordinates of the selection about their centre", 1, 1,
       UvRotate},
      {"uv-project", "",
       "stretch the selection as the current view shows it over the whole texture (an axis it "
       "does not spread along keeps its coordinates)",
       0, 0, UvProject},
      {"texture-path", "[N] PATH",
       "rename texture path N (1 by default) of those longer than 3 characters, in model order", 1,
       2, TexturePath},
      {"check-fix", "RULE",
       "apply the model checker's fix for RULE (check --help marks the rules with one)", 1, 1,
       CheckFix},
      {"module", "vertex|animation",
       "switch to the vertex editor or the animation editor; the undo history starts afresh", 1, 1,
       EnterModule,
       "sequence, frame and the sequence-... commands work in the animation editor only;\n"
       "a frame's pose is never saved: the model keeps its rest pose"},
      {"sequence", "NAME|whole",
       "show sequence NAME (the first of that name) on the timeline, or the whole timeline", 1, 1,
       ShowSequence},
      {"frame", "N", "make frame N of the shown range current", 1, 1, SetFrame},
      {"sequence-new", "NAME START END",
       "add a sequence over frames START to END and show it (one undo step)", 3, 3, NewSequence},
      {"sequence-delete", "NAME",
       "delete sequence NAME, never the model's last one; the whole timeline is shown", 1, 1,
       DeleteSequence},
      {"sequence-set", "NAME FIELD VALUE",
       "show sequence NAME and set one of its fields (one undo step):", 3, 3, SetSequenceField,
       "name TEXT            rename it\n"
       "start N              its first frame, from 0 to below its end\n"
       "end N                its last frame, above its start, at most 3600000\n"
       "nonlooping on|off    whether it plays once\n"
       "rarity off|N         N from 1 to 20\n"
       "movespeed off|N      N from 0 to 700"},
      {"bone-edit", "on|off",
       "in the animation editor, switch bone editing on or off (the undo history starts afresh)", 1,
       1, SetBoneEditing,
       "bone-... commands act on the chosen node at the current frame; each is one undo step"},
      {"bone", "NAME",
       "choose the first bone, else helper, named NAME; its vertices in the geoset become the "
       "selection",
       1, 1, ChooseNode},
      {"bone-move", "DX DY DZ", "move the chosen node's pivot by a world vector (writes a key)", 3,
       3, MoveNode},
      {"bone-rotate", "AX AY AZ",
       "turn the chosen node about the world x, y and z axes in that order (degrees; writes a key)",
       3, 3, RotateNode},
      {CliNameOf(CommandId::ClearKeys), "",
       "remove every key of the shown range from the sequence-time tracks", 0, 0, ClearKeys},
      {"copy-pose", "", "copy the skeleton's pose at the current frame", 0, 0, CopyPose},
      {"paste-pose", "", "write the copied pose as keys at the current frame", 0, 0, PastePose},
      {CliNameOf(CommandId::Attach), "", "bind the selected vertices also to the chosen node", 0, 0,
       AttachVertices},
      {CliNameOf(CommandId::Detach), "",
       "unbind the selected vertices from the chosen node (never from their last)", 0, 0,
       DetachVertices},
      {"visible", "on|off",
       "show or hide the current geoset from the current frame on (a stepped alpha key)", 1, 1,
       SetVisible},
      {CliNameOf(CommandId::Undo), "[N]",
       "take back the last N steps (1 by default; selecting is a step too)", 0, 1,
       StepHistory<false>},
      {CliNameOf(CommandId::Redo), "[N]", "do the last N undone steps again (1 by default)", 0, 1,
       StepHistory<true>},
      {"print", "selection|centre|undo|counts|frame|sequences|uv|bone|influences|tree",
       "print on stdout:", 1, 1, Print,
       "selection  the selected vertex numbers in the order selected, separated by spaces\n"
       "centre     X Y Z, the mean of the selected vertices\n"
       "undo       \"undo U redo R\": how many steps can be undone and redone\n"
       "counts     \"vertices V selected S hidden H\" of the current geoset\n"
       "frame      \"frame F range S E\": the current frame and the shown range (animation\n"
       "           editor only)\n"
       "sequences  one line a sequence: N \"NAME\" START END, numbered from 1, then the words\n"
       "           nonlooping, rarity R and movespeed M where set, and chosen for the shown one\n"
       "uv         one line a selected vertex: N U V, its texture coordinates\n"
       "bone       \"NAME\" bone|helper X Y Z of the chosen node, posed, and global when it runs\n"
       "           on a global sequence (animation editor only)\n"
       "influences the quoted names of the nodes that move the selected vertices\n"
       "tree       the model's tree as the window's model panel shows it, a line an entry\n"
       "           indented two spaces a level: each section with its count, then its entries\n"
       "           by number (nodes: KIND OBJECTID), their names quoted\n"
       "each prints one line, except sequences, uv and tree; selection, centre and uv print an\n"
       "empty line when nothing is selected"},
      {"save", "[PATH]", "save now, to PATH (.mdl or .mdx by its extension) or to the model's path",
       0, 1, Save},
  };
  return kCommands;
}

EditError RunEditLine(Editor& editor, std::string_view line, std::ostream& out) {
  // The caller must have loaded a model, since every handler works on it.
  assert(editor.HasModel());
  std::vector<std::string> words;
  if (EditError error = SplitWords(line, words)) return error;
  // A line that splits into no words does nothing and succeeds.
  if (words.empty()) return std::nullopt;
  const auto commands = EditCommands();
  // Command names are matched exactly against the first word.
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const EditCommand& c) { return c.Name == words.front(); });
  if (command == commands.end()) {
    return "unknown command " + Quoted(words.front()) + " (tarkel-cli edit --help lists them)";
  }
  // The arguments are a view into `words`, which outlives the handler call.
  const Arguments args = Arguments(words).subspan(1);
  EditError error = CheckArgumentCount(*command, args.size());
  // The handler runs only when the count fits, so handlers index up to the table's minimum without
  // checking.
  if (!error) error = command->Run(editor, args, out);
  // Count errors and handler refusals alike get the command's name in front, for example "move:
  // nothing is selected".
  if (error) return std::string(command->Name) + ": " + *error;
  return std::nullopt;
}

}  // namespace tarkel::cli
