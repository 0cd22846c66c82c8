// The chunks of plain fixed-size records: version, model header, sequences,
// global sequences, textures and pivot points.

#include <algorithm>
#include <cstring>

#include "formats/mdx/mdx_chunks.h"

namespace tarkel::mdx {

namespace {

constexpr std::size_t kNameWidth = 80;
constexpr std::size_t kModelNameWidth = 336;
constexpr std::size_t kPathWidth = 256;
constexpr std::size_t kSequenceSize = 132;
constexpr std::size_t kTextureSize = 268;
constexpr std::size_t kFaceEffectTargetWidth = 80;
constexpr std::size_t kFaceEffectPathWidth = 260;
constexpr std::size_t kFaceEffectSize = kFaceEffectTargetWidth + kFaceEffectPathWidth;
constexpr std::size_t kBindMatrixSize = 12 * sizeof(float);

// Fixed-size records: as many as the chunk size holds whole.
template <class ReadOne>
void ReadFixed(ChunkInput& in, std::size_t recordSize, ReadOne readOne) {
  ByteReader chunk = WholeChunk(in);
  for (std::size_t left = chunk.Size() / recordSize; left > 0 && in.Check(chunk); --left) {
    readOne(chunk);
  }
  in.Check(chunk);
}

}  // namespace

void ReadVersion(ChunkInput& in) {
  // Checked, and kept in the model, before any chunk is read.
  ByteReader chunk = WholeChunk(in);
  chunk.I32();
  in.Check(chunk);
}

void WriteVersion(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("VERS"));
  writer.I32(model.FormatVersion);
}

void ReadModelHeader(ChunkInput& in) {
  ByteReader chunk = WholeChunk(in);
  Model& model = in.Target;
  model.ModelName = ReadText(chunk, kModelNameWidth, &model.MdxLayout.NameTail);
  chunk.Skip(4);
  model.ModelExtent = ReadExtent(chunk);
  model.ModelExtent.BoundsRadius = RadiusFromFile(model.ModelExtent.BoundsRadius);
  model.BlendTime = chunk.I32();
  in.Check(chunk);
}

void WriteModelHeader(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("MODL"));
  WriteText(writer, model.ModelName, kModelNameWidth, model.MdxLayout.NameTail);
  writer.U32(0);
  WriteExtent(writer, model.ModelExtent, RadiusToFile(model.ModelExtent.BoundsRadius));
  writer.I32(model.BlendTime);
}

void ReadSequences(ChunkInput& in) {
  ReadFixed(in, kSequenceSize, [&](ByteReader& reader) {
    TSequence& sequence = in.Target.Sequences.emplace_back();
    sequence.Name = ReadText(reader, kNameWidth);
    sequence.IntervalStart = reader.I32();
    sequence.IntervalEnd = reader.I32();
    sequence.MoveSpeed = reader.F32();
    sequence.NonLooping = reader.U32() != 0;
    sequence.Rarity = reader.F32();
    reader.Skip(4);  // sync point
    sequence.Extent = ReadExtent(reader);
    sequence.Extent.BoundsRadius = RadiusFromFile(sequence.Extent.BoundsRadius);
  });
}

void WriteSequences(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("SEQS"));
  for (const auto& sequence : model.Sequences) {
    WriteText(writer, sequence.Name, kNameWidth);
    writer.I32(sequence.IntervalStart);
    writer.I32(sequence.IntervalEnd);
    writer.F32(sequence.MoveSpeed);
    writer.U32(sequence.NonLooping ? 1 : 0);
    writer.F32(sequence.Rarity);
    writer.U32(0);
    WriteExtent(writer, sequence.Extent, RadiusToFile(sequence.Extent.BoundsRadius));
  }
}

void ReadGlobalSequences(ChunkInput& in) {
  Model& model = in.Target;
  ReadFixed(in, 4, [&](ByteReader& reader) { model.GlobalSequences.push_back(reader.I32()); });
}

