#pragma once

// One frame of a model drawn offscreen as the window draws it, framed as the
// window frames a model it opens: `render` and `thumbnail` both draw this way.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "textures/rgba_image.h"

namespace tarkel::cli {

struct ModelPictureRequest {
  std::string ModelPath;
  std::optional<std::string> Sequence;
  std::optional<int32_t> Frame;
  int Width = 512;
  int Height = 512;
  ViewMode Mode = ViewMode::Textured;
  int TeamColour = 0;
  float Yaw = 30;  // the window's first look
  float Pitch = 20;
  std::vector<std::string> Data;
  // The model alone, without the grid and the marks of attachments and
  // emitters the window draws to edit by: a preview.
  bool ModelAlone = false;
};

// Draws the picture; a failure is one line on standard error and its exit
// code (kUsage for a sequence or frame the model lacks). Textures and
// particle models that did not load are warnings there.
int DrawModelPicture(const ModelPictureRequest& request, RgbaImage& picture);

// Writes the picture as a PNG; a failure is one line on standard error and
// kBadFile.
int WritePicture(const RgbaImage& picture, const std::string& pngPath);

}  // namespace tarkel::cli
