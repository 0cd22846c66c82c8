// The file as a whole: its version, the fields that version holds, and the
// names and paths against the fixed-size fields MDX stores them in.

#include <algorithm>

#include "check/findings.h"
#include "check/node_records.h"

namespace tarkel {

namespace {

// MDX fields (the same in every version): names of the model, sequences,
// nodes, cameras, levels of detail and shaders take 80 bytes, file paths
// 260 (Windows' MAX_PATH).
constexpr std::size_t kNameField = 80;
constexpr std::size_t kPathField = 260;

// Reports any name or path whose byte length exceeds its MDX field. It holds a reference to the
// finding list, so it must not outlive `out`.
class FieldLengths {
 public:
  explicit FieldLengths(FindingList& out) : out_(out) {}
  // Length is measured in bytes with std::string::size, and a string exactly the field's size
  // fits. An 81-byte name gives "81 bytes for a field of 80".
  void Name(const std::string& place, const std::string& name) const {
    if (name.size() > kNameField) Report("name-too-long", place, name.size(), kNameField);
  }
  void Path(const std::string& place, const std::string& path) const {
    if (path.size() > kPathField) Report("path-too-long", place, path.size(), kPathField);
  }

 private:
  void Report(std::string_view rule, const std::string& place, std::size_t size,
              std::size_t field) const {
    out_.Add(rule, place, std::to_string(size) + " bytes for a field of " + std::to_string(field));
  }
  FindingList& out_;
};

void CheckLengths(const Model& model, FindingList& out) {
  const FieldLengths lengths(out);
  lengths.Name("model", model.ModelName);
  for (const TSequence& sequence : model.Sequences) {
    lengths.Name("sequence " + Quoted(sequence.Name), sequence.Name);
  }
  ForEachNodeRecord(model, [&](const char* kind, const auto& record) {
    lengths.Name(NodePlace(kind, record.Node), record.Node.Name);
    // The requires expression is decided at compile time for each record type, so only records
    // with a Path member get a path check.
    if constexpr (requires { record.Path; }) {
      lengths.Path(NodePlace(kind, record.Node) + " path", record.Path);
    }
  });
  // Cameras are placed by their quoted name, like sequences.
  for (const TCamera& camera : model.Cameras)
    lengths.Name("camera " + Quoted(camera.Name), camera.Name);
  for (std::size_t t = 0; t < model.Textures.size(); ++t) {
    lengths.Path("texture " + std::to_string(t), model.Textures[t].Image);
  }
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    lengths.Name("geoset " + std::to_string(g) + " level name", model.Geosets[g].LevelName);
  }
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    lengths.Name("material " + std::to_string(m) + " shader", model.Materials[m].Shader);
  }
  // A face effect has both a name-sized target and a path-sized path, and each is checked against
  // its own field size.
  for (std::size_t f = 0; f < model.FaceEffects.size(); ++f) {
    lengths.Name("face effect " + std::to_string(f) + " target", model.FaceEffects[f].Target);
    lengths.Path("face effect " + std::to_string(f) + " path", model.FaceEffects[f].Path);
  }
}

// Fields from a later version than the model's: a file of the model's
// version has no place for them, so the game never sees them.
void CheckVersionFields(const Model& model, FindingList& out) {
  const int32_t version = model.FormatVersion;
  // Every mismatch finding names the field, the version it needs and the model's own version.
  const auto mismatch = [&](const std::string& place, const char* field, int32_t since) {
    out.Add("version-field-mismatch", place,
            std::string(field) + " needs version " + std::to_string(since) + ", the model is " +
                std::to_string(version));
  };
  // Fields new in 900 are tested only for models before 900. Each test looks for a value other
  // than its default: non-zero, non-empty, animated or set.
  if (version < 900) {
    for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
      const TGeoset& geoset = model.Geosets[g];
      const std::string place = "geoset " + std::to_string(g);
      if (geoset.LevelOfDetail != 0 || !geoset.LevelName.empty())
        mismatch(place, "a level of detail", 900);
      if (geoset.HasTangents) mismatch(place, "tangents", 900);
      if (geoset.HasSkinWeights) mismatch(place, "skin weights", 900);
    }
    if (!model.PopcornEmitters.empty()) mismatch("popcorn emitters", "popcorn emitters", 900);
    if (!model.FaceEffects.empty()) mismatch("face effects", "face effects", 900);
    if (!model.BindPose.empty()) mismatch("bind pose", "a bind pose", 900);
  }
  for (std::size_t m = 0; m < model.Materials.size(); ++m) {
    const TMaterial& material = model.Materials[m];
    const std::string place = "material " + std::to_string(m);
    if (version < 900 && !material.Shader.empty()) mismatch(place, "a shader name", 900);
    for (std::size_t l = 0; l < material.Layers.size(); ++l) {
      const TLayer& layer = material.Layers[l];
      const std::string at = place + " layer " + std::to_string(l);
      // An emissive gain counts as present when it is animated or its static value is not 1.
      if (version < 900 && (!layer.EmissiveGainStatic || layer.EmissiveGain != 1)) {
        mismatch(at, "an emissive gain", 900);
      }
      // A fresnel rim counts as present when any of its parts is animated, or when its opacity or
      // team colour is non-zero.
      if (version < 1000 && (!layer.FresnelColorStatic || !layer.FresnelOpacityStatic ||
                             !layer.FresnelTeamColorStatic || layer.FresnelOpacity != 0 ||
                             layer.FresnelTeamColor != 0)) {
        mismatch(at, "a fresnel rim", 1000);
      }
      // For example, a version 1000 model with a layer of shader type 1 is told "a shader type and
      // texture list needs version 1100, the model is 1000".
      if (version < 1100 && (layer.ShaderTypeId != 0 || !layer.Textures.empty())) {
        mismatch(at, "a shader type and texture list", 1100);
      }
    }
  }
  if (version < 1200) {
    for (const TLight& light : model.Lights) {
      // Only a non-zero shadow intensity is reported, and only for models before 1200.
      if (light.ShadowIntensity != 0)
        mismatch(NodePlace("light", light.Node), "a shadow intensity", 1200);
    }
  }
}

}  // namespace

// An unknown version is reported, yet the field checks still run and compare against its number as
// given.
void CheckVersionAndNames(const Model& model, FindingList& out) {
  if (!IsKnownVersion(model.FormatVersion)) {
    out.Add("version-unknown", "model", "version " + std::to_string(model.FormatVersion));
  }
  CheckVersionFields(model, out);
  // Length checks do not depend on the version, since the fields have the same sizes in every
  // version.
  CheckLengths(model, out);
}

}  // namespace tarkel
