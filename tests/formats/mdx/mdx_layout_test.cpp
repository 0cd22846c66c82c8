// What keeps an unedited file byte for byte: chunks in their order (unknown
// and empty ones too), tracks in their order, odd flag words, the static
// values beside tracks, and sizes that leave a track out.

#include <gtest/gtest.h>

#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_test_support.h"
#include "formats/mdx/mdx_writer.h"
#include "model/byte_reader.h"

namespace tarkel {
namespace {

using mdx_test::Bytes;
using mdx_test::FileStart;
using mdx_test::FirstDifference;
using mdx_test::MdxFile;
using mdx_test::NodeHeader;
using mdx_test::Track;
using mdx_test::TriangleGeosets;

// Builds small MDX files by hand and checks that reading then writing gives the same bytes, and
// what the writer does once the model is edited. Read wraps ReadMdxBytes, adds a test failure and
// returns an empty Model when the bytes do not load, so later checks report on an empty model.
// ChunkTags walks the chunk headers of written bytes to show the order the writer chose. Light
// builds one light body for the tests that need a light, with any tracks appended after it.
Model Read(const std::string& file) {
  const Expected<LoadedModel> loaded = ReadMdxBytes(file, "layout.mdx");
  if (!loaded) {
    ADD_FAILURE() << Describe(loaded.error());
    return {};
  }
  return loaded->Value;
}

// The chunk tags of an MDX file, in order.
std::string ChunkTags(const std::string& file) {
  std::string tags;
  ByteReader reader(file);
  // Skips the four-byte file tag so the walk starts at the first chunk header.
  reader.Skip(4);
  // Each chunk header is a four-byte tag and a four-byte size, so fewer than eight bytes left ends
  // the walk; a VERS chunk with a 4-byte body yields "VERS " and then jumps 4 bytes to the next
  // tag.
  while (reader.Remaining() >= 8) {
    tags += std::string(reader.Bytes(4)) + " ";
    // The size counts only the chunk body, so skipping it lands on the next tag.
    reader.Skip(reader.U32());
  }
  return tags;
}

Bytes Light(std::string_view name, uint32_t flags, const Bytes& tracks = {}) {
  Bytes light;
  // Type word 0 and ten floats, the same layout the read test gives its light for attenuation,
  // colour, intensity and ambient values.
  light.Append(NodeHeader(name, 0, -1, flags)).I32(0).Floats({1, 2, 1, 1, 1, 1, 0, 0, 0, 0});
  return light.Append(tracks);
}

TEST(MdxLayout, ChunksStayInTheirOrderUnknownAndEmptyOnesToo) {
  Bytes file;
  // INFO stands before VERS, an order the writer must keep rather than reset to its own.
  file.Tag("MDLX").Chunk("INFO", Bytes().Text("made by hand", 14));
  file.Raw(FileStart().Str().substr(4));  // version and header after it
  // An empty TEXS chunk has to come back as a bare header with size 0.
  file.Chunk("TEXS", Bytes()).Append(TriangleGeosets());
  // XTRA is a tag with no model field; its 12 body bytes must be written back where they stood.
  file.Chunk("XTRA", Bytes().Ints({1, 2, 3}));
  Bytes sequence;
  // An 80-byte name and frames 0 and 100, then the remaining sequence words as zeros.
  sequence.Text("Stand", 80).Ints({0, 100}).F32(0).U32(0).F32(0).U32(0);
  sequence.Floats({0, 0, 0, 0, 0, 0, 0});
  file.Chunk("GLBS", Bytes().I32(0)).Chunk("SEQS", sequence);
  const std::string bytes = file.Str();
  const Model model = Read(bytes);
  // FirstDifference gives "same" only when both byte strings agree.
  EXPECT_EQ(FirstDifference(MdxBytes(model), bytes), "same");
  EXPECT_EQ(model.GlobalSequences, (std::vector<int32_t>{0}));
  ASSERT_EQ(model.Sequences.size(), 1u);

  // Kinds the file did not have go to their usual places among the others.
  Model edited = model;
  edited.Lights.push_back({});
  edited.TextureAnims.push_back({});
  // TXAN lands right after TEXS and LITE after SEQS, while INFO, XTRA and the other read chunks
  // keep the order they were read in.
  EXPECT_EQ(ChunkTags(MdxBytes(edited)), "INFO VERS MODL TEXS TXAN GEOS XTRA GLBS SEQS LITE ");
}

TEST(MdxLayout, ARepeatedChunkAddsItsRecords) {
  Bytes cameras;
  // A camera record is an 80-byte name and nine floats.
  cameras.Record(Bytes().Text("One", 80).Floats({0, 0, 0, 1, 100, 1, 0, 0, 0}));
  Bytes more;
  more.Record(Bytes().Text("Two", 80).Floats({0, 0, 0, 1, 100, 1, 0, 0, 0}));
  // The reader appends the second CAMS chunk's records after the first's, giving cameras One then
  // Two.
  const Model model =
      Read(MdxFile(Bytes().Chunk("CAMS", cameras).Append(TriangleGeosets()).Chunk("CAMS", more)));
  ASSERT_EQ(model.Cameras.size(), 2u);
  EXPECT_EQ(model.Cameras[1].Name, "Two");
  // Written once, where the first stood; the saved file reads as the same
  // model, layout included.
  const std::string saved = MdxBytes(model);
  EXPECT_EQ(ChunkTags(saved), "VERS MODL CAMS GEOS ");
  // Model equality takes in the layout the reader recorded, so the merged layout must also read
  // back the same.
  EXPECT_TRUE(Read(saved) == model);
}

TEST(MdxLayout, TracksStayInTheOrderTheyStood) {
  // Track takes a tag, a key count, an interpolation code, a global sequence id and the key bytes;
  // each track here has one key at frame 0.
  const Bytes visibility = Track("KP2V", 1, 0, -1, Bytes().I32(0).F32(1));
  const Bytes emission = Track("KP2E", 1, 0, -1, Bytes().I32(0).F32(7));
  Bytes emitter;
  emitter.Append(NodeHeader("Sparks", 0, -1, 0x1000));
  emitter.Floats({1, 0, 0, 0, 1, 0, 1, 1}).I32(0).Ints({1, 1, 0}).Floats({0, 0});
  emitter.Floats({1, 1, 1, 1, 1, 1, 1, 1, 1}).U8(255).U8(255).U8(255).Floats({1, 1, 1});
  emitter.Ints({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}).Ints({0, 0, 0, 0});
  // The same emitter with its two tracks in both orders: visibility before emission, and emission
  // before visibility.
  const Bytes unusual = Bytes().Append(emitter).Append(visibility).Append(emission);
  const Bytes usual = Bytes().Append(emitter).Append(emission).Append(visibility);
  // Both orders must write back exactly, and TracksInIndexOrder must be set only for the
  // visibility-first record.
  for (const Bytes* record : {&unusual, &usual}) {
    const std::string file = MdxFile(TriangleGeosets().Chunk("PRE2", Bytes().Record(*record)));
    const Model model = Read(file);
    EXPECT_EQ(FirstDifference(MdxBytes(model), file), "same");
    const TParticleEmitter2& read = model.ParticleEmitters2.at(0);
    // A KP2E track makes the emission rate animated, so it is no longer static.
    EXPECT_FALSE(read.EmissionRateStatic);
    EXPECT_GE(read.VisibilityTrack, 0);
    // Only an unusual order is kept.
    EXPECT_EQ(read.Mdx.TracksInIndexOrder, record == &unusual);
  }
}

// Some files give a record a size that leaves out the record's last track,
// which its chunk still holds. Such a file loads as older tools load it, and
// is saved with sizes that count everything.
TEST(MdxLayout, ATrackJustPastAnUndercountingSizeBelongsToItsRecord) {
  // Two keys, value 1 at frame 0 and value 0 at frame 100.
  const Bytes visibility = Track("KLAV", 2, 0, -1, Bytes().Ints({0}).F32(1).Ints({100}).F32(0));
  // Record prefixes the light with a size that counts the light alone, not the visibility track
  // appended after it in the same chunk.
  const Bytes record = Bytes().Record(Light("Glow", 0x200));
  Bytes chunk;
  chunk.Chunk("LITE", Bytes().Append(record).Append(visibility));
  // The PIVT chunk after LITE shows the reader resumes at the next chunk header once it has taken
  // the extra track.
  const std::string file =
      MdxFile(TriangleGeosets().Append(chunk).Chunk("PIVT", Bytes().Floats({1, 2, 3})));
  const Model model = Read(file);
  ASSERT_EQ(model.Lights.size(), 1u);
  // The track became controller 0, and the light refers to it.
  EXPECT_EQ(model.Lights[0].VisibilityTrack, 0);
  EXPECT_EQ(model.Controllers.at(0).KeyCount(), 2u);
  EXPECT_EQ(model.PivotPoints, (std::vector<Vec3>{{1, 2, 3}}));

  const std::string saved = MdxBytes(model);
  // Saving changes only one word, so the file keeps its length.
  ASSERT_EQ(saved.size(), file.size());
  const std::size_t lite = saved.find("LITE");
  const auto grown = static_cast<uint32_t>(record.Size() + visibility.Size());
  // The record size word sits 8 bytes after the LITE tag, past the chunk's own tag and size, and
  // must now count the record and its track.
  EXPECT_EQ(mdx_test::WordAfter(saved, "LITE", 8), grown);         // record size
  EXPECT_EQ(saved.substr(0, lite + 8), file.substr(0, lite + 8));  // nothing else changes
  // Everything after that word, the track included, is unchanged.
  EXPECT_EQ(saved.substr(lite + 12), file.substr(lite + 12));
  // The saved file, with its larger record size, loads as the same model.
  EXPECT_EQ(Read(saved), model);
}

TEST(MdxLayout, OddFlagWordsStayAndGiveWayToEdits) {
  Bytes layers;
  // Layer flags 0x1 and 0x4 together; the model shows Unshaded, yet the exact word must still come
  // back.
  layers.Record(Bytes().I32(0).U32(0x1 | 0x4).I32(0).I32(-1).I32(0).F32(1));
  Bytes material;
  material.I32(0).U32(0).Tag("LAYS").U32(1).Append(layers);
  Bytes anims;
  // Flag word 0x1a; the test requires only that some of it is kept in Mdx.FlagBits for the writer.
  anims.Record(Bytes().F32(1).U32(0x1a).Floats({0.5f, 0.5f, 0.5f}).I32(0));
  Bytes emitter;
  // Sets both 0x8000, which alone turns on EmitterUsesMDL in the read test, and 0x10000.
  emitter.Append(NodeHeader("Both bits", 1, -1, 0x1000 | 0x8000 | 0x10000));
  emitter.Floats({1, 0, 0, 0}).Text("", 256).U32(0).Floats({1, 1});
  Bytes ribbon;
  ribbon.Append(NodeHeader("Ribbon", 2, -1, 0x4000 | 0x400000));
  ribbon.Floats({1, 1, 1, 1, 1, 1, 1}).Ints({0, 1, 1, 1, 0}).F32(0);
  // Each record kind here carries a flag word the tests call odd, and all of them must come back
  // in the written bytes.
  const std::string file = MdxFile(Bytes()
                                       .Chunk("MTLS", Bytes().Record(material))
                                       .Append(TriangleGeosets())
                                       .Chunk("GEOA", anims)
                                       .Chunk("LITE", Bytes().Record(Light("No type", 0)))
                                       .Chunk("HELP", NodeHeader("Bone flag", 3, -1, 0x100))
                                       .Chunk("PREM", Bytes().Record(emitter))
                                       .Chunk("RIBB", Bytes().Record(ribbon)));
  Model model = Read(file);
  EXPECT_EQ(FirstDifference(MdxBytes(model), file), "same");
  EXPECT_TRUE(model.Materials.at(0).Layers.at(0).Unshaded);
  EXPECT_TRUE(model.GeosetAnims.at(0).Mdx.FlagBits != 0);
  EXPECT_FALSE(model.ParticleEmitters.at(0).EmitterUsesMDL);  // 0x10000 clears it again

  // Edited fields win over the kept bits.
  model.ParticleEmitters[0].EmitterUsesMDL = true;
  model.Helpers[0].Node.Billboarded = true;
  model.Lights[0].Node.DontInheritScaling = true;
  // Reading the saved bytes, not the edited model, shows that the kept bits do not override the
  // edited fields.
  const Model edited = Read(MdxBytes(model));
  EXPECT_TRUE(edited.ParticleEmitters.at(0).EmitterUsesMDL);
  EXPECT_TRUE(edited.Helpers.at(0).Node.Billboarded);
  EXPECT_TRUE(edited.Lights.at(0).Node.DontInheritScaling);
}

TEST(MdxLayout, StaticValuesBesideTracksStay) {
  Bytes layers;
  // A layer whose static texture id -1 and alpha 0.5 stand beside KMTA and KMTF tracks; those
  // static words must come back although the tracks animate the values.
  layers.Record(Bytes()
                    .I32(0)
                    .U32(0)
                    .I32(-1)
                    .I32(-1)
                    .I32(0)
                    .F32(0.5f)
                    .Append(Track("KMTA", 1, 0, -1, Bytes().I32(0).F32(1)))
                    .Append(Track("KMTF", 1, 0, -1, Bytes().Ints({0, 0}))));
  Bytes material;
  material.I32(0).U32(0).Tag("LAYS").U32(1).Append(layers);
  Bytes ribbon;
  ribbon.Append(NodeHeader("Ribbon", 0, -1, 0x4000));
  ribbon.Floats({1, 1, 0, 1, 1, 1, 1}).Ints({0, 1, 1, 1, 0}).F32(0);
  // KRAL animates the ribbon's alpha while its static float stays in the record.
  ribbon.Append(Track("KRAL", 1, 0, -1, Bytes().I32(0).F32(1)));
  const std::string file = MdxFile(Bytes()
                                       .Chunk("MTLS", Bytes().Record(material))
                                       .Append(TriangleGeosets())
                                       .Chunk("RIBB", Bytes().Record(ribbon)));
  Model model = Read(file);
  EXPECT_EQ(FirstDifference(MdxBytes(model), file), "same");
  // The KRAL track marks the alpha as not static.
  EXPECT_FALSE(model.RibbonEmitters.at(0).AlphaStatic);

  // A property made static again writes its own value.
  model.RibbonEmitters[0].AlphaStatic = true;
  model.RibbonEmitters[0].Alpha = 0.25f;
  // With AlphaStatic set again the writer takes Alpha, so 0.25 reads back.
  EXPECT_EQ(Read(MdxBytes(model)).RibbonEmitters.at(0).Alpha, 0.25f);
}

TEST(MdxLayout, HeaderBytesAfterTheNameAndZeroLengthGlobalSequencesStay) {
  Bytes header;
  // The name takes 332 bytes and the text "PDR" the next four, so bytes follow the name's
  // terminator inside the name area.
  header.Text("Wisp", 332).Text("PDR", 4).U32(0).Floats({0, 0, 0, 0, 0, 0, 0}).I32(150);
  Bytes file;
  file.Tag("MDLX").Chunk("VERS", Bytes().I32(800)).Chunk("MODL", header);
  // Global sequence lengths 0, 2 and 0: zero lengths are held as read and kept in their places.
  file.Chunk("GLBS", Bytes().Ints({0, 2, 0})).Append(TriangleGeosets());
  Model model = Read(file.Str());
  EXPECT_EQ(model.ModelName, "Wisp");
  // NameTail keeps the bytes found after the name inside its field.
  EXPECT_EQ(model.MdxLayout.NameTail.back(), 'R');
  EXPECT_EQ(model.GlobalSequences, (std::vector<int32_t>{0, 2, 0}));
  EXPECT_EQ(FirstDifference(MdxBytes(model), file.Str()), "same");
}

}  // namespace
}  // namespace tarkel