void WriteGlobalSequences(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("GLBS"));
  for (const int32_t duration : model.GlobalSequences) writer.I32(duration);
}

void ReadTextures(ChunkInput& in) {
  ReadFixed(in, kTextureSize, [&](ByteReader& reader) {
    TTexture& texture = in.Target.Textures.emplace_back();
    texture.ReplaceableId = reader.I32();
    texture.Image = ReadText(reader, kPathWidth);
    reader.Skip(4);
    const uint32_t flags = reader.U32();
    texture.WrapWidth = flags & 0x1;
    texture.WrapHeight = flags & 0x2;
  });
}

void WriteTextures(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("TEXS"));
  for (const auto& texture : model.Textures) {
    writer.I32(texture.ReplaceableId);
    WriteText(writer, texture.Image, kPathWidth);
    writer.U32(0);
    writer.U32((texture.WrapWidth ? 0x1 : 0) | (texture.WrapHeight ? 0x2 : 0));
  }
}

void ReadPivots(ChunkInput& in) {
  ByteReader chunk = WholeChunk(in);
  const std::size_t count = chunk.Size() / sizeof(Vec3);
  const std::string_view bytes = chunk.Bytes(count * sizeof(Vec3));
  auto& pivots = in.Target.PivotPoints;
  const std::size_t first = pivots.size();
  pivots.resize(first + count);
  if (count > 0) std::memcpy(&pivots[first], bytes.data(), bytes.size());
  in.Check(chunk);
}

void WritePivots(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("PIVT"));
  const auto& pivots = model.PivotPoints;
  writer.Raw({reinterpret_cast<const char*>(pivots.data()), pivots.size() * sizeof(Vec3)});
}

void ReadFaceEffects(ChunkInput& in) {
  ReadFixed(in, kFaceEffectSize, [&](ByteReader& reader) {
    TFaceEffect& effect = in.Target.FaceEffects.emplace_back();
    effect.Target = ReadText(reader, kFaceEffectTargetWidth, &effect.TargetTail);
    effect.Path = ReadText(reader, kFaceEffectPathWidth, &effect.PathTail);
  });
}

void WriteFaceEffects(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("FAFX"));
  for (const TFaceEffect& effect : model.FaceEffects) {
    WriteText(writer, effect.Target, kFaceEffectTargetWidth, effect.TargetTail);
    WriteText(writer, effect.Path, kFaceEffectPathWidth, effect.PathTail);
  }
}

void ReadBindPose(ChunkInput& in) {
  ByteReader chunk = WholeChunk(in);
  const uint32_t count = chunk.U32();
  if (!in.Check(chunk) || !in.CheckCount(chunk, count, kBindMatrixSize, "bind pose matrices")) {
    return;
  }
  const std::size_t size = std::size_t{count} * kBindMatrixSize;
  if (chunk.Remaining() != size) {
    in.Fail(FormatErrorKind::BadReference, chunk.Offset() + size,
            "the bind pose holds " + std::to_string(chunk.Remaining() - size) +
                " bytes after its " + std::to_string(count) + " matrices");
    return;
  }
  const std::string_view bytes = chunk.Bytes(size);
  auto& pose = in.Target.BindPose;
  const std::size_t first = pose.size();
  pose.resize(first + count);
  if (count > 0) std::memcpy(pose[first].data(), bytes.data(), bytes.size());
}

void WriteBindPose(ByteWriter& writer, const Model& model) {
  ChunkScope chunk(writer, Tag("BPOS"));
  writer.U32(static_cast<uint32_t>(model.BindPose.size()));
  for (const auto& matrix : model.BindPose) {
    for (const float value : matrix) writer.F32(value);
  }
}

static_assert(sizeof(std::array<float, 12>) == kBindMatrixSize);
static_assert(sizeof(Vec3) == 12 && std::is_trivially_copyable_v<Vec3>);

}  // namespace tarkel::mdx
