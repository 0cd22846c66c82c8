#include "render/texture_upload.h"

#include <GL/gl.h>

#include "textures/material_texture.h"

namespace tarkel {

namespace {

void ReleaseMaterialTexture(TMaterial& material) {
  if (material.Derived.TextureName != 0) {
    const GLuint name = material.Derived.TextureName;
    glDeleteTextures(1, &name);
  }
  material.Derived.TextureName = 0;
}

}  // namespace

void UploadMaterialTexture(TMaterial& material, const RgbaImage& image) {
  ReleaseMaterialTexture(material);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // rows of RGBA texels are whole words
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  material.Derived.TextureName = name;
}

void ComposeMaterialTextures(Model& model) {
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    const std::optional<RgbaImage> image = BuildMaterialTexture(model, static_cast<int32_t>(m));
    TMaterial& material = model.Materials[m];
    if (image) {
      UploadMaterialTexture(material, *image);
    } else {
      ReleaseMaterialTexture(material);
      material.Derived.RenderMode = 0;
    }
  }
}

void ReleaseMaterialTextures(Model& model) {
  for (TMaterial& material : model.Materials) ReleaseMaterialTexture(material);
}

}  // namespace tarkel
