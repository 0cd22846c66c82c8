/*
 * Reads a whole MDL text into a LoadedModel. ReadMdlText first refuses binary data and text with
 * no tokens, then hands each top-level keyword to ReadTopLevelBlock, whose readers fill the
 * parser's target model and add notices. SectionsSeen collects the Model header's counts and
 * whether Textures and Materials appeared. After the loop, a failed parse returns only the
 * parser's error; otherwise the model is validated, its track orders are kept, and
 * AddClosingNotices compares the header counts with the blocks found. The comparison has to wait
 * until then, because the Model header usually comes before the blocks it counts.
 */
#include "formats/mdl/mdl_reader.h"

#include <array>
#include <optional>

#include "formats/mdl/mdl_blocks.h"
#include "formats/mdl/mdl_parser.h"
#include "formats/mdl/mdl_write_parts.h"
#include "model/file_io.h"
#include "model/validate.h"

namespace tarkel {

namespace {

// The counts a Model header may announce, with the block each one counts.
struct HeaderCount {
  std::string_view Keyword;
  std::string_view Block;
  // Gives the number of blocks of this kind that the finished model holds, so the comparison works
  // on what was actually read.
  std::size_t (*Found)(const Model&);
};

// An entry's position here is also its slot in SectionsSeen::Announced, so ReadModelHeader and
// AddClosingNotices pair counts with blocks by index.
constexpr std::array<HeaderCount, 10> kHeaderCounts{{
    {"NumGeosets", "Geoset", [](const Model& m) { return m.Geosets.size(); }},
    {"NumGeosetAnims", "GeosetAnim", [](const Model& m) { return m.GeosetAnims.size(); }},
    {"NumBones", "Bone", [](const Model& m) { return m.Bones.size(); }},
    {"NumHelpers", "Helper", [](const Model& m) { return m.Helpers.size(); }},
    {"NumLights", "Light", [](const Model& m) { return m.Lights.size(); }},
    {"NumAttachments", "Attachment", [](const Model& m) { return m.Attachments.size(); }},
    {"NumEvents", "EventObject", [](const Model& m) { return m.EventObjects.size(); }},
    {"NumParticleEmitters", "ParticleEmitter",
     [](const Model& m) { return m.ParticleEmitters.size(); }},
    {"NumParticleEmitters2", "ParticleEmitter2",
     [](const Model& m) { return m.ParticleEmitters2.size(); }},
    {"NumRibbonEmitters", "RibbonEmitter", [](const Model& m) { return m.RibbonEmitters.size(); }},
}};

// What the top-level blocks said about the model as a whole.
struct SectionsSeen {
  // An empty slot means the header gave no such count, so no notice can come from it.
  std::array<std::optional<int64_t>, kHeaderCounts.size()> Announced;  // by the Model header
  // Set as soon as the section keyword is met, even if the section turns out empty or malformed.
  bool Textures = false;
  bool Materials = false;
};

void ReadVersion(MdlParser& parser) {
  if (!parser.OpenBlock()) return;
  MdlToken word;
  while (parser.NextEntry(word)) {
    if (!IsWord(word.Text, "FormatVersion")) {
      parser.SkipEntry();
      continue;
    }
    const MdlToken number = parser.Next();
    const int32_t version = parser.ParseInt(number);
    // A number that does not parse ends the Version block at once; the failure already recorded
    // surfaces at the end of ReadMdlText.
    if (parser.Failed()) return;
    if (!IsKnownVersion(version)) {
      parser.Fail(FormatErrorKind::UnsupportedVersion, number,
                  "FormatVersion " + std::to_string(version) +
                      "; this program reads 800 (classic) and 900, 1000, 1100 and 1200 "
                      "(Reforged)");
    }
    // The version is stored even after Fail for an unknown number, but ReadMdlText returns the
    // error and discards the model.
    parser.Target().FormatVersion = version;
  }
}

void ReadModelHeader(MdlParser& parser, SectionsSeen& seen) {
  Model& model = parser.Target();
  model.ModelName = parser.ReadOptionalName();
  if (!parser.OpenBlock()) return;
  MdlToken word;
  while (parser.NextEntry(word)) {
    const auto w = word.Text;
    if (IsWord(w, "BlendTime")) {
      model.BlendTime = parser.ReadInt();
      continue;
    }
    if (ReadExtentEntry(parser, model.ModelExtent, w)) continue;
    bool known = false;
    // The search stops at the first match; if a keyword appears twice, the later count overwrites
    // the earlier one.
    for (std::size_t i = 0; i < kHeaderCounts.size() && !known; ++i) {
      if (IsWord(w, kHeaderCounts[i].Keyword)) {
        MdlToken countToken;
        seen.Announced[i] = parser.ReadCount(countToken);
        known = true;
      }
    }
    if (!known) parser.SkipEntry();
  }
}

// Each top-level block of these kinds adds exactly one record, so their only counts are the Model
// header's, checked at the end.
template <class T, class ReadOne>
void Append(MdlParser& parser, std::vector<T>& out, ReadOne readOne) {
  out.push_back(readOne(parser));
}

// One top-level block whose keyword is `w`; unknown blocks are passed over.
void ReadTopLevelBlock(MdlParser& parser, std::string_view w, SectionsSeen& seen,
                       std::vector<ReadNotice>& notices) {
  Model& model = parser.Target();
  if (IsWord(w, "Version")) {
    ReadVersion(parser);
  } else if (IsWord(w, "Model")) {
    ReadModelHeader(parser, seen);
  } else if (IsWord(w, "Sequences")) {
    ReadSequences(parser, notices);
  } else if (IsWord(w, "GlobalSequences")) {
    ReadGlobalSequences(parser, notices);
  } else if (IsWord(w, "Textures")) {
    seen.Textures = true;
    ReadTextures(parser, notices);
  } else if (IsWord(w, "Materials")) {
    seen.Materials = true;
    ReadMaterials(parser, notices);
  } else if (IsWord(w, "TextureAnims")) {
    ReadTextureAnims(parser, notices);
  } else if (IsWord(w, "Geoset")) {
    Append(parser, model.Geosets, ReadGeoset);
  } else if (IsWord(w, "GeosetAnim")) {
    Append(parser, model.GeosetAnims, ReadGeosetAnim);
  } else if (IsWord(w, "Bone")) {
    Append(parser, model.Bones, ReadBone);
  } else if (IsWord(w, "Helper")) {
    // Helpers are read with the bone reader and stored in their own list.
    Append(parser, model.Helpers, ReadBone);
  } else if (IsWord(w, "Light")) {
    Append(parser, model.Lights, ReadLight);
  } else if (IsWord(w, "Attachment")) {
    Append(parser, model.Attachments, ReadAttachment);
  } else if (IsWord(w, "PivotPoints")) {
    ReadPivotPoints(parser, notices);
  } else if (IsWord(w, "ParticleEmitter")) {
    Append(parser, model.ParticleEmitters, ReadParticleEmitter);
  } else if (IsWord(w, "ParticleEmitter2")) {
    Append(parser, model.ParticleEmitters2, ReadParticleEmitter2);
  } else if (IsWord(w, "ParticleEmitterPopcorn")) {
    Append(parser, model.PopcornEmitters, ReadPopcornEmitter);
  } else if (IsWord(w, "RibbonEmitter")) {
    Append(parser, model.RibbonEmitters, ReadRibbonEmitter);
  } else if (IsWord(w, "FaceFX")) {
    ReadFaceEffect(parser);
  } else if (IsWord(w, "BindPose")) {
    ReadBindPose(parser);
  } else if (IsWord(w, "Camera")) {
    Append(parser, model.Cameras, ReadCamera);
  } else if (IsWord(w, "EventObject")) {
    Append(parser, model.EventObjects, ReadEventObject);
  } else if (IsWord(w, "CollisionShape")) {
    Append(parser, model.CollisionShapes, ReadCollisionShape);
  } else {
    parser.SkipEntry();
  }
}

void AddClosingNotices(const Model& model, const SectionsSeen& seen,
                       std::vector<ReadNotice>& notices) {
  // Reported even when the rest of the file reads cleanly; these notices don't stop the read.
  if (!seen.Textures) notices.push_back({ReadNoticeKind::NoTextureSection, "Textures"});
  if (!seen.Materials) notices.push_back({ReadNoticeKind::NoMaterialSection, "Materials"});
  for (std::size_t i = 0; i < kHeaderCounts.size(); ++i) {
    if (const auto announced = seen.Announced[i]) {
      NoteCount(notices, kHeaderCounts[i].Block, *announced, kHeaderCounts[i].Found(model));
    }
  }
}

}  // namespace

Expected<LoadedModel> ReadMdlText(std::string_view text, const std::string& fileName) {
  // Checks the raw text before tokenising, so binary data is refused without a token error.
  if (text.starts_with("MDLX")) {
    return FormatError{FormatErrorKind::WrongFormat, fileName, WholeFile{},
                       "binary MDX data, not MDL text"};
  }
  LoadedModel loaded;
  MdlParser parser(text, fileName, loaded.Value);
  // A text holding no token at all, for example one that is empty, is refused as the wrong format
  // and not read as an empty model.
  if (parser.PeekIs(MdlTokenKind::End)) {
    return FormatError{FormatErrorKind::WrongFormat, fileName, WholeFile{},
                       "the file holds no MDL blocks"};
  }
  SectionsSeen seen;
  MdlToken word;
  while (parser.NextTopLevelBlock(word)) ReadTopLevelBlock(parser, word.Text, seen, loaded.Notices);
  // Once the parser has failed, its error is returned and every block read before it is dropped.
  if (parser.Failed()) return parser.Error();
  // Triangles or vertex groups pointing outside their geoset would send every
  // consumer out of bounds: such a model is refused as a whole, as MDX does.
  if (auto broken = Validate(loaded.Value, fileName)) return *broken;
  // Runs on a validated model and before the closing notices, which only look at block counts.
  KeepTextTrackOrders(loaded.Value);
  AddClosingNotices(loaded.Value, seen, loaded.Notices);
  return loaded;
}

// A read failure is passed on as it came; otherwise the path names the text in every later error.
Expected<LoadedModel> ReadMdl(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return bytes.error();
  return ReadMdlText(*bytes, path);
}

}  // namespace tarkel
