// Materials with their layers, texture animations and geoset animations:
// the records whose tracks animate how surfaces look.

#include <array>
#include <span>

#include "formats/mdx/mdx_chunks.h"
#include "formats/mdx/mdx_flags.h"
#include "formats/mdx/mdx_tracks.h"

namespace tarkel::mdx {

namespace {

constexpr std::size_t kSmallestLayer = 28;
constexpr std::size_t kShaderNameWidth = 80;
constexpr std::size_t kLayerTextureSize = 8;

// In the order a layer of the latest version has them; a layer of an earlier
// version has a prefix of them (see LayerTracks).
constexpr std::array kLayerTracks{
    TrackBeside(Tag("KMTA"), &TLayer::AlphaTrack, &TLayer::AlphaStatic, &TLayer::Alpha, 1.0f),
    TrackBeside(Tag("KMTF"), &TLayer::TextureTrack, &TLayer::TextureStatic, &TLayer::TextureID,
                0.0f),
    TrackBeside(Tag("KMTE"), &TLayer::EmissiveGainTrack, &TLayer::EmissiveGainStatic,
                &TLayer::EmissiveGain, 1.0f),
    TrackBeside(Tag("KFC3"), &TLayer::FresnelColorTrack, &TLayer::FresnelColorStatic,
                &TLayer::FresnelColor, 1.0f),
    TrackBeside(Tag("KFCA"), &TLayer::FresnelOpacityTrack, &TLayer::FresnelOpacityStatic,
                &TLayer::FresnelOpacity, 0.0f),
    TrackBeside(Tag("KFTC"), &TLayer::FresnelTeamColorTrack, &TLayer::FresnelTeamColorStatic,
                &TLayer::FresnelTeamColor, 0.0f),
};
const auto& kLayerAlpha = kLayerTracks[0];
const auto& kLayerTexture = kLayerTracks[1];
const auto& kEmissiveGain = kLayerTracks[2];
const auto& kFresnelColour = kLayerTracks[3];
const auto& kFresnelOpacity = kLayerTracks[4];
const auto& kFresnelTeamColour = kLayerTracks[5];

// The tracks a layer of `version` may carry: a track tag of a later version
// is no track of this layer, and stays among the record's kept bytes.
std::span<const TrackSlot<TLayer>> LayerTracks(int32_t version) {
  const std::size_t count = version >= 1000 ? 6 : version >= 900 ? 3 : 2;
  return std::span<const TrackSlot<TLayer>>(kLayerTracks).first(count);
}

// Of the version-dependent fields, one reading is followed where the peers
// differ: version 900 adds the emissive gain alone (4 bytes) and 1000 the
// fresnel fields (20 more), as four of five readers have it; the one that
// reads all 24 bytes from 900 on meets, in such a file, bytes that are no
// track tag, and those stay in the record's tail as read.
constexpr FlagBit<TLayer> kShadingBits[] = {
    {0x1, &TLayer::Unshaded},  {0x2, &TLayer::SphereEnvMap}, {0x10, &TLayer::TwoSided},
    {0x20, &TLayer::Unfogged}, {0x40, &TLayer::NoDepthTest}, {0x80, &TLayer::NoDepthSet},
};
constexpr FlagCodec<TLayer> kShadingFlags{0, kShadingBits};

constexpr std::array kTextureAnimTracks{
    PlainTrack(Tag("KTAT"), &TTextureAnim::TranslationTrack),
    PlainTrack(Tag("KTAR"), &TTextureAnim::RotationTrack),
    PlainTrack(Tag("KTAS"), &TTextureAnim::ScalingTrack),
};

constexpr std::array kGeosetAnimTracks{
    TrackBeside(Tag("KGAO"), &TGeosetAnim::AlphaTrack, &TGeosetAnim::AlphaStatic,
                &TGeosetAnim::Alpha, 1.0f),
    TrackBeside(Tag("KGAC"), &TGeosetAnim::ColorTrack, &TGeosetAnim::ColorStatic,
                &TGeosetAnim::Color, 1.0f),
};
const auto& kGeosetAnimAlpha = kGeosetAnimTracks[0];
const auto& kGeosetAnimColour = kGeosetAnimTracks[1];

constexpr uint32_t kDropShadow = 0x1;
constexpr uint32_t kColourGiven = 0x2;

uint32_t GeosetAnimFlags(const TGeosetAnim& anim) {
  return (anim.DropShadow ? kDropShadow : 0) | (anim.ColorGiven ? kColourGiven : 0);
}

// Versions 900 and 1000 name the material's shader; 1100 moved the choice
// into the layers.
bool HasShaderName(int32_t version) {
  return version >= 900 && version < 1100;
}

// Version 1100 and later: the shader kind and the layer's textures, each
// with its slot and an optional texture-ID track right after it.
bool ReadLayerTextures(ChunkInput& in, ByteReader& reader, TLayer& layer) {
  layer.ShaderTypeId = reader.I32();
  const uint32_t count = reader.U32();
  if (!in.Check(reader) || !in.CheckCount(reader, count, kLayerTextureSize, "layer textures")) {
    return false;
  }
  layer.Textures.resize(count);
  for (TLayerTexture& texture : layer.Textures) {
    texture.TextureID = reader.I32();
    texture.Slot = reader.I32();
    uint32_t tag = 0;
    if (reader.PeekAt(reader.Position(), tag) && tag == kLayerTexture.Tag) {
      reader.Skip(4);
      texture.TextureTrack = ReadTrack(in, reader, *FindTrackKind(tag));
    }
    if (!in.Check(reader)) return false;
  }
  return true;
}

void ReadLayer(ChunkInput& in, ByteReader& material, TLayer& layer) {
  const int32_t version = in.Target.FormatVersion;
  ByteReader reader = in.OpenRecord(material, material.Size());
  if (!in.Ok()) return;
  layer.FilterMode = static_cast<int32_t>(reader.U32() + 1);
  ReadFlags(reader.U32(), layer, kShadingFlags);
  layer.TextureID = reader.I32();
  layer.TVertexAnimId = reader.I32();
  layer.CoordId = reader.I32();
  layer.Alpha = reader.F32();
  if (version >= 900) layer.EmissiveGain = reader.F32();
  if (version >= 1000) {
    layer.FresnelColor = ReadColour(reader);
    layer.FresnelOpacity = reader.F32();
    layer.FresnelTeamColor = reader.F32();
  }
  if (reader.Failed()) {
    in.Fail(FormatErrorKind::UnexpectedEnd, reader.FailureOffset(),
            "a layer of " + std::to_string(reader.Size() + 4) +
                " bytes is shorter than the fixed part of a version-" + std::to_string(version) +
                " layer");
    return;
  }
  if (version >= 1100 && !ReadLayerTextures(in, reader, layer)) return;
  std::vector<uint32_t> order;
  ReadTracks<TLayer>(in, reader, &material, layer, LayerTracks(version), order);
  KeepTail(reader, layer);
  KeepTrackOrder<TLayer>(layer, order, LayerTracks(version));
}

void WriteLayer(ByteWriter& writer, const Model& model, const TLayer& layer) {
  const int32_t version = model.FormatVersion;
  SizeField size(writer, SizeField::kInclusive);
  writer.U32(static_cast<uint32_t>(layer.FilterMode) - 1);
  writer.U32(FlagsToWrite(layer, kShadingFlags));
  WriteStatic(writer, layer, kLayerTexture, layer.TextureID);
  writer.I32(layer.TVertexAnimId);
  writer.I32(layer.CoordId);
  WriteStatic(writer, layer, kLayerAlpha, layer.Alpha);
  if (version >= 900) WriteStatic(writer, layer, kEmissiveGain, layer.EmissiveGain);
  if (version >= 1000) {
    WriteStaticColour(writer, layer, kFresnelColour, layer.FresnelColor);
    WriteStatic(writer, layer, kFresnelOpacity, layer.FresnelOpacity);
    WriteStatic(writer, layer, kFresnelTeamColour, layer.FresnelTeamColor);
  }
  if (version >= 1100) {
    writer.I32(layer.ShaderTypeId);
    writer.U32(static_cast<uint32_t>(layer.Textures.size()));
    for (const TLayerTexture& texture : layer.Textures) {
      writer.I32(texture.TextureID);
      writer.I32(texture.Slot);
      const auto track = static_cast<std::size_t>(texture.TextureTrack);
      if (texture.TextureTrack >= 0 && track < model.Controllers.size()) {
        WriteTrack(writer, *FindTrackKind(kLayerTexture.Tag), model.Controllers[track]);
      }
    }
  }
  WriteTracks<TLayer>(writer, model, layer, LayerTracks(version));
  writer.Raw(layer.Mdx.Tail);
}

}  // namespace

void ReadMaterials(ChunkInput& in) {
  ReadEach(in, in.Target.Materials, [&](TMaterial& material) {
    ByteReader reader = in.OpenRecord(in.Reader, in.End);
    material.PriorityPlane = reader.I32();
    const uint32_t flags = reader.U32();
    material.ConstantColor = flags & 0x1;
    material.SortPrimsFarZ = flags & 0x10;
    material.FullResolution = flags & 0x20;
    if (HasShaderName(in.Target.FormatVersion)) {
      material.Shader = ReadText(reader, kShaderNameWidth, &material.ShaderTail);
    }
    const uint32_t tag = reader.U32();
    const uint32_t count = reader.U32();
    if (!in.Check(reader)) return;
    if (tag != Tag("LAYS")) {
      in.Fail(FormatErrorKind::UnexpectedText, reader.Offset() - 8,
              "expected LAYS, found " + TagText(tag));
      return;
    }
    if (!in.CheckCount(reader, count, kSmallestLayer, "layers")) return;
    material.Layers.resize(count);
    for (auto& layer : material.Layers) {
      if (!in.Ok()) return;
      ReadLayer(in, reader, layer);
    }
  });
}

void WriteMaterials(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("MTLS"));
  for (const auto& material : model.Materials) {
    SizeField size(writer, SizeField::kInclusive);
    writer.I32(material.PriorityPlane);
    writer.U32((material.ConstantColor ? 0x1 : 0) | (material.SortPrimsFarZ ? 0x10 : 0) |
               (material.FullResolution ? 0x20 : 0));
    if (HasShaderName(model.FormatVersion)) {
      WriteText(writer, material.Shader, kShaderNameWidth, material.ShaderTail);
    }
    writer.U32(Tag("LAYS"));
    writer.U32(static_cast<uint32_t>(material.Layers.size()));
    for (const auto& layer : material.Layers) WriteLayer(writer, model, layer);
  }
}

