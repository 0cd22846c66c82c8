/*
 * Holds the one table that links each MDX chunk tag to its reader, its writer and a test of
 * whether the model has anything for that chunk, plus lookup by tag. The table is a function-local
 * static, built on first use and then shared by ChunkCodecs and FindChunkCodec, which scans it in
 * order. WholeChunk gives a chunk reader a sub-reader over the bytes left before the chunk's end.
 */
#include "formats/mdx/mdx_chunks.h"

#include <array>

namespace tarkel::mdx {

namespace {

// Presence test for chunks backed by one model list, false when that member is empty.
template <auto Member>
bool HasAny(const Model& model) {
  return !(model.*Member).empty();
}

// Used by VERS and MODL, so their presence tests never report them empty.
bool Always(const Model&) {
  return true;
}

}  // namespace

std::span<const ChunkCodec> ChunkCodecs() {
  // Twenty-three entries; the array bound must equal the entry count, and each tag appears once,
  // so FindChunkCodec's first match is the only one.
  static const std::array<ChunkCodec, 23> kCodecs{{
      {Tag("VERS"), ReadVersion, WriteVersion, Always},
      {Tag("MODL"), ReadModelHeader, WriteModelHeader, Always},
      {Tag("SEQS"), ReadSequences, WriteSequences, HasAny<&Model::Sequences>},
      {Tag("GLBS"), ReadGlobalSequences, WriteGlobalSequences, HasAny<&Model::GlobalSequences>},
      {Tag("MTLS"), ReadMaterials, WriteMaterials, HasAny<&Model::Materials>},
      {Tag("TEXS"), ReadTextures, WriteTextures, HasAny<&Model::Textures>},
      {Tag("TXAN"), ReadTextureAnims, WriteTextureAnims, HasAny<&Model::TextureAnims>},
      {Tag("GEOS"), ReadGeosets, WriteGeosets, HasAny<&Model::Geosets>},
      {Tag("GEOA"), ReadGeosetAnims, WriteGeosetAnims, HasAny<&Model::GeosetAnims>},
      {Tag("BONE"), ReadBones, WriteBones, HasAny<&Model::Bones>},
      {Tag("LITE"), ReadLights, WriteLights, HasAny<&Model::Lights>},
      {Tag("HELP"), ReadHelpers, WriteHelpers, HasAny<&Model::Helpers>},
      {Tag("ATCH"), ReadAttachments, WriteAttachments, HasAny<&Model::Attachments>},
      {Tag("PIVT"), ReadPivots, WritePivots, HasAny<&Model::PivotPoints>},
      {Tag("PREM"), ReadParticleEmitters, WriteParticleEmitters, HasAny<&Model::ParticleEmitters>},
      {Tag("PRE2"), ReadParticleEmitters2, WriteParticleEmitters2,
       HasAny<&Model::ParticleEmitters2>},
      {Tag("CORN"), ReadPopcornEmitters, WritePopcornEmitters, HasAny<&Model::PopcornEmitters>},
      {Tag("RIBB"), ReadRibbonEmitters, WriteRibbonEmitters, HasAny<&Model::RibbonEmitters>},
      {Tag("CAMS"), ReadCameras, WriteCameras, HasAny<&Model::Cameras>},
      {Tag("EVTS"), ReadEventObjects, WriteEventObjects, HasAny<&Model::EventObjects>},
      {Tag("CLID"), ReadCollisionShapes, WriteCollisionShapes, HasAny<&Model::CollisionShapes>},
      {Tag("FAFX"), ReadFaceEffects, WriteFaceEffects, HasAny<&Model::FaceEffects>},
      {Tag("BPOS"), ReadBindPose, WriteBindPose, HasAny<&Model::BindPose>},
  }};
  return kCodecs;
}

// A linear search that returns null for a tag no entry has.
const ChunkCodec* FindChunkCodec(uint32_t tag) {
  for (const auto& codec : ChunkCodecs()) {
    if (codec.Tag == tag) return &codec;
  }
  return nullptr;
}

ByteReader WholeChunk(ChunkInput& in) {
  // If the reader already sits at or past End, the sub-reader covers zero bytes instead of the
  // unsigned difference wrapping.
  const std::size_t left = in.End > in.Reader.Position() ? in.End - in.Reader.Position() : 0;
  return in.Reader.Sub(left);
}

}  // namespace tarkel::mdx
