/*
 * Turns a Model into MDL text in one pass. MdlText first builds a WrittenNumbering that drops
 * vertex-less geosets and their animations. It then writes the header, sequences, textures,
 * materials, texture animations, geosets, geoset animations and node sections, in that order, into
 * one MdlTextSink. Animated properties go through MdlWriter::WriteTrack, which prints a
 * controller's keys as a block. For layers, texture animations and geoset animations, a
 * TrackOrderKeeper points a copy of the writer at its own list, so tracks at its tab depth are
 * held and later written by Flush in track-index or usual keyword order, as the element's Mdx
 * extras choose. WriteMdl writes the finished text to disk atomically.
 */
#include "formats/mdl/mdl_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "formats/mdl/mdl_write_parts.h"
#include "model/file_io.h"
#include "model/geometry_refresh.h"
#include "model/primitives.h"

namespace tarkel {

namespace {

// Indexed by interpolation type minus one, as WriteTrack does; each word carries its own trailing
// comma.
constexpr std::string_view kInterpolationWords[] = {"DontInterp,", "Linear,", "Hermite,",
                                                    "Bezier,"};
// Indexed by filter mode minus one in WriteLayer; the words carry their commas, so the FilterMode
// line adds none.
constexpr std::string_view kLayerFilterWords[] = {
    "None,", "Transparent,", "Blend,", "Additive,", "Modulate,", "Modulate2x,", "AddAlpha,"};

// The track index a value-or-track float holds, -1 when it holds none.
int32_t TrackIndexOf(float value) {
  // The negated comparison also sends NaN to -1, along with negatives and values at or past the
  // int32 limit; otherwise the value is rounded, so 2.6 gives track 3.
  if (!(value >= 0 && value < 2147483647.0f)) return -1;
  return static_cast<int32_t>(std::lround(value));
}

// A rough size of the text, so the buffer rarely has to grow.
std::size_t ExpectedTextSize(const Model& model) {
  // A fixed base plus per-element guesses: a geoset of 100 vertices and 100 texture coordinates
  // adds 100*96 + 100*32 = 12800, each face list adds 7 per index, and each controller adds 32
  // plus 64 per key.
  std::size_t size = 16384;
  for (const TGeoset& geoset : model.Geosets) {
    size += geoset.Vertices.size() * 96 + geoset.TVertices.size() * 32;
    for (const TFace& list : geoset.Faces) size += list.size() * 7;
  }
  for (const TController& track : model.Controllers) size += 32 + track.KeyCount() * 64;
  return size;
}

// A line is left out when it holds zero (a default Vec3 or a radius of 0), and an infinite radius
// is left out too, so such an extent writes nothing.
void WriteExtentLines(MdlTextSink& out, std::string_view prefix, const TExtent& extent) {
  if (extent.MinimumExtent != Vec3{}) {
    out.Put(prefix).Put("MinimumExtent ").Braced(extent.MinimumExtent).Put(",").EndLine();
  }
  if (extent.MaximumExtent != Vec3{}) {
    out.Put(prefix).Put("MaximumExtent ").Braced(extent.MaximumExtent).Put(",").EndLine();
  }
  if (extent.BoundsRadius != 0 && !std::isinf(extent.BoundsRadius)) {
    out.Put(prefix).Put("BoundsRadius ").Float(extent.BoundsRadius).Put(",").EndLine();
  }
}

// A count of zero writes no line; the keyword carries its own trailing space.
void WriteCount(MdlTextSink& out, std::string_view keyword, std::size_t count) {
  if (count != 0) out.Put("\t").Put(keyword).Int(static_cast<int64_t>(count)).Put(",").EndLine();
}

// Entries of -1 mark left-out elements in WrittenNumbering's tables, so only non-negative entries
// count.
std::size_t CountWritten(const std::vector<int32_t>& table) {
  std::size_t count = 0;
  for (const int32_t index : table) count += index >= 0 ? 1 : 0;
  return count;
}

// NumGeosets is written even when zero and counts only geosets that will be written;
// NumGeosetAnims likewise counts only kept animations, while the node counts use the model's list
// sizes.
void WriteHeader(MdlTextSink& out, const Model& model, const WrittenNumbering& numbering) {
  out.Put("//Modified with Tarkel.").EndLine();
  // The Version block is put in one piece with its own CRLF and tab, and the sink's EndLine ends
  // it after the closing brace.
  out.Put("Version {\r\n\tFormatVersion ").Int(model.FormatVersion).Put(",\r\n}").EndLine();
  out.Put("Model ").Quoted(model.ModelName).Put(" {").EndLine();
  out.Put("\tNumGeosets ").Int(static_cast<int64_t>(CountWritten(numbering.Geosets))).Put(",");
  out.EndLine();
  WriteCount(out, "NumGeosetAnims ", CountWritten(numbering.GeosetAnims));
  WriteCount(out, "NumHelpers ", model.Helpers.size());
  WriteCount(out, "NumLights ", model.Lights.size());
  WriteCount(out, "NumBones ", model.Bones.size());
  WriteCount(out, "NumAttachments ", model.Attachments.size());
  WriteCount(out, "NumParticleEmitters ", model.ParticleEmitters.size());
  WriteCount(out, "NumParticleEmitters2 ", model.ParticleEmitters2.size());
  WriteCount(out, "NumRibbonEmitters ", model.RibbonEmitters.size());
  WriteCount(out, "NumEvents ", model.EventObjects.size());
  out.Put("\tBlendTime ").Int(model.BlendTime).Put(",").EndLine();
  WriteExtentLines(out, "\t", model.ModelExtent);
  out.Put("}").EndLine();
}

// Each section is skipped entirely when its list is empty; its header line carries the element
// count.
void WriteSequences(MdlTextSink& out, const Model& model) {
  if (!model.Sequences.empty()) {
    out.Put("Sequences ").Int(static_cast<int64_t>(model.Sequences.size())).Put(" {").EndLine();
    for (const TSequence& sequence : model.Sequences) {
      out.Put("\tAnim ").Quoted(sequence.Name).Put(" {").EndLine();
      out.Put("\t\tInterval { ").Int(sequence.IntervalStart).Put(", ").Int(sequence.IntervalEnd);
      out.Put(" },").EndLine();
      if (sequence.NonLooping) out.Put("\t\tNonLooping,").EndLine();
      // 0 is what a sequence without them holds; -0 still gets its line.
      if (std::bit_cast<uint32_t>(sequence.Rarity) != 0) {
        out.Put("\t\tRarity ").Float(sequence.Rarity).Put(",").EndLine();
      }
      if (std::bit_cast<uint32_t>(sequence.MoveSpeed) != 0) {
        out.Put("\t\tMoveSpeed ").Float(sequence.MoveSpeed).Put(",").EndLine();
      }
      WriteExtentLines(out, "\t\t", sequence.Extent);
      out.Put("\t}").EndLine();
    }
    out.Put("}").EndLine();
  }
  if (!model.GlobalSequences.empty()) {
    out.Put("GlobalSequences ").Int(static_cast<int64_t>(model.GlobalSequences.size()));
    out.Put(" {").EndLine();
    for (const int32_t duration : model.GlobalSequences) {
      out.Put("\tDuration ").Int(duration).Put(",").EndLine();
    }
    out.Put("}").EndLine();
  }
}

// Written even for an empty list, as a header with count 0 followed by the closing brace.
void WriteTextures(MdlTextSink& out, const Model& model) {
  out.Put("Textures ").Int(static_cast<int64_t>(model.Textures.size())).Put(" {").EndLine();
  for (const TTexture& texture : model.Textures) {
    out.Put("\tBitmap {").EndLine();
    out.Put("\t\tImage ").Quoted(texture.Image).Put(",").EndLine();
    if (texture.ReplaceableId != 0) {
      out.Put("\t\tReplaceableId ").Int(texture.ReplaceableId).Put(",").EndLine();
    }
    if (texture.WrapWidth) out.Put("\t\tWrapWidth,").EndLine();
    if (texture.WrapHeight) out.Put("\t\tWrapHeight,").EndLine();
    out.Put("\t}").EndLine();
  }
  out.Put("}").EndLine();
}

// Keywords of the layer's tracks in the usual order TrackOrderKeeper ranks them by; they must
// match exactly, trailing space included, the heads WriteLayer passes after its three tabs.
constexpr std::string_view kLayerTrackWords[] = {"Alpha ",          "TextureID ",
                                                 "EmissiveGain ",   "FresnelColor ",
                                                 "FresnelOpacity ", "FresnelTeamColor "};
// The texture slots of a version-1100 layer by their words, in slot order.
constexpr std::string_view kSlotTextureWords[] = {"DiffuseTextureID ",   "NormalTextureID ",
                                                  "ORMTextureID ",       "EmissiveTextureID ",
                                                  "TeamColorTextureID ", "ReflectionsTextureID "};
constexpr UsualTrackOrder kLayerTracks{kLayerTrackWords};
constexpr std::string_view kTransformTrackWords[] = {"Translation ", "Rotation ", "Scaling "};
constexpr UsualTrackOrder kTransformTracks{kTransformTrackWords};
constexpr std::string_view kGeosetAnimTrackWords[] = {"Alpha ", "Color "};
constexpr UsualTrackOrder kGeosetAnimTracks{kGeosetAnimTrackWords};

// A property held beside its own track, left out when it holds the value a
// layer without the line holds.
void WriteBeside(const MdlWriter& writer, std::string_view keyword, float value, bool isStatic,
                 int32_t track, float whenLeftOut) {
  // The comparison is on bits, so a stored -0 differs from a left-out value of 0 and keeps its
  // line. The track head gets three tabs so that a keeper at depth 3 can hold it.
  if (!isStatic) {
    writer.WriteTrack(track, "\t\t\t\t", std::string("\t\t\t") + std::string(keyword));
  } else if (std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(whenLeftOut)) {
    writer.Out.Put("\t\t\tstatic ").Put(keyword).Float(value).Put(",").EndLine();
  }
}

// The layer's texture list: each texture under the word of its slot, or,
// where its slot is not its place in the list, as "TextureID id <= slot"
// (the other dialect's line), so that the stored slot is kept.
void WriteLayerTextures(const MdlWriter& base, const TLayer& layer) {
  MdlTextSink& out = base.Out;
  for (std::size_t i = 0; i < layer.Textures.size(); ++i) {
    const TLayerTexture& texture = layer.Textures[i];
    // A texture gets its slot's word only when its slot equals its position and that position has
    // a word. For example, slot 3 at position 1 with texture 7 is written as "static TextureID 7
    // <= 3,".
    const bool named = texture.Slot == static_cast<int32_t>(i) && i < std::size(kSlotTextureWords);
    const std::string keyword = named ? std::string(kSlotTextureWords[i]) : "TextureID ";
    if (texture.TextureTrack >= 0) {
      // Written at once, not held with the layer's own tracks: the list
      // stands before them, as in MDX.
      base.WriteTrack(texture.TextureTrack, "\t\t\t\t", "\t\t\t" + keyword);
    } else {
      // No comma here, because the "<= slot" part may still follow on this line.
      out.Put("\t\t\tstatic ").Put(keyword).Int(texture.TextureID);
    }
    if (!named) {
      // After a track block, which ends with its own brace line, the " <= slot" part goes on a
      // line of its own, indented like the head.
      if (texture.TextureTrack >= 0) out.Put("\t\t\t");
      out.Put(" <= ").Int(texture.Slot);
    }
    // A named texture with a track already ended with the block's closing brace, so only static
    // entries and ones with a slot suffix need the comma and the line end.
    if (texture.TextureTrack < 0 || !named) out.Put(",").EndLine();
  }
}

void WriteLayer(const MdlWriter& base, const TLayer& layer) {
  // The keeper holds tracks whose head has three leading tabs. WriteLayer must write through
  // keeper.Writer() for those tracks to be held, and must call Flush before the closing brace so
  // that they land inside the layer.
  TrackOrderKeeper keeper(base, layer.Mdx, 3, kLayerTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("\t\tLayer {").EndLine();
  // A filter mode without a word would make the reader take the next line's
  // first word for it, so an unknown mode writes no line at all.
  if (layer.FilterMode >= kFilterNone && layer.FilterMode <= kFilterAddAlpha) {
    out.Put("\t\t\tFilterMode ").Put(kLayerFilterWords[layer.FilterMode - 1]).EndLine();
  }
  if (layer.Unshaded) out.Put("\t\t\tUnshaded,").EndLine();
  if (layer.SphereEnvMap) out.Put("\t\t\tSphereEnvMap,").EndLine();
  if (layer.Unfogged) out.Put("\t\t\tUnfogged,").EndLine();
  if (layer.TwoSided) out.Put("\t\t\tTwoSided,").EndLine();
  if (layer.NoDepthTest) out.Put("\t\t\tNoDepthTest,").EndLine();
  if (layer.NoDepthSet) out.Put("\t\t\tNoDepthSet,").EndLine();
  // TextureID goes through the held writer, so a TextureID track is held and written by Flush with
  // the others.
  if (layer.TextureStatic) {
    out.Put("\t\t\tstatic TextureID ").Int(layer.TextureID).Put(",").EndLine();
  } else {
    writer.WriteTrack(layer.TextureTrack, "\t\t\t\t", "\t\t\tTextureID ");
  }
  if (layer.TVertexAnimId != -1) {
    out.Put("\t\t\tTVertexAnimId ").Int(layer.TVertexAnimId).Put(",").EndLine();
  }
  if (layer.CoordId != 0) out.Put("\t\t\tCoordId ").Int(layer.CoordId).Put(",").EndLine();
  // A static alpha of 1 is what a layer without the line holds, so it writes nothing.
  if (!layer.AlphaStatic) {
    writer.WriteTrack(layer.AlphaTrack, "\t\t\t\t", "\t\t\tAlpha ");
  } else if (layer.Alpha != 1) {
    out.Put("\t\t\tstatic Alpha ").Float(layer.Alpha).Put(",").EndLine();
  }
  // Version gates: EmissiveGain from 900, the Fresnel properties from 1000, and ShaderTypeId and
  // the texture list from 1100 or whenever the layer carries textures.
  const int32_t version = base.Source.FormatVersion;
  if (version >= 900) {
    WriteBeside(writer, "EmissiveGain ", layer.EmissiveGain, layer.EmissiveGainStatic,
                layer.EmissiveGainTrack, 1);
  }
  if (version >= 1000) {
    if (!layer.FresnelColorStatic) {
      writer.WriteTrack(layer.FresnelColorTrack, "\t\t\t\t", "\t\t\tFresnelColor ");
    } else if (layer.FresnelColor != Vec3{1, 1, 1}) {
      out.Put("\t\t\tstatic FresnelColor ").Braced(layer.FresnelColor).Put(",").EndLine();
    }
    WriteBeside(writer, "FresnelOpacity ", layer.FresnelOpacity, layer.FresnelOpacityStatic,
                layer.FresnelOpacityTrack, 0);
    WriteBeside(writer, "FresnelTeamColor ", layer.FresnelTeamColor, layer.FresnelTeamColorStatic,
                layer.FresnelTeamColorTrack, 0);
  }
  if (version >= 1100 || !layer.Textures.empty()) {
    if (layer.ShaderTypeId != 0) {
      out.Put("\t\t\tShaderTypeId ").Int(layer.ShaderTypeId).Put(",").EndLine();
    }
    // Passed base rather than the keeper's writer, which keeps the list's tracks out of the held
    // set.
    WriteLayerTextures(base, layer);
  }
  keeper.Flush();
  out.Put("\t\t}").EndLine();
}

void WriteMaterials(const MdlWriter& writer) {
  MdlTextSink& out = writer.Out;
  const auto& materials = writer.Source.Materials;
  out.Put("Materials ").Int(static_cast<int64_t>(materials.size())).Put(" {").EndLine();
  for (const TMaterial& material : materials) {
    out.Put("\tMaterial {").EndLine();
    if (material.ConstantColor) out.Put("\t\tConstantColor,").EndLine();
    if (material.SortPrimsFarZ) out.Put("\t\tSortPrimsFarZ,").EndLine();
    if (material.FullResolution) out.Put("\t\tFullResolution,").EndLine();
    if (material.PriorityPlane != 0) {
      out.Put("\t\tPriorityPlane ").Int(material.PriorityPlane).Put(",").EndLine();
    }
    if (!material.Shader.empty()) out.Put("\t\tShader ").Quoted(material.Shader).Put(",").EndLine();
    // Each layer gets its own keeper inside WriteLayer, so held tracks never cross from one layer
    // to the next.
    for (const TLayer& layer : material.Layers) WriteLayer(writer, layer);
    out.Put("\t}").EndLine();
  }
  out.Put("}").EndLine();
}

void WriteTextureAnim(const MdlWriter& base, const TTextureAnim& anim) {
  // Depth 2 matches the two tabs of the three heads below, so all three are held until Flush.
  TrackOrderKeeper keeper(base, anim.Mdx, 2, kTransformTracks);
  const MdlWriter& writer = keeper.Writer();
  writer.Out.Put("\tTVertexAnim {").EndLine();
  writer.WriteTrack(anim.TranslationTrack, "\t\t\t", "\t\tTranslation ");
  writer.WriteTrack(anim.RotationTrack, "\t\t\t", "\t\tRotation ");
  writer.WriteTrack(anim.ScalingTrack, "\t\t\t", "\t\tScaling ");
  keeper.Flush();
  writer.Out.Put("\t}").EndLine();
}

void WriteTextureAnims(const MdlWriter& writer) {
  const auto& anims = writer.Source.TextureAnims;
  // No section at all without animations, unlike Textures and Materials.
  if (anims.empty()) return;
  MdlTextSink& out = writer.Out;
  out.Put("TextureAnims ").Int(static_cast<int64_t>(anims.size())).Put(" {").EndLine();
  for (const TTextureAnim& anim : anims) WriteTextureAnim(writer, anim);
  out.Put("}").EndLine();
}

// Unlike WriteExtentLines, this writes the minimum and maximum even when zero; only an infinite
// radius is dropped.
void WriteGeosetExtents(MdlTextSink& out, std::string_view prefix, const TExtent& extent) {
  out.Put(prefix).Put("MinimumExtent ").Braced(extent.MinimumExtent).Put(",").EndLine();
  out.Put(prefix).Put("MaximumExtent ").Braced(extent.MaximumExtent).Put(",").EndLine();
  if (!std::isinf(extent.BoundsRadius)) {
    out.Put(prefix).Put("BoundsRadius ").Float(extent.BoundsRadius).Put(",").EndLine();
  }
}

void WriteIndexList(MdlTextSink& out, const TFace& list) {
  out.Put("{ ");
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i != 0) out.Put(", ");
    out.Int(list[i]);
  }
  out.Put(" },").EndLine();
}

std::size_t TotalEntries(const std::vector<TFace>& lists) {
  std::size_t total = 0;
  for (const TFace& list : lists) total += list.size();
  return total;
}

void WriteTVertices(MdlTextSink& out, const std::vector<Vec2>& coordinates) {
  out.Put("\tTVertices ").Int(static_cast<int64_t>(coordinates.size())).Put(" {").EndLine();
  for (const Vec2& t : coordinates) {
    out.Put("\t\t{ ").Float(t.u).Put(", ").Float(t.v).Put(" },").EndLine();
  }
  out.Put("\t}").EndLine();
}

// Version 900 and later: tangents and skin weights (the count counts
// vertices, each line one vertex's eight bytes).
void WriteHdVertexBlocks(MdlTextSink& out, const TGeoset& geoset) {
  if (geoset.HasTangents) {
    // Four floats per vertex, and integer division drops a trailing partial group: 10 floats give
    // 2 lines.
    const std::size_t count = geoset.Tangents.size() / 4;
    out.Put("\tTangents ").Int(static_cast<int64_t>(count)).Put(" {").EndLine();
    for (std::size_t i = 0; i < count; ++i) {
      const float* t = &geoset.Tangents[4 * i];
      out.Put("\t\t{ ").Float(t[0]).Put(", ").Float(t[1]).Put(", ").Float(t[2]).Put(", ");
      out.Float(t[3]).Put(" },").EndLine();
    }
    out.Put("\t}").EndLine();
  }
  if (geoset.HasSkinWeights) {
    const std::size_t count = geoset.SkinWeights.size() / 8;
    out.Put("\tSkinWeights ").Int(static_cast<int64_t>(count)).Put(" {").EndLine();
    for (std::size_t i = 0; i < count; ++i) {
      out.Put("\t\t");
      for (std::size_t j = 0; j < 8; ++j) {
        // A comma follows every value, and the last one has no space after it.
        out.Int(geoset.SkinWeights[8 * i + j]).Put(j < 7 ? ", " : ",");
      }
      out.EndLine();
    }
    out.Put("\t}").EndLine();
  }
}

// Called only for geosets with vertices, so each call matches one geoset counted in NumGeosets.
void WriteGeoset(MdlTextSink& out, const TGeoset& geoset, int32_t version) {
  out.Put("Geoset {").EndLine();
  out.Put("\tVertices ").Int(static_cast<int64_t>(geoset.Vertices.size())).Put(" {").EndLine();
  for (const Vec3& v : geoset.Vertices) out.Put("\t\t").Braced(v).Put(",").EndLine();
  out.Put("\t}").EndLine();

  // A normal that is not a number is written as zero.
  out.Put("\tNormals ").Int(static_cast<int64_t>(geoset.Normals.size())).Put(" {").EndLine();
  for (const Vec3& n : geoset.Normals) {
    const bool valid = !std::isnan(n.x) && !std::isnan(n.y) && !std::isnan(n.z);
    out.Put("\t\t").Braced(valid ? n : Vec3{}).Put(",").EndLine();
  }
  out.Put("\t}").EndLine();

  // Further texture-coordinate sets follow the first as blocks of their own.
  WriteTVertices(out, geoset.TVertices);
  for (const auto& set : geoset.ExtraTVertices) WriteTVertices(out, set);
  if (version >= 900) WriteHdVertexBlocks(out, geoset);

  // One group per vertex; a vertex the list does not reach is in the first.
  out.Put("\tVertexGroup {").EndLine();
  for (std::size_t i = 0; i < geoset.Vertices.size(); ++i) {
    out.Put("\t\t").Int(i < geoset.VertexGroup.size() ? geoset.VertexGroup[i] : 0).Put(",");
    out.EndLine();
  }
  out.Put("\t}").EndLine();

  // MDL holds triangles only: strips and fans are written as the triangles
  // they stand for, lists of points and lines are left out.
  std::vector<TFace> converted;
  // converted is storage for the triangles TriangleLists produces; faces may refer to it, so it
  // must outlive the writes below.
  const std::vector<TFace>& faces = TriangleLists(geoset, converted);
  // The header holds the number of lists and the total index count across them: two lists of 3 and
  // 6 indices give "Faces 2 9".
  out.Put("\tFaces ").Int(static_cast<int64_t>(faces.size())).Put(" ");
  out.Int(static_cast<int64_t>(TotalEntries(faces))).Put(" {").EndLine();
  out.Put("\t\tTriangles {").EndLine();
  for (const TFace& list : faces) WriteIndexList(out.Put("\t\t\t"), list);
  out.Put("\t\t}").EndLine();
  out.Put("\t}").EndLine();

  out.Put("\tGroups ").Int(static_cast<int64_t>(geoset.Groups.size())).Put(" ");
  out.Int(static_cast<int64_t>(TotalEntries(geoset.Groups))).Put(" {").EndLine();
  // Each matrix group is one "Matrices { ... }," line; the header gives the group count and the
  // total entries.
  for (const TFace& group : geoset.Groups) WriteIndexList(out.Put("\t\tMatrices "), group);
  out.Put("\t}").EndLine();

  WriteGeosetExtents(out, "\t", geoset.Extent);
  // One Anim block per stored extent, with minimum and maximum always written.
  for (const TExtent& anim : geoset.Anims) {
    out.Put("\tAnim {").EndLine();
    WriteGeosetExtents(out, "\t\t", anim);
    out.Put("\t}").EndLine();
  }
  out.Put("\tMaterialID ").Int(geoset.MaterialID).Put(",").EndLine();
  out.Put("\tSelectionGroup ").Int(geoset.SelectionGroup).Put(",").EndLine();
  if (geoset.Unselectable) out.Put("\tUnselectable,").EndLine();
  if (version >= 900) {
    out.Put("\tLevelOfDetail ").Int(geoset.LevelOfDetail).Put(",").EndLine();
    if (!geoset.LevelName.empty()) out.Put("\tName ").Quoted(geoset.LevelName).Put(",").EndLine();
  }
  out.Put("}").EndLine();
}

void WriteGeosetAnim(const MdlWriter& base, const TGeosetAnim& anim) {
  // Depth 1 matches the one-tab Alpha and Color heads, so both are held until Flush. Flush runs
  // before GeosetId, so that line stays last.
  TrackOrderKeeper keeper(base, anim.Mdx, 1, kGeosetAnimTracks);
  const MdlWriter& writer = keeper.Writer();
  MdlTextSink& out = writer.Out;
  out.Put("GeosetAnim {").EndLine();
  if (anim.DropShadow) out.Put("\tDropShadow,").EndLine();
  if (!anim.AlphaStatic) {
    writer.WriteTrack(anim.AlphaTrack, "\t\t", "\tAlpha ");
  } else if (anim.Alpha != 1) {
    out.Put("\tstatic Alpha ").Float(anim.Alpha).Put(",").EndLine();
  }
  if (!anim.ColorStatic) {
    writer.WriteTrack(anim.ColorTrack, "\t\t", "\tColor ");
  } else if (anim.ColorGiven) {
    out.Put("\tstatic Color ").Braced(anim.Color).Put(",").EndLine();
  }
  keeper.Flush();
  // The stored index is mapped through the written-geoset table; an index outside the table is
  // written unchanged.
  const int32_t geosetId = WrittenNumbering::Renumbered(writer.Numbering.Geosets, anim.GeosetId);
  out.Put("\tGeosetId ").Int(geosetId).Put(",").EndLine();
  out.Put("}").EndLine();
}

void WriteGeosetAnims(const MdlWriter& writer) {
  const auto& anims = writer.Source.GeosetAnims;
  for (std::size_t i = 0; i < anims.size(); ++i) {
    // Animations of left-out geosets are skipped, matching NumGeosetAnims.
    if (writer.Numbering.GeosetAnims[i] >= 0) WriteGeosetAnim(writer, anims[i]);
  }
}

}  // namespace

