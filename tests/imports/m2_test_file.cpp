/*
 * Builds M2 model files in memory for import tests from plain M2Test* descriptions. WriteM2 fills
 * a fixed-size header whose (count, offset) pairs point at arrays that Layout appends one after
 * another behind it. Every nested array a record refers to, such as a track's frames or a view's
 * triangles, is appended while that record is encoded. Nested data therefore lands in the file
 * before the array that refers to it, and each offset is final as soon as it is written. MinimalM2
 * gives a one-triangle description that tests change field by field before writing it.
 */
#include "imports/m2_test_file.h"

#include <cstring>

#include "model/byte_reader.h"

namespace tarkel::test {

namespace {

// Size of the zero-filled header. Data offsets count from the file start, so the first appended
// array lands at this offset.
constexpr std::size_t kHeaderSize = 0x144;

template <class T, class Put>
std::string Encode(const std::vector<T>& items, Put put) {
  ByteWriter writer;
  for (const T& item : items) put(writer, item);
  return writer.Take();
}

void PutVec3(ByteWriter& w, const Vec3& v) {
  w.F32(v.x);
  w.F32(v.y);
  w.F32(v.z);
}

// The file being laid out: the header, then every array one after the other.
class Layout {
 public:
  Layout() : header_(kHeaderSize, '\0') {}

  // Appends `bytes` after what is there and returns its file offset.
  uint32_t Put(const std::string& bytes) {
    // The header is never appended to, so the offset is the header size plus the data placed so
    // far.
    const auto offset = static_cast<uint32_t>(kHeaderSize + data_.size());
    data_ += bytes;
    return offset;
  }

  // A (count, offset) pair for `count` records held in `bytes`.
  std::string Reference(std::size_t count, const std::string& bytes) {
    ByteWriter w;
    w.U32(static_cast<uint32_t>(count));
    // An empty array writes offset 0 and appends nothing, rather than pointing at the current end
    // of the file.
    w.U32(count == 0 ? 0 : Put(bytes));
    return w.Take();
  }

  // Overwrites the eight bytes at header position `at` with the pair. `bytes` was encoded before
  // this call, so any nested arrays it refers to already sit earlier in the data.
  void HeaderReference(std::size_t at, std::size_t count, const std::string& bytes) {
    const std::string reference = Reference(count, bytes);
    header_.replace(at, reference.size(), reference);
  }

  // A track record is two 16-bit fields and an empty range reference, then references to the frame
  // times and the values. Those arrays are appended at once, ahead of the record that holds the
  // track.
  std::string Track(const M2TestTrack& track) {
    ByteWriter w;
    w.U16(track.Interpolation);
    w.U16(track.GlobalSequence);
    w.U32(0);  // no interpolation ranges
    w.U32(0);
    w.Raw(Reference(track.Frames.size(), Ints(track.Frames)));
    // A negative ValueCount means one value per frame. Any other count is written as is, even when
    // it differs from the number of frames. Values are taken as raw bytes, so the caller encodes
    // them.
    w.Raw(Reference(track.ValueCount < 0 ? track.Frames.size() : track.ValueCount, track.Values));
    return w.Take();
  }

  std::string& Header() { return header_; }
  // Returns a copy of header and data joined in file order, so later Put calls do not change it.
  std::string Bytes() const { return header_ + data_; }

