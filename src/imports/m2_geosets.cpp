/*
 * Turns the views of an M2 model into Warcraft III geosets, materials and geoset animations.
 * ReadViews and CollectSubmeshes flatten the submeshes of all views into one list, and each
 * submesh becomes one geoset. ReadGeometry fetches that geoset's vertices through the view's
 * vertex list, scales them and assigns each to a matrix group of the bones it weighs; triangles
 * are rebased to the submesh. The texture units that name the submesh become layers, ordered by
 * the layer-order lookup, in a material that BuildMaterial reuses when an equal one exists. Faults
 * go through M2File, and ReadGeosets stops at the first false step.
 */
#include "imports/m2_geosets.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace tarkel::m2 {

namespace {

// M2 positions are in yards-like units; Warcraft III models are 50 times larger.
constexpr float kScale = 50.0F;
// A bone slot counts only with a weight above this (0 and 1 are noise).
constexpr uint8_t kIgnoredWeight = 1;
// Colour indices from this value on mean "no colour".
constexpr uint16_t kNoColour = 0x8888;

struct ViewArrays {
  M2Array VertexList;  // uint16: indices into the file's vertex array
  M2Array Triangles;   // uint16: indices into VertexList
  M2Array Submeshes;   // 32-byte records
  M2Array Units;       // 24-byte texture units
};

// View points into the vector that ReadViews returned, so that vector must outlive these records
// and must not be resized while they exist. Place is the record's file offset, used for faults.
struct Submesh {
  const ViewArrays* View = nullptr;
  uint32_t IndexInView = 0;
  std::size_t Place = 0;
  uint16_t VertexStart = 0;
  uint16_t VertexCount = 0;
  uint16_t IndexStart = 0;
  uint16_t IndexCount = 0;
};

struct TextureUnit {
  std::size_t Place = 0;
  uint16_t SubmeshIndex = 0;
  uint16_t ColourIndex = 0;
  uint16_t RenderFlagsIndex = 0;
  uint16_t OrderLookupIndex = 0;
  uint16_t TextureIndex = 0;
  uint16_t TransparencyIndex = 0;
  uint16_t TextureAnimLookupIndex = 0;
};

TextureUnit ReadUnit(const M2Array& units, uint32_t i) {
  ByteReader record = units.Record(i);
  TextureUnit unit;
  unit.Place = record.Offset();
  // The skips keep the offsets of the 24-byte record: submesh at 4, colour at 8, render flags at
  // 10, order lookup at 12, texture at 16, transparency at 20 and texture-animation lookup at 22.
  record.Skip(4);  // flags, shading
  unit.SubmeshIndex = record.U16();
  record.Skip(2);
  unit.ColourIndex = record.U16();
  unit.RenderFlagsIndex = record.U16();
  unit.OrderLookupIndex = record.U16();
  record.Skip(2);
  unit.TextureIndex = record.U16();
  record.Skip(2);
  unit.TransparencyIndex = record.U16();
  unit.TextureAnimLookupIndex = record.U16();
  return unit;
}

std::vector<ViewArrays> ReadViews(M2File& file, const M2Header& header) {
  std::vector<ViewArrays> views(header.Views.Count());
  for (uint32_t v = 0; v < header.Views.Count(); ++v) {
    // One reader per 44-byte view record advances through its references in order; after a fault,
    // later views get empty arrays.
    ByteReader record = header.Views.Record(v);
    views[v].VertexList = file.Array(record, 2, "a view's vertex list");
    views[v].Triangles = file.Array(record, 2, "a view's triangle list");
    record.Skip(8);  // bone slots per vertex
    views[v].Submeshes = file.Array(record, 32, "a view's submeshes");
    views[v].Units = file.Array(record, 24, "a view's texture units");
  }
  return views;
}

std::vector<Submesh> CollectSubmeshes(const std::vector<ViewArrays>& views) {
  // Submeshes of every view are flattened in view order. Only the first 12 bytes of each 32-byte
  // record are read.
  std::vector<Submesh> submeshes;
  for (const ViewArrays& view : views) {
    for (uint32_t s = 0; s < view.Submeshes.Count(); ++s) {
      ByteReader record = view.Submeshes.Record(s);
      Submesh submesh;
      submesh.View = &view;
      submesh.IndexInView = s;
      submesh.Place = record.Offset();
      record.Skip(4);  // id and level
      submesh.VertexStart = record.U16();
      submesh.VertexCount = record.U16();
      submesh.IndexStart = record.U16();
      submesh.IndexCount = record.U16();
      submeshes.push_back(submesh);
    }
  }
  return submeshes;
}

// The matrix groups of one geoset. A vertex joins the first group of its
// size that holds every bone of its set, in any order; a new group is
// appended when there is none. A set of distinct bones can only match the
// group of exactly those bones, which is found by its sorted members in
// logarithmic time; sets naming a bone twice are rare and compared in turn.
class MatrixGroups {
 public:
  explicit MatrixGroups(std::vector<TFace>& groups) : groups_(groups) {}

