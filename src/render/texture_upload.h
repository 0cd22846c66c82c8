#pragma once

// The materials' composed pictures as GL textures. Every call needs the
// view's context current.

#include "model/model.h"
#include "textures/rgba_image.h"

namespace tarkel {

// Replaces the material's texture by `image`: nearest filtering both ways and
// no mipmaps, so every texel stays as sharp as the editor shows it.
void UploadMaterialTexture(TMaterial& material, const RgbaImage& image);

// Composes every material from its layers (their textures' pixels must be
// loaded) and uploads the result, first to last. A material that cannot be
// composed (no layers, a layer without a usable texture) is left without a
// texture and with RenderMode 0, so the view draws its geosets untextured in
// the additive pass instead of refusing to show the model.
void ComposeMaterialTextures(Model& model);

// Deletes the GL texture of every material (another model is opened, the
// program ends, or the context goes away).
void ReleaseMaterialTextures(Model& model);

}  // namespace tarkel
