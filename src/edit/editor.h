#pragma once

// The editor without a window: the open model and every piece of editing
// state, with the commands of the main window as methods. The window turns
// its events into these calls and shows what CommandStates() reports, so
// everything here is driven by tests without a display.
//
// The class grows by concern, one source file each: editor.cpp (state and
// geosets), editor_file.cpp (open and save), editor_view.cpp (camera, mouse
// and wheel), editor_keys.cpp (the key map), command_states.cpp.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/command_states.h"
#include "edit/key_map.h"
#include "edit/vertex_selection.h"
#include "edit/view_camera.h"
#include "edit/view_input.h"
#include "edit/view_options.h"
#include "model/model.h"
#include "model/read_outcome.h"

namespace tarkel {

enum class EditorModule { VertexEditor = 1, AnimationEditor = 2 };

// The mouse tool of the right panel.
enum class MouseTool {
  None = -1,  // the sequence list of the animation editor
  SelectVertices = 1,
  MoveVertices = 3,
  RotateVertices = 4,
  ScaleVertices = 5,
  RotateBone = 6,
  MoveBone = 7,
};

struct OpenOutcome {
  bool Opened = false;               // the new model replaced the old one
  std::optional<FormatError> Error;  // the read failed; nothing changed
  std::vector<ReadNotice> Notices;   // what the reader wants the user to know
};

// Frees what the view holds for a model (display lists, textures) just
// before that model is dropped; called with the window's GL context current.
using ModelRelease = std::function<void(Model&)>;

class Editor {
 public:
  // --- the model and who edits what ---
  const Model& GetModel() const { return model_; }
  // For the view, which keeps its display-list names in the geosets.
  Model& MutableModel() { return model_; }
  bool HasModel() const { return currentGeoset_ > 0; }
  EditorModule CurrentModule() const { return currentModule_; }
  MouseTool CurrentTool() const { return currentTool_; }
  // 1-based number of the edited geoset; 0 while no model is open.
  int32_t CurrentGeoset() const { return currentGeoset_; }
  bool ModelModified() const { return modelModified_; }
  const std::string& ModelPath() const { return modelPath_; }

  // --- open and save (editor_file.cpp) ---
  // Reads the file; on success releases the old model through `release`,
  // swaps the new one in and enters the model-loaded state. A failed read, or
  // a model without geosets, leaves everything as it was.
  OpenOutcome Open(const std::string& path, const ModelRelease& release = {});
  // Writes the model to ModelPath (MDX for ".mdx", else MDL); clears
  // ModelModified on success and keeps it on failure.
  std::optional<FormatError> Save();
  // Makes `path` the model path, then saves there.
  std::optional<FormatError> SaveAs(const std::string& path);
  // Every edit ends here.
  void MarkModified() { modelModified_ = true; }

  // --- geosets (editor.cpp) ---
  // The geoset number typed or picked in the geoset list. A number within
  // 1..count becomes current (selection and hidden lists emptied) and true
  // is returned; anything else changes nothing.
  bool SwitchGeoset(std::string_view text);
  // "Show geosets": draw the other geosets, each as `visible` says (one
  // entry per geoset; missing entries leave a geoset as it is).
  void ShowGeosets(bool showOthers, const std::vector<bool>& visible);

  // --- selection (filled by the vertex tools) ---
  const VertexSelection& Selection() const { return selection_; }
  VertexSelection& Selection() { return selection_; }

  // --- view (editor_view.cpp) ---
  const ViewCamera& Camera() const { return camera_; }
  const ViewOptions& View() const { return view_; }
  ViewOptions& View() { return view_; }
  ViewTool CurrentViewTool() const { return viewTool_; }
  void SetViewTool(ViewTool tool) { viewTool_ = tool; }
  void ApplyPreset(ViewPreset preset);
  // A camera field left or confirmed with Enter; false = refused.
  bool EnterCameraField(CameraField field, std::string_view text);
  std::optional<int> CameraFieldValue(CameraField field) const;
  const ViewDrag& Drag() const { return drag_; }
  void MousePress(MouseButton button, int x, int y, bool shiftHeld);
  CameraChange MouseMove(int x, int y);
  void MouseRelease(MouseButton button);
  void Wheel(bool awayFromUser);

  // --- keys (editor_keys.cpp) ---
  // The command a key press asks for, given what is enabled now; a key held
  // down acts once until any key is released.
  KeyCommand KeyDown(ShortcutKey key, KeyModifiers modifiers);
  void KeyUp() { keyLatch_ = false; }

  // --- command states (command_states.cpp) ---
  tarkel::CommandStates CommandStates() const;

 private:
  void EnterModelLoadedState();

  Model model_;
  EditorModule currentModule_ = EditorModule::VertexEditor;
  MouseTool currentTool_ = MouseTool::SelectVertices;
  int32_t currentGeoset_ = 0;
  bool modelModified_ = false;
  std::string modelPath_;
  bool keyLatch_ = false;

  VertexSelection selection_;
  ViewCamera camera_;
  ViewOptions view_;
  ViewTool viewTool_ = ViewTool::Work;
  ViewDrag drag_;
};

// The path an opened model is saved to: the file itself, except for an
// imported model, which is saved as MDX beside it ("unit.m2" → "unit.mdx").
std::string ModelPathAfterOpening(const std::string& path);

// Whether the file exists and can be opened for reading: the open command
// checks this before it asks anything.
bool FileCanBeOpened(const std::string& path);

}  // namespace tarkel