  // Bones {7, 2} sort to {2, 7}, so a later vertex with {2, 7} finds the same group through the
  // map. A vertex with no weight above kIgnoredWeight has an empty set, which counts as distinct
  // and shares one empty group.
  int32_t FindOrAdd(const TFace& bones) {
    TFace sorted = bones;
    std::sort(sorted.begin(), sorted.end());
    const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    if (distinct) {
      const auto found = bySortedMembers_.find(sorted);
      if (found != bySortedMembers_.end()) return found->second;
    } else {
      for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (HoldsAll(groups_[g], bones)) return static_cast<int32_t>(g);
      }
    }
    // A new group keeps the vertex's own bone order. Only distinct sets enter the map, so sets
    // with a repeated bone are matched only by the scan.
    groups_.push_back(bones);
    const auto index = static_cast<int32_t>(groups_.size()) - 1;
    if (distinct) bySortedMembers_.emplace(std::move(sorted), index);
    return index;
  }

 private:
  static bool HoldsAll(const TFace& group, const TFace& bones) {
    return group.size() == bones.size() &&
           std::all_of(bones.begin(), bones.end(), [&](int32_t bone) {
             return std::find(group.begin(), group.end(), bone) != group.end();
           });
  }

  // This is the geoset's group list, owned by the caller, and it must outlive this object.
  std::vector<TFace>& groups_;
  std::map<TFace, int32_t> bySortedMembers_;
};

bool ReadGeometry(M2File& file, const M2Header& header, const Submesh& submesh, TGeoset& geoset) {
  const ViewArrays& view = *submesh.View;
  // The sums are taken in 32 bits, so a start of 65000 with a count of 1000 gives 66000 and fails
  // the check instead of wrapping.
  const uint32_t vertexEnd = uint32_t{submesh.VertexStart} + submesh.VertexCount;
  const uint32_t indexEnd = uint32_t{submesh.IndexStart} + submesh.IndexCount;
  if (vertexEnd > view.VertexList.Count() || indexEnd > view.Triangles.Count()) {
    file.Fail(FormatErrorKind::BadReference, submesh.Place,
              "a submesh reaches past its view's vertex or triangle list");
    return false;
  }
  if (submesh.IndexCount % 3 != 0) {
    file.Fail(FormatErrorKind::BadReference, submesh.Place,
              std::to_string(submesh.IndexCount) + " indices do not make whole triangles");
    return false;
  }
  // Vertices and indices are charged together: 300 vertices and 900 indices spend 1200.
  if (!file.Spend(uint64_t{submesh.VertexCount} + submesh.IndexCount, "submeshes' vertices",
                  submesh.Place)) {
    return false;
  }
  const uint32_t boneCount = header.Bones.Count();
  const uint32_t vertexCount = submesh.VertexCount;
  MatrixGroups groups(geoset.Groups);
  geoset.Vertices.resize(vertexCount);
  geoset.Normals.resize(vertexCount);
  geoset.TVertices.resize(vertexCount);
  geoset.VertexGroup.resize(vertexCount);
  for (uint32_t i = 0; i < vertexCount; ++i) {
    // The view's vertex list maps the submesh's i-th vertex to a record of the file's vertex
    // array. The list range was checked above, and the record index is checked next.
    const uint16_t index = view.VertexList.U16(submesh.VertexStart + i);
    if (!file.CheckIndex(index, header.Vertices.Count(), "a view names vertex", submesh.Place)) {
      return false;
    }
    ByteReader vertex = header.Vertices.Record(index);
    for (std::size_t c = 0; c < 3; ++c) geoset.Vertices[i][c] = vertex.F32() * kScale;
    uint8_t weights[4];
    // The 48-byte vertex holds position (12 bytes), four weights, four bone indices, normal (12)
    // and texture coordinates (8); its last 8 bytes are not read.
    for (uint8_t& weight : weights) weight = vertex.U8();
    TFace bones;
    for (const uint8_t weight : weights) {
      // Each bone byte is read even when its weight is skipped, so bone slot k stays paired with
      // weight k.
      const uint8_t bone = vertex.U8();
      if (weight <= kIgnoredWeight) continue;
      // vertex.Offset() - 1 is the bone byte just read.
      if (!file.CheckIndex(bone, boneCount, "a vertex names bone", vertex.Offset() - 1)) {
        return false;
      }
      bones.push_back(bone);
    }
    // The weights themselves are dropped; only which bones pass the threshold decides the group.
    geoset.VertexGroup[i] = groups.FindOrAdd(bones);
    vertex.Skip(12);  // the normal: Warcraft III normals are computed when saving
    geoset.TVertices[i].u = vertex.F32();
    geoset.TVertices[i].v = vertex.F32();
  }
  TFace& triangles = geoset.Faces.emplace_back(submesh.IndexCount);
  for (uint32_t k = 0; k < submesh.IndexCount; ++k) {
    // Stored indices count within the view's vertex list, and subtracting VertexStart makes them
    // local: with VertexStart 100, a stored 103 becomes 3. An index below the start goes negative
    // and fails.
    const int32_t local = int32_t{view.Triangles.U16(submesh.IndexStart + k)} - submesh.VertexStart;
    if (local < 0 || static_cast<uint32_t>(local) >= vertexCount) {
      file.Fail(FormatErrorKind::BadReference, submesh.Place,
                "a triangle uses vertex " + std::to_string(local + submesh.VertexStart) +
                    " outside its submesh");
      return false;
    }
    triangles[k] = local;
  }
  return true;
}