// Each table maps a model index to its index in the file, or -1 when left out. Geosets with 5, 0
// and 3 vertices map to 0, -1, 1; an animation of geoset 1 gets -1, and later animations close the
// gap.
WrittenNumbering::WrittenNumbering(const Model& model) {
  int32_t next = 0;
  for (const TGeoset& geoset : model.Geosets) {
    Geosets.push_back(geoset.Vertices.empty() ? -1 : next++);
  }
  next = 0;
  for (const TGeosetAnim& anim : model.GeosetAnims) {
    // An animation whose GeosetId is negative or past the geoset list is kept.
    const bool ofLeftOutGeoset = anim.GeosetId >= 0 &&
                                 static_cast<std::size_t>(anim.GeosetId) < Geosets.size() &&
                                 Geosets[anim.GeosetId] < 0;
    GeosetAnims.push_back(ofLeftOutGeoset ? -1 : next++);
  }
}

int32_t WrittenNumbering::Renumbered(const std::vector<int32_t>& table, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return index;
  return table[index];
}

void MdlWriter::WriteTrack(int32_t track, std::string_view indent, std::string_view head) const {
  // A negative or out-of-range track index writes nothing, so an absent track leaves no block.
  if (track < 0 || static_cast<std::size_t>(track) >= Source.Controllers.size()) return;
  // The head's count of leading tabs decides holding: with a keeper at depth 3, "\t\t\tAlpha " is
  // held, while a deeper or shallower head is written at once.
  if (Held && head.find_first_not_of('\t') == HeldDepth) {
    Held->push_back({track, std::string(indent), std::string(head)});
    return;
  }
  const TController& controller = Source.Controllers[track];
  Out.Put(head).Int(static_cast<int64_t>(controller.KeyCount())).Put(" {").EndLine();
  Out.Put(indent);
  // An unknown interpolation type still writes the line, holding only the indent.
  const int32_t interpType = controller.InterpType();
  if (interpType >= kDontInterp && interpType <= kBezier) {
    Out.Put(kInterpolationWords[interpType - 1]);
  }
  Out.EndLine();
  // -1 means the track uses no global sequence.
  if (controller.GlobalSeqId != -1) {
    Out.Put(indent).Put("GlobalSeqId ").Int(controller.GlobalSeqId).Put(",").EndLine();
  }
  // A one-component value is written bare; others go in braces, as in "{ 1, 0, 0 },".
  const auto writeValue = [&](std::span<const float> value) {
    if (value.size() == 1) {
      Out.Float(value[0]).Put(",").EndLine();
      return;
    }
    Out.Put("{ ");
    for (std::size_t c = 0; c < value.size(); ++c) {
      if (c != 0) Out.Put(", ");
      Out.Float(value[c]);
    }
    Out.Put(" },").EndLine();
  };
  for (std::size_t k = 0; k < controller.KeyCount(); ++k) {
    Out.Put(indent).Int(controller.Frame(k)).Put(": ");
    writeValue(controller.Value(k));
    // The InTan and OutTan lines go one tab deeper than their key.
    if (controller.HasTangents()) {
      Out.Put(indent).Put("\tInTan ");
      writeValue(controller.InTan(k));
      Out.Put(indent).Put("\tOutTan ");
      writeValue(controller.OutTan(k));
    }
  }
  // The closing brace sits one tab shallower than the keys, level with the head, so indent must
  // start with a tab.
  Out.Put(indent.substr(1)).Put("}").EndLine();
}

