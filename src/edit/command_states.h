#pragma once

// Which commands of the main window are enabled and what its labels count,
// derived from the editor's state. The window applies these and nothing else
// decides them.

#include <cstdint>

namespace tarkel {

struct CommandStates {
  // File
  bool Open = false;
  bool Save = false;  // also Save as
  // Menus that open with a model
  bool EditMenu = false;
  bool ViewMenu = false;
  bool ModulesMenu = false;
  bool ViewTools = false;  // the camera tools, team colour and shading
  // Edit
  bool Undo = false;
  bool Redo = false;
  bool SelectAll = false;
  bool Copy = false;
  bool Paste = false;
  bool SpecialPaste = false;
  bool InsertFromFile = false;
  // Vertex tools of the right panel
  bool TextureEditor = false;
  bool DeleteVertices = false;
  bool Hide = false;
  bool ShowAll = false;
  bool SelectTool = false;
  bool MoveVertices = false;
  bool RotateVertices = false;
  bool ScaleVertices = false;
  bool Mirror = false;
  bool Collapse = false;
  bool Weld = false;
  bool Extrude = false;
  bool Triangle = false;
  // The animation editor
  bool EditBones = false;      // the sequence list is shown
  bool BoneTools = false;      // bone editing is on
  bool NodeTools = false;      // a node is chosen
  bool NodeEditTools = false;  // a node that may be moved and turned
  bool Attach = false;         // also Detach
  bool ClearKeys = false;
  // The node commands of the model's tree
  bool CreateNode = false;  // a model is open
  bool ChosenNode = false;  // also a node is chosen: delete, rename, duplicate

  // What the labels of the right panel count.
  int32_t VertexCount = 0;
  int32_t SelectedCount = 0;
  int32_t HiddenCount = 0;

  bool operator==(const CommandStates&) const = default;
};

}  // namespace tarkel