// The same alpha track for material comparison: both absent, or both present
// with the same key count and global sequence.
bool SameAlphaTrack(const Model& model, const TLayer& a, const TLayer& b) {
  // Key times and values are not compared, so two present tracks with equal key counts and the
  // same global sequence count as the same.
  if (a.AlphaTrack < 0 || b.AlphaTrack < 0) return a.AlphaTrack < 0 && b.AlphaTrack < 0;
  const TController& x = model.Controllers[a.AlphaTrack];
  const TController& y = model.Controllers[b.AlphaTrack];
  return x.KeyCount() == y.KeyCount() && x.GlobalSeqId == y.GlobalSeqId;
}

bool SameMaterial(const Model& model, const TMaterial& a, const TMaterial& b) {
  // Layers compare position by position, so the same layers in another order make a different
  // material.
  if (a.ConstantColor != b.ConstantColor || a.Layers.size() != b.Layers.size()) return false;
  for (std::size_t i = 0; i < a.Layers.size(); ++i) {
    const TLayer& x = a.Layers[i];
    const TLayer& y = b.Layers[i];
    if (x.FilterMode != y.FilterMode || x.Unshaded != y.Unshaded || x.TwoSided != y.TwoSided ||
        x.Unfogged != y.Unfogged || x.NoDepthTest != y.NoDepthTest ||
        x.NoDepthSet != y.NoDepthSet || x.TextureID != y.TextureID ||
        x.AlphaStatic != y.AlphaStatic || x.TVertexAnimId != y.TVertexAnimId ||
        !SameAlphaTrack(model, x, y)) {
      return false;
    }
  }
  return true;
}

// A lookup entry as a model index: -1 for none, otherwise checked against `count`.
std::optional<int32_t> LookupIndex(M2File& file, const M2Array& lookup, uint32_t index,
                                   uint32_t count, const char* what, std::size_t place) {
  const auto entry = file.LookupEntry(lookup, index, what, place);
  if (!entry) return std::nullopt;
  const int32_t value = IndexOrNone(*entry);
  if (value >= 0 && !file.CheckIndex(*entry, count, what, place)) {
    return std::nullopt;
  }
  return value;
}