// Points a copy of the writer at held_, so only writes made through Writer() can be held; base_
// stays unheld and is what Flush writes through.
TrackOrderKeeper::TrackOrderKeeper(const MdlWriter& writer, const TMdxExtras& extras,
                                   std::size_t depth, UsualTrackOrder usual)
    : base_(writer), writer_(writer), usual_(usual), inIndexOrder_(extras.TracksInIndexOrder) {
  writer_.Held = &held_;
  writer_.HeldDepth = depth;
}

std::size_t TrackOrderKeeper::Rank(const HeldTrack& track) const {
  // The head minus its HeldDepth tabs. A keyword missing from the usual list ranks as the list's
  // size, after every listed one.
  const std::string_view keyword = std::string_view(track.Head).substr(writer_.HeldDepth);
  const auto& keywords = usual_.Keywords;
  return static_cast<std::size_t>(std::find(keywords.begin(), keywords.end(), keyword) -
                                  keywords.begin());
}

// The first usual_.InHeader keywords belong to the element's header.
bool TrackOrderKeeper::InHeader(const HeldTrack& track) const {
  return Rank(track) < usual_.InHeader;
}

void TrackOrderKeeper::Flush() {
  // The header's tracks first in either order, as MDX has them.
  std::stable_sort(held_.begin(), held_.end(), [&](const HeldTrack& a, const HeldTrack& b) {
    if (InHeader(a) != InHeader(b)) return InHeader(a);
    return inIndexOrder_ ? a.Track < b.Track : Rank(a) < Rank(b);
  });
  // With a TrackOrderDiffers flag, nothing is written; Flush only records whether two neighbors in
  // the same group have falling track indices, for example Alpha with track 4 sorted before
  // TextureID with track 2.
  if (base_.TrackOrderDiffers) {
    for (std::size_t i = 1; i < held_.size(); ++i) {
      const bool sameGroup = InHeader(held_[i - 1]) == InHeader(held_[i]);
      if (sameGroup && held_[i - 1].Track > held_[i].Track) *base_.TrackOrderDiffers = true;
    }
  } else {
    for (const HeldTrack& track : held_) base_.WriteTrack(track.Track, track.Indent, track.Head);
  }
  // Cleared so that a later Flush does not repeat these tracks.
  held_.clear();
}

