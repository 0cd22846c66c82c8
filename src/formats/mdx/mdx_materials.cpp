// Materials with their layers, texture animations and geoset animations:
// the records whose tracks animate how surfaces look.

#include <array>

#include "formats/mdx/mdx_chunks.h"
#include "formats/mdx/mdx_flags.h"
#include "formats/mdx/mdx_tracks.h"

namespace tarkel::mdx {

namespace {

constexpr std::size_t kSmallestLayer = 28;

constexpr std::array kLayerTracks{
    TrackBeside(Tag("KMTA"), &TLayer::AlphaTrack, &TLayer::AlphaStatic, &TLayer::Alpha, 1.0f),
    TrackBeside(Tag("KMTF"), &TLayer::TextureTrack, &TLayer::TextureStatic, &TLayer::TextureID,
                0.0f),
};
const auto& kLayerAlpha = kLayerTracks[0];
const auto& kLayerTexture = kLayerTracks[1];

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

void ReadLayer(ChunkInput& in, ByteReader& material, TLayer& layer) {
  ByteReader reader = in.OpenRecord(material, material.Size());
  layer.FilterMode = static_cast<int32_t>(reader.U32() + 1);
  ReadFlags(reader.U32(), layer, kShadingFlags);
  layer.TextureID = reader.I32();
  layer.TVertexAnimId = reader.I32();
  layer.CoordId = reader.I32();
  layer.Alpha = reader.F32();
  if (!in.Check(reader)) return;
  std::vector<uint32_t> order;
  ReadTracks<TLayer>(in, reader, &material, layer, kLayerTracks, order);
  KeepTail(reader, layer);
  KeepTrackOrder<TLayer>(layer, order, kLayerTracks);
}

void WriteLayer(ByteWriter& writer, const Model& model, const TLayer& layer) {
  SizeField size(writer, SizeField::kInclusive);
  writer.U32(static_cast<uint32_t>(layer.FilterMode) - 1);
  writer.U32(FlagsToWrite(layer, kShadingFlags));
  WriteStatic(writer, layer, kLayerTexture, layer.TextureID);
  writer.I32(layer.TVertexAnimId);
  writer.I32(layer.CoordId);
  WriteStatic(writer, layer, kLayerAlpha, layer.Alpha);
  WriteTracks<TLayer>(writer, model, layer, kLayerTracks);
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