// The layer of one texture unit, with its order value.
bool ReadLayer(M2File& file, const M2Header& header, const TextureUnit& unit, Model& model,
               TLayer& layer, int32_t& order) {
  if (!file.CheckIndex(unit.RenderFlagsIndex, header.RenderFlags.Count(),
                       "a texture unit names render flags", unit.Place) ||
      !file.CheckIndex(unit.TextureIndex, header.Textures.Count(), "a texture unit names texture",
                       unit.Place)) {
    return false;
  }
  ByteReader flags = header.RenderFlags.Record(unit.RenderFlagsIndex);
  // A render-flags record holds two halfwords: the flag bits, then the blending value.
  const uint16_t renderFlags = flags.U16();
  const uint16_t blending = flags.U16();
  layer.Unshaded = (renderFlags & 0x1) != 0;
  layer.Unfogged = (renderFlags & 0x2) != 0;
  layer.TwoSided = (renderFlags & 0x4) != 0;
  layer.NoDepthTest = (renderFlags & 0x10) != 0;
  // The blending value counts from 0, and the filter mode is one higher, so blending 0 gives
  // FilterMode 1.
  layer.FilterMode = blending + 1;
  layer.TextureID = unit.TextureIndex;
  layer.TextureStatic = true;
  layer.TextureTrack = -1;

  const int32_t transparency = IndexOrNone(unit.TransparencyIndex);
  if (transparency >= 0) {
    if (!file.CheckIndex(unit.TransparencyIndex, header.Transparencies.Count(),
                         "a texture unit names transparency", unit.Place)) {
      return false;
    }
    ByteReader track = header.Transparencies.Record(unit.TransparencyIndex);
    // A track with fewer than two keys comes back as -1, and the layer then falls back to a static
    // alpha of 1.
    layer.AlphaTrack = ReadTrack(file, track, model, 1, TrackValues::Alpha16);
  }
  layer.AlphaStatic = layer.AlphaTrack < 0;
  if (layer.AlphaStatic) layer.Alpha = 1.0F;

  const auto animation = LookupIndex(file, header.TextureAnimLookup, unit.TextureAnimLookupIndex,
                                     header.TextureAnims.Count(),
                                     "a texture unit names texture animation", unit.Place);
  const auto orderEntry = file.LookupEntry(header.TextureUnitLookup, unit.OrderLookupIndex,
                                           "a texture unit names layer-order entry", unit.Place);
  // Both lookups run before either result is tested; if both fault, the first fault is the one
  // kept.
  if (!animation || !orderEntry) return false;
  layer.TVertexAnimId = *animation;
  // A missing order entry gives -1, which sorts before every real order in BuildMaterial.
  order = IndexOrNone(*orderEntry);
  // This also catches faults raised inside ReadTrack, which returns -1 for them just as it does
  // for an absent track.
  return !file.Failed();
}

void AppendGeosetAnim(M2File& file, const M2Header& header, const TextureUnit& unit,
                      int32_t geosetIndex, Model& model) {
  if (!file.CheckIndex(unit.ColourIndex, header.Colours.Count(), "a texture unit names colour",
                       unit.Place)) {
    return;
  }
  // A 56-byte colour record is two consecutive track blocks. The first ReadTrack leaves the reader
  // on the second one, the alpha track.
  ByteReader colour = header.Colours.Record(unit.ColourIndex);
  TGeosetAnim anim;
  anim.GeosetId = geosetIndex;
  anim.DropShadow = false;
  anim.ColorTrack = ReadTrack(file, colour, model, 3, TrackValues::Float);
  anim.AlphaTrack = ReadTrack(file, colour, model, 1, TrackValues::Alpha16);
  anim.ColorStatic = anim.ColorTrack < 0;
  anim.ColorGiven = true;
  anim.AlphaStatic = anim.AlphaTrack < 0;
  if (anim.AlphaStatic) anim.Alpha = 1.0F;
  model.GeosetAnims.push_back(anim);
}