namespace {

// "\tEmissionRate " -> tabs "\t", keyword "EmissionRate ".
std::pair<std::string_view, std::string_view> SplitHead(std::string_view head) {
  const std::size_t tabs = head.find_first_not_of('\t');
  return {head.substr(0, tabs), head.substr(tabs)};
}

}  // namespace

// A non-static value carries a track index as a float, read back by TrackIndexOf; the keys go one
// tab deeper than the head.
void MdlWriter::WriteValueOrTrack(std::string_view head, float value, bool isStatic) const {
  const auto [tabs, keyword] = SplitHead(head);
  if (isStatic) {
    Out.Put(tabs).Put("static ").Put(keyword).Float(value).Put(",").EndLine();
    return;
  }
  const std::string indent = std::string(tabs) + "\t";
  WriteTrack(TrackIndexOf(value), indent, head);
}

void MdlWriter::WriteColorOrTrack(std::string_view head, const Vec3& color, bool isStatic) const {
  const auto [tabs, keyword] = SplitHead(head);
  if (isStatic) {
    Out.Put(tabs).Put("static ").Put(keyword).Braced(color).Put(",").EndLine();
    return;
  }
  const std::string indent = std::string(tabs) + "\t";
  // The track index of a color is carried in its x component.
  WriteTrack(TrackIndexOf(color.x), indent, head);
}

