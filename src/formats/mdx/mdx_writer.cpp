#include "formats/mdx/mdx_writer.h"

#include <vector>

#include "formats/mdx/mdx_chunks.h"
#include "model/file_io.h"
#include "model/geometry_refresh.h"

namespace tarkel {

namespace {

// Where the model holds what the file's narrow fields cannot.
std::optional<std::string> DoesNotFit(const Model& model) {
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& geoset = model.Geosets[g];
    const std::string which = "geoset " + std::to_string(g + 1) + ": ";
    for (const auto& list : geoset.Faces) {
      for (const int32_t index : list) {
        if (index < 0 || index > 0xffff) {
          return which + "vertex index " + std::to_string(index) +
                 " does not fit MDX's 16-bit indices";
        }
      }
    }
    const std::size_t vertices = geoset.Vertices.size();
    const bool hd = model.FormatVersion >= 900;
    if (hd && geoset.HasTangents && geoset.Tangents.size() != 4 * vertices) {
      return which + std::to_string(geoset.Tangents.size() / 4) + " tangents for " +
             std::to_string(vertices) + " vertices";
    }
    if (hd && geoset.HasSkinWeights && geoset.SkinWeights.size() != 8 * vertices) {
      return which + std::to_string(geoset.SkinWeights.size() / 8) + " skin weights for " +
             std::to_string(vertices) + " vertices";
    }
    for (const int32_t group : geoset.VertexGroup) {
      if (group < 0 || group > 0xff) {
        return which + "matrix group " + std::to_string(group) +
               " does not fit MDX's 8-bit vertex groups";
      }
    }
  }
  return std::nullopt;
}

// Roughly the size of the file, so that the buffer is allocated once.
std::size_t EstimatedSize(const Model& model) {
  std::size_t size = 4096;
  for (const auto& geoset : model.Geosets) {
    size += 256 + 25 * geoset.Vertices.size() + 12 * geoset.Normals.size() +
            8 * geoset.TVertices.size() + 28 * geoset.Anims.size() + 4 * geoset.Groups.size() +
            4 * geoset.Tangents.size() + geoset.SkinWeights.size();
    for (const auto& list : geoset.Faces) size += 4 + 2 * list.size();
    for (const auto& group : geoset.Groups) size += 4 * group.size();
    for (const auto& set : geoset.ExtraTVertices) size += 8 + 8 * set.size();
  }
  for (const auto& track : model.Controllers) {
    size +=
        16 + 4 * track.KeyCount() * (1 + track.ComponentCount() * (track.HasTangents() ? 3 : 1));
  }
  for (const auto& chunk : model.MdxLayout.Chunks) size += 8 + chunk.Content.size();
  const std::size_t records =
      model.Sequences.size() + model.Textures.size() + model.Materials.size() * 4 +
      model.Bones.size() + model.Helpers.size() + model.Lights.size() + model.Attachments.size() +
      model.ParticleEmitters.size() + model.ParticleEmitters2.size() +
      model.PopcornEmitters.size() + model.RibbonEmitters.size() + model.FaceEffects.size() +
      model.BindPose.size() + model.Cameras.size() + model.EventObjects.size() +
      model.CollisionShapes.size() + model.GeosetAnims.size() + model.TextureAnims.size() +
      model.PivotPoints.size();
  return size + 512 * records;
}

}  // namespace

std::string MdxBytes(const Model& model) {
  const auto codecs = mdx::ChunkCodecs();
  const auto& layout = model.MdxLayout.Chunks;
  std::vector<bool> listed(codecs.size());
  std::vector<bool> written(codecs.size());
  auto indexOf = [&](uint32_t tag) -> std::size_t {
    for (std::size_t i = 0; i < codecs.size(); ++i) {
      if (codecs[i].Tag == tag) return i;
    }
    return codecs.size();
  };
  for (const auto& chunk : layout) {
    if (const std::size_t i = indexOf(chunk.Tag); i < codecs.size()) listed[i] = true;
  }

  ByteWriter writer;
  writer.Reserve(EstimatedSize(model));
  writer.Raw("MDLX");
  auto write = [&](std::size_t i) {
    if (written[i]) return;
    written[i] = true;
    codecs[i].Write(writer, model);
  };
  // Kinds the layout does not list but the model has go to their usual place.
  auto writeUnlistedBefore = [&](std::size_t end) {
    for (std::size_t i = 0; i < end; ++i) {
      if (!listed[i] && codecs[i].HasRecords(model)) write(i);
    }
  };
  for (const auto& chunk : layout) {
    const std::size_t i = indexOf(chunk.Tag);
    if (i == codecs.size()) {
      writer.U32(chunk.Tag);
      writer.U32(static_cast<uint32_t>(chunk.Content.size()));
      writer.Raw(chunk.Content);
      continue;
    }
    writeUnlistedBefore(i);
    write(i);
  }
  writeUnlistedBefore(codecs.size());
  return writer.Take();
}

std::optional<FormatError> WriteMdx(const Model& model, const std::string& path) {
  std::optional<Model> refreshed;
  const Model& saved = ModelForSaving(model, refreshed);
  if (auto reason = DoesNotFit(saved)) {
    return FormatError{FormatErrorKind::CannotWrite, path, WholeFile{}, *reason};
  }
  return WriteFileAtomically(path, MdxBytes(saved));
}

}  // namespace tarkel