// Builds the material of the submesh `submeshIndex` of a view from its texture
// units, starting at `firstUnit`; returns the index of that material, or of an
// earlier equal one. Colour units add geoset animations for `geosetIndex`.
int32_t BuildMaterial(M2File& file, const M2Header& header, const ViewArrays& view,
                      uint32_t firstUnit, uint32_t submeshIndex, int32_t geosetIndex,
                      Model& model) {
  // Tracks appended from here on belong to this material's layers. The count lets them be dropped
  // when an equal material already exists.
  const std::size_t tracksBefore = model.Controllers.size();
  TMaterial material;
  std::vector<int32_t> orders;
  std::vector<TextureUnit> colourUnits;
  for (uint32_t u = firstUnit; u < view.Units.Count(); ++u) {
    const TextureUnit unit = ReadUnit(view.Units, u);
    if (unit.SubmeshIndex != submeshIndex) continue;
    // Any unit with a colour index below kNoColour makes the whole material ConstantColor, and it
    // later adds a geoset animation.
    if (unit.ColourIndex < kNoColour) {
      material.ConstantColor = true;
      colourUnits.push_back(unit);
    }
    TLayer layer;
    int32_t order = -1;
    if (!ReadLayer(file, header, unit, model, layer, order)) return -1;
    // Layers of equal order keep their arrival order.
    const auto position = std::upper_bound(orders.begin(), orders.end(), order);
    // With orders [0, 2], a new 2 lands after the existing 2, and a new 1 goes to position 1,
    // giving [0, 1, 2, 2].
    const auto at = position - orders.begin();
    orders.insert(position, order);
    material.Layers.insert(material.Layers.begin() + at, layer);
  }

  int32_t materialIndex = static_cast<int32_t>(model.Materials.size());
  // The search is linear over every material so far, and the first equal one wins.
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    if (SameMaterial(model, model.Materials[m], material)) {
      materialIndex = static_cast<int32_t>(m);
      break;
    }
  }
  if (materialIndex < static_cast<int32_t>(model.Materials.size())) {
    // The equal material already has tracks of its own; drop this one's.
    model.Controllers.resize(tracksBefore);
  } else {
    model.Materials.push_back(std::move(material));
  }
  // Geoset animations are added after the track truncation, so their colour tracks survive either
  // way. Each colour unit adds one animation.
  for (const TextureUnit& unit : colourUnits) {
    AppendGeosetAnim(file, header, unit, geosetIndex, model);
  }
  // A fault from any step, including AppendGeosetAnim, which reports only through `file`, turns
  // the result into -1.
  return file.Failed() ? -1 : materialIndex;
}

}  // namespace

bool ReadGeosets(M2File& file, const M2Header& header, Model& model,
                 std::vector<ReadNotice>& notices) {
  // `views` must stay alive and unchanged through the loop, because each Submesh points into it.
  const std::vector<ViewArrays> views = ReadViews(file, header);
  const std::vector<Submesh> submeshes = CollectSubmeshes(views);
  if (file.Failed()) return false;
  if (submeshes.empty()) {
    // 0x4C is the header's view reference, so the fault is placed there.
    file.Fail(FormatErrorKind::NoGeometry, 0x4C, "no view of the model holds a submesh");
    return false;
  }
  for (const Submesh& submesh : submeshes) {
    const auto geosetIndex = static_cast<int32_t>(model.Geosets.size());
    TGeoset& geoset = model.Geosets.emplace_back();
    // The file's normals are not taken over: saving computes them.
    geoset.Derived.GeometryChanged = true;
    if (!ReadGeometry(file, header, submesh, geoset)) return false;

    const ViewArrays& view = *submesh.View;
    uint32_t firstUnit = 0;
    // Finds the first unit that names this submesh; BuildMaterial scans on from there.
    while (firstUnit < view.Units.Count() &&
           ReadUnit(view.Units, firstUnit).SubmeshIndex != submesh.IndexInView) {
      ++firstUnit;
    }
    if (firstUnit == view.Units.Count()) {
      // When no unit names the submesh, the geoset points at material 0 and a notice records the
      // geoset's index.
      geoset.MaterialID = 0;
      notices.push_back(ReadNotice{ReadNoticeKind::GeosetWithoutMaterial, "", 0, geosetIndex});
      continue;
    }
    const int32_t material =
        BuildMaterial(file, header, view, firstUnit, submesh.IndexInView, geosetIndex, model);
    if (material < 0) return false;
    model.Geosets[geosetIndex].MaterialID = material;
  }
  return !file.Failed();
}

}  // namespace tarkel::m2
