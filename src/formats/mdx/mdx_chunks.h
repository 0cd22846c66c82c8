#pragma once

// The chunk kinds of an MDX file, each with its reader and writer. The table
// lists them in the order the writer uses for a model that carries no layout
// of its own (one read from another format, or from a file in that order).

#include <cstdint>
#include <span>

#include "formats/mdx/mdx_io.h"

namespace tarkel::mdx {

struct ChunkCodec {
  uint32_t Tag = 0;
  void (*Read)(ChunkInput& in) = nullptr;
  void (*Write)(ByteWriter& writer, const Model& model) = nullptr;
  bool (*HasRecords)(const Model& model) = nullptr;
};

std::span<const ChunkCodec> ChunkCodecs();
const ChunkCodec* FindChunkCodec(uint32_t tag);

// Chunk readers and writers, by the file they live in.
void ReadVersion(ChunkInput& in);
void WriteVersion(ByteWriter& writer, const Model& model);
void ReadModelHeader(ChunkInput& in);
void WriteModelHeader(ByteWriter& writer, const Model& model);
void ReadSequences(ChunkInput& in);
void WriteSequences(ByteWriter& writer, const Model& model);
void ReadGlobalSequences(ChunkInput& in);
void WriteGlobalSequences(ByteWriter& writer, const Model& model);
void ReadTextures(ChunkInput& in);
void WriteTextures(ByteWriter& writer, const Model& model);
void ReadPivots(ChunkInput& in);
void WritePivots(ByteWriter& writer, const Model& model);
void ReadFaceEffects(ChunkInput& in);
void WriteFaceEffects(ByteWriter& writer, const Model& model);
void ReadBindPose(ChunkInput& in);
void WriteBindPose(ByteWriter& writer, const Model& model);

void ReadMaterials(ChunkInput& in);
void WriteMaterials(ByteWriter& writer, const Model& model);
void ReadTextureAnims(ChunkInput& in);
void WriteTextureAnims(ByteWriter& writer, const Model& model);
void ReadGeosetAnims(ChunkInput& in);
void WriteGeosetAnims(ByteWriter& writer, const Model& model);

void ReadGeosets(ChunkInput& in);
void WriteGeosets(ByteWriter& writer, const Model& model);

void ReadBones(ChunkInput& in);
void WriteBones(ByteWriter& writer, const Model& model);
void ReadHelpers(ChunkInput& in);
void WriteHelpers(ByteWriter& writer, const Model& model);
void ReadLights(ChunkInput& in);
void WriteLights(ByteWriter& writer, const Model& model);
void ReadAttachments(ChunkInput& in);
void WriteAttachments(ByteWriter& writer, const Model& model);
void ReadEventObjects(ChunkInput& in);
void WriteEventObjects(ByteWriter& writer, const Model& model);
void ReadCollisionShapes(ChunkInput& in);
void WriteCollisionShapes(ByteWriter& writer, const Model& model);
void ReadCameras(ChunkInput& in);
void WriteCameras(ByteWriter& writer, const Model& model);

void ReadParticleEmitters(ChunkInput& in);
void WriteParticleEmitters(ByteWriter& writer, const Model& model);
void ReadParticleEmitters2(ChunkInput& in);
void WriteParticleEmitters2(ByteWriter& writer, const Model& model);
void ReadPopcornEmitters(ChunkInput& in);
void WritePopcornEmitters(ByteWriter& writer, const Model& model);
void ReadRibbonEmitters(ChunkInput& in);
void WriteRibbonEmitters(ByteWriter& writer, const Model& model);

// Reads records one after another until the chunk's end.
template <class Rec, class ReadOne>
void ReadEach(ChunkInput& in, std::vector<Rec>& into, ReadOne readOne) {
  while (in.MoreRecords()) readOne(into.emplace_back());
}

// A reader over exactly the chunk's bytes, for chunks of fixed-size records.
ByteReader WholeChunk(ChunkInput& in);

}  // namespace tarkel::mdx