void ReadTextureAnims(ChunkInput& in) {
  ReadEach(in, in.Target.TextureAnims, [&](TTextureAnim& anim) {
    ByteReader reader = in.OpenRecord(in.Reader, in.End);
    std::vector<uint32_t> order;
    ReadTracks<TTextureAnim>(in, reader, &in.Reader, anim, kTextureAnimTracks, order);
    KeepTail(reader, anim);
    KeepTrackOrder<TTextureAnim>(anim, order, kTextureAnimTracks);
  });
}

void WriteTextureAnims(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("TXAN"));
  for (const auto& anim : model.TextureAnims) {
    SizeField size(writer, SizeField::kInclusive);
    WriteTracks<TTextureAnim>(writer, model, anim, kTextureAnimTracks);
    writer.Raw(anim.Mdx.Tail);
  }
}

void ReadGeosetAnims(ChunkInput& in) {
  ReadEach(in, in.Target.GeosetAnims, [&](TGeosetAnim& anim) {
    ByteReader reader = in.OpenRecord(in.Reader, in.End);
    anim.Alpha = reader.F32();
    const uint32_t flags = reader.U32();
    anim.Color = ReadColour(reader);
    anim.DropShadow = flags & kDropShadow;
    anim.ColorGiven = flags & kColourGiven;
    anim.GeosetId = reader.I32();
    if (!in.Check(reader)) return;
    std::vector<uint32_t> order;
    ReadTracks<TGeosetAnim>(in, reader, &in.Reader, anim, kGeosetAnimTracks, order);
    KeepTail(reader, anim);
    KeepTrackOrder<TGeosetAnim>(anim, order, kGeosetAnimTracks);
    anim.Mdx.FlagBits = flags ^ GeosetAnimFlags(anim);
  });
}

void WriteGeosetAnims(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("GEOA"));
  for (const auto& anim : model.GeosetAnims) {
    SizeField size(writer, SizeField::kInclusive);
    WriteStatic(writer, anim, kGeosetAnimAlpha, anim.Alpha);
    writer.U32(GeosetAnimFlags(anim) ^ anim.Mdx.FlagBits);
    WriteStaticColour(writer, anim, kGeosetAnimColour, anim.Color);
    writer.I32(anim.GeosetId);
    WriteTracks<TGeosetAnim>(writer, model, anim, kGeosetAnimTracks);
    writer.Raw(anim.Mdx.Tail);
  }
}

}  // namespace tarkel::mdx