std::string MdlText(const Model& model) {
  // Built first because the header counts, the geoset filter and the geoset-animation ids all read
  // it.
  const WrittenNumbering numbering(model);
  MdlTextSink out(ExpectedTextSize(model));
  const MdlWriter writer{out, model, numbering};
  WriteHeader(out, model, numbering);
  WriteSequences(out, model);
  WriteTextures(out, model);
  WriteMaterials(writer);
  WriteTextureAnims(writer);
  // The same test as WrittenNumbering, so the geosets written here match the numbering.
  for (const TGeoset& geoset : model.Geosets) {
    if (!geoset.Vertices.empty()) WriteGeoset(out, geoset, model.FormatVersion);
  }
  WriteGeosetAnims(writer);
  writer.WriteNodeSections();
  return out.Take();
}

// Runs the layer, texture-animation, geoset-animation and node writers through KeepTextTrackOrder
// against a scratch sink with nothing reserved, using numbering built as MdlText builds it.
void KeepTextTrackOrders(Model& model) {
  const WrittenNumbering numbering(model);
  MdlTextSink scratch(0);
  const MdlWriter writer{scratch, model, numbering};
  for (TMaterial& material : model.Materials)
    KeepTextTrackOrder(writer, material.Layers, WriteLayer);
  KeepTextTrackOrder(writer, model.TextureAnims, WriteTextureAnim);
  KeepTextTrackOrder(writer, model.GeosetAnims, WriteGeosetAnim);
  KeepNodeTextTrackOrder(writer, model);
}

std::optional<FormatError> WriteMdl(const Model& model, const std::string& path) {
  // Lives in this frame because the model ModelForSaving returns may refer to it, and it must stay
  // valid through MdlText.
  std::optional<Model> refreshed;
  return WriteFileAtomically(path, MdlText(ModelForSaving(model, refreshed)));
}

}  // namespace tarkel