 private:
  std::string header_;
  std::string data_;
};

}  // namespace

std::string Floats(const std::vector<float>& values) {
  return Encode(values, [](ByteWriter& w, float v) { w.F32(v); });
}

std::string Shorts(const std::vector<uint16_t>& values) {
  return Encode(values, [](ByteWriter& w, uint16_t v) { w.U16(v); });
}

std::string Ints(const std::vector<int32_t>& values) {
  return Encode(values, [](ByteWriter& w, int32_t v) { w.I32(v); });
}

std::string WriteM2(const M2TestModel& m) {
  Layout layout;
  std::string& header = layout.Header();
  std::memcpy(header.data(), "MD20", 4);
  // The version is copied as its four bytes in host byte order.
  std::memcpy(header.data() + 4, &m.Version, 4);

  // The name count includes the terminating NUL, so an empty name still writes one byte.
  layout.HeaderReference(0x08, m.Name.size() + 1, m.Name + std::string(1, '\0'));
  layout.HeaderReference(0x14, m.GlobalSequences.size(), Ints(m.GlobalSequences));
  layout.HeaderReference(0x1C, m.Animations.size(),
                         Encode(m.Animations, [](ByteWriter& w, const M2TestAnimation& a) {
                           w.I32(a.Number);
                           w.I32(a.Start);
                           w.I32(a.End);
                           w.F32(a.MoveSpeed);
                           w.I32(a.Flags);
                           w.Raw(std::string(16, '\0'));
                           PutVec3(w, a.Minimum);
                           PutVec3(w, a.Maximum);
                           w.F32(a.Radius);
                           w.U32(0);
                         }));
  layout.HeaderReference(0x34, m.Bones.size(),
                         Encode(m.Bones, [&](ByteWriter& w, const M2TestBone& b) {
                           w.I32(0);
                           w.I32(b.Flags);
                           w.U16(b.Parent);
                           w.U16(0);
                           w.Raw(layout.Track(b.Translation));
                           w.Raw(layout.Track(b.Rotation));
                           w.Raw(layout.Track(b.Scaling));
                           PutVec3(w, b.Pivot);
                         }));
  layout.HeaderReference(0x44, m.Vertices.size(),
                         Encode(m.Vertices, [](ByteWriter& w, const M2TestVertex& v) {
                           PutVec3(w, v.Position);
                           // Weights and bone indices are one byte each, as many as each array
                           // holds.
                           for (const uint8_t weight : v.Weights) w.U8(weight);
                           for (const uint8_t bone : v.Bones) w.U8(bone);
                           PutVec3(w, Vec3{0, 0, 1});  // a normal the import skips
                           w.F32(v.Uv.u);
                           w.F32(v.Uv.v);
                           w.F32(0);
                           w.F32(0);
                         }));
  layout.HeaderReference(
      0x4C, m.Views.size(), Encode(m.Views, [&](ByteWriter& w, const M2TestView& view) {
        w.Raw(layout.Reference(view.VertexList.size(), Shorts(view.VertexList)));
        w.Raw(layout.Reference(view.Triangles.size(), Shorts(view.Triangles)));
        w.Raw(layout.Reference(0, ""));
        w.Raw(layout.Reference(view.Submeshes.size(),
                               Encode(view.Submeshes, [](ByteWriter& s, const M2TestSubmesh& sub) {
                                 s.U32(0);
                                 s.U16(sub.VertexStart);
                                 s.U16(sub.VertexCount);
                                 s.U16(sub.IndexStart);
                                 s.U16(sub.IndexCount);
                                 s.Raw(std::string(20, '\0'));
                               })));
        w.Raw(layout.Reference(view.Units.size(),
                               Encode(view.Units, [](ByteWriter& u, const M2TestUnit& unit) {
                                 // The constant fields and the submesh written twice are the same
                                 // for every unit; only the fields read from M2TestUnit vary.
                                 u.U16(0x10);
                                 u.U16(0);
                                 u.U16(unit.Submesh);
                                 u.U16(unit.Submesh);
                                 u.U16(unit.Colour);
                                 u.U16(unit.RenderFlags);
                                 u.U16(unit.OrderLookup);
                                 u.U16(1);
                                 u.U16(unit.Texture);
                                 u.U16(0);
                                 u.U16(unit.Transparency);
                                 u.U16(unit.TextureAnimLookup);
                               })));
        w.U32(0);
      }));
  layout.HeaderReference(0x54, m.Colours.size(),
                         Encode(m.Colours, [&](ByteWriter& w, const M2TestColour& c) {
                           w.Raw(layout.Track(c.Colour));
                           w.Raw(layout.Track(c.Alpha));
                         }));
  layout.HeaderReference(
      0x5C, m.Textures.size(), Encode(m.Textures, [&](ByteWriter& w, const M2TestTexture& t) {
        w.I32(t.Type);
        w.U16(0);
        w.U16(t.Flags);
        // As with the model name, the count includes the NUL, so a nameless texture still gets a
        // one-byte string.
        w.Raw(layout.Reference(t.Name.size() + 1, t.Name + std::string(1, '\0')));
      }));
  layout.HeaderReference(0x64, m.Transparencies.size(),
                         Encode(m.Transparencies, [&](ByteWriter& w, const M2TestTrack& t) {
                           w.Raw(layout.Track(t));
                         }));
  layout.HeaderReference(0x74, m.TextureAnims.size(),
                         Encode(m.TextureAnims, [&](ByteWriter& w, const M2TestTextureAnim& a) {
                           w.Raw(layout.Track(a.Translation));
                           w.Raw(layout.Track(a.Rotation));
                           w.Raw(layout.Track(a.Scaling));
                         }));
  layout.HeaderReference(0x84, m.RenderFlags.size(),
                         Encode(m.RenderFlags, [](ByteWriter& w, const M2TestRenderFlags& r) {
                           w.U16(r.Flags);
                           w.U16(r.Blending);
                         }));
  layout.HeaderReference(0x9C, m.TextureUnitLookup.size(), Shorts(m.TextureUnitLookup));
  layout.HeaderReference(0xAC, m.TextureAnimLookup.size(), Shorts(m.TextureAnimLookup));
  layout.HeaderReference(0x104, m.Attachments.size(),
                         Encode(m.Attachments, [&](ByteWriter& w, const M2TestAttachment& a) {
                           w.I32(a.Id);
                           w.U32(a.Bone);
                           PutVec3(w, a.Position);
                           w.Raw(layout.Track(a.Visibility));
                         }));
  layout.HeaderReference(0x124, m.Cameras.size(),
                         Encode(m.Cameras, [&](ByteWriter& w, const M2TestCamera& c) {
                           w.I32(0);
                           w.F32(c.FieldOfView);
                           w.F32(c.FarClip);
                           w.F32(c.NearClip);
                           w.Raw(layout.Track(c.Translation));
                           PutVec3(w, c.Position);
                           w.Raw(layout.Track(c.TargetTranslation));
                           PutVec3(w, c.TargetPosition);
                           w.Raw(layout.Track(c.Rotation));
                         }));
  // This is called after every HeaderReference, so all offsets in the returned bytes are filled
  // in.
  return layout.Bytes();
}

// The vertices form one triangle at the origin, (1, 0, 0) and (0, 1, 0). The view lists all three,
// and its one submesh covers three vertices and three indices from 0. Each lookup has one entry
// for the single unit, and the one animation runs from 0 to 1000.
M2TestModel MinimalM2() {
  M2TestModel m;
  m.Bones.resize(1);
  m.Vertices.resize(3);
  m.Vertices[1].Position = {1, 0, 0};
  m.Vertices[2].Position = {0, 1, 0};
  M2TestView view;
  view.VertexList = {0, 1, 2};
  view.Triangles = {0, 1, 2};
  view.Submeshes = {{0, 3, 0, 3}};
  view.Units = {M2TestUnit{}};
  m.Views = {view};
  m.Textures = {{0, 0, "Textures\\Plain.blp"}};
  m.RenderFlags = {{}};
  m.TextureUnitLookup = {0};
  m.TextureAnimLookup = {kNone16};
  m.Animations.resize(1);
  m.Animations[0].End = 1000;
  return m;
}

}  // namespace tarkel::test
