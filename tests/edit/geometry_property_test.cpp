// The geometry and clipboard commands on real models and on two built ones
// (several texture-coordinate sets; strips and fans): each command, on a
// selection picked the same way for every model, leaves a sound model that
// survives saving as MDX and as MDL, its one undo step gives back exactly
// the bytes of the unedited model, and redo the bytes of the edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "corpus_models.h"
#include "edit/editor_harness.h"
#include "edit/geometry/vertex_arrays.h"
#include "formats/mdl/mdl_reader.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_writer.h"
#include "formats/model_files.h"
#include "missing_files.h"
#include "model/file_io.h"
#include "model/validate.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

namespace fs = std::filesystem;

// A model to open: a file, or one built in code and saved as MDX first.
struct ModelCase {
  std::string Label;
  std::string Path;
  Model (*Build)() = nullptr;
  std::size_t Number = 0;  // place in the list: picks the 3DS file it inserts
};

void PrintTo(const ModelCase& model, std::ostream* out) {
  *out << model.Label;
}

// Every vertex of the two boxes has its own coordinates in each set, so a
// set that is dropped, cut short or shifted against the vertices shows in
// the bytes. Geoset 1 carries three sets, geoset 2 two; each geoset has its
// geoset animation and the bone names geoset 2, so taking a geoset out
// renumbers references that undo must put back.
Model SeveralUvSetsModel() {
  Model model = testing::BoxModel(2);
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    TGeoset& geoset = model.Geosets[g];
    const std::size_t extraSets = g == 0 ? 2 : 1;
    geoset.ExtraTVertices.resize(extraSets);
    for (std::size_t v = 0; v < geoset.Vertices.size(); ++v) {
      const float f = static_cast<float>(v);
      geoset.TVertices[v] = {f / 8, 1 - f / 8};
      for (std::size_t set = 0; set < extraSets; ++set) {
        const float s = static_cast<float>(set + 1);
        geoset.ExtraTVertices[set].push_back({s + f / 16, s - f / 32});
      }
    }
    TGeosetAnim anim;
    anim.GeosetId = static_cast<int32_t>(g);
    model.GeosetAnims.push_back(anim);
  }
  model.Bones[0].GeosetId = 1;
  model.Bones[0].GeosetAnimId = 1;
  return model;
}

// A geoset drawn as a triangle strip, a fan and a plain list (MDX types 5, 6
// and 4) beside a box. The surface is not flat, so a mirror in any plane
// moves it.
Model StripAndFanModel() {
  Model model = testing::BoxModel(1);
  TGeoset geoset;
  // The strip zigzags along x over 10 vertices; the fan is a centre and six
  // around it, closed by repeating the first.
  for (int i = 0; i < 10; ++i) {
    geoset.Vertices.push_back({10.0f * static_cast<float>(i / 2), 10.0f * static_cast<float>(i % 2),
                               2.0f * static_cast<float>(i % 3)});
  }
  geoset.Vertices.push_back({0, 40, 30});
  const Vec3 ring[] = {{10, 40, 20},  {5, 49, 21},  {-5, 49, 22},
                       {-10, 40, 23}, {-5, 31, 24}, {5, 31, 25}};
  geoset.Vertices.insert(geoset.Vertices.end(), std::begin(ring), std::end(ring));
  for (std::size_t v = 0; v < geoset.Vertices.size(); ++v) {
    const float f = static_cast<float>(v);
    geoset.Normals.push_back({0, 0, 1});
    geoset.TVertices.push_back({f / 17, 1 - f / 17});
    geoset.VertexGroup.push_back(0);
  }
  geoset.Faces = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 11}, {0, 10, 16}};
  geoset.FaceTypes = {5, 6, 4};
  geoset.Groups = {{0}};
  geoset.MaterialID = 0;
  // First, and larger than the box, so that it is the geoset edited.
  model.Geosets.insert(model.Geosets.begin(), std::move(geoset));
  return model;
}

std::string Sanitized(const std::string& name) {
  std::string label;
  for (const char c : name) label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return label;
}

// Corpus models above this size are left out: each command saves and reads
// the whole model eight times, so the six models of 300 KiB and more would
// take most of a minute, and their geosets take the same paths as those of
// the smaller ones (the sample and the built models cover several geosets).
constexpr std::uintmax_t kLargestCorpusModel = 64 * 1024;

// The bundled sample, the built models and every corpus MDX up to that size,
// effects without geosets among them.
std::vector<ModelCase> ModelCases() {
  std::vector<ModelCase> cases = {
      {"Sample", std::string(TARKEL_SAMPLE_DIR) + "/sample.mdl"},
      {"BuiltSeveralUvSets", "", SeveralUvSetsModel},
      {"BuiltStripAndFan", "", StripAndFanModel},
  };
  const fs::path folder = fs::path(TARKEL_CORPUS_DIR) / "mdx";
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.file_size() <= kLargestCorpusModel) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string stem = files[i].stem().string();
    // The file names start with the repository; the end names the model.
    const std::string tail = stem.substr(stem.size() > 24 ? stem.size() - 24 : 0);
    cases.push_back({"Corpus" + std::to_string(i) + "_" + Sanitized(tail), files[i].string()});
  }
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i].Number = i;
  return cases;
}

// The readable 3DS files of the corpus; the models take turns over them.
std::vector<std::string> ThreeDsFiles() {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(TARKEL_CORPUS_DIR) / "3ds", error)) {
    if (entry.file_size() > 0) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The vertex sets of the edited geoset every command picks from.
struct Picks {
  std::vector<int32_t> EveryThird;    // 0, 3, 6, …
  std::vector<int32_t> Triangles;     // the corners of its first two proper triangles
  std::vector<int32_t> TrianglesAnd;  // those and the last vertex
  std::vector<int32_t> Three;         // 0, the middle one and the last
  std::optional<int32_t> Hidden;      // hidden before each command, used by none
};

void AddOnce(std::vector<int32_t>& list, int32_t v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

// The corners of the first two triangles with three different corners: from
// a triangle list, or the first five entries (three triangles) of a strip or
// fan.
std::vector<int32_t> FirstTriangles(const TGeoset& geoset) {
  std::vector<int32_t> corners;
  for (std::size_t l = 0; l < geoset.Faces.size() && corners.empty(); ++l) {
    const TFace& list = geoset.Faces[l];
    const int32_t type = PrimitiveType(geoset, l);
    if (type == 5 || type == 6) {
      for (std::size_t at = 0; at < list.size() && at < 5; ++at) AddOnce(corners, list[at]);
      if (corners.size() < 3) corners.clear();
      continue;
    }
    if (type != kPrimitiveTriangles) continue;
    int found = 0;
    for (std::size_t at = 0; at + 3 <= list.size() && found < 2; at += 3) {
      const int32_t a = list[at], b = list[at + 1], c = list[at + 2];
      if (a == b || b == c || a == c) continue;
      for (const int32_t v : {a, b, c}) AddOnce(corners, v);
      ++found;
    }
  }
  return corners;
}

Picks PicksOf(const TGeoset& geoset) {
  Picks picks;
  const auto n = static_cast<int32_t>(geoset.Vertices.size());
  for (int32_t v = 0; v < n; v += 3) picks.EveryThird.push_back(v);
  picks.Triangles = FirstTriangles(geoset);
  picks.TrianglesAnd = picks.Triangles;
  if (!picks.Triangles.empty()) AddOnce(picks.TrianglesAnd, n - 1);
  if (n >= 3) picks.Three = {0, n / 2, n - 1};
  for (int32_t v = n - 2; v > 0; --v) {
    const auto used = [&](const std::vector<int32_t>& list) {
      return std::find(list.begin(), list.end(), v) != list.end();
    };
    if (!used(picks.EveryThird) && !used(picks.TrianglesAnd) && !used(picks.Three)) {
      picks.Hidden = v;
      break;
    }
  }
  return picks;
}

// The geoset edited: the one with the most vertices (the first of equals).
int32_t EditedGeoset(const Model& model) {
  std::size_t best = 0;
  for (std::size_t g = 1; g < model.Geosets.size(); ++g) {
    if (model.Geosets[g].Vertices.size() > model.Geosets[best].Vertices.size()) best = g;
  }
  return static_cast<int32_t>(best) + 1;
}

struct Operation {
  const char* Name;
  std::size_t LeastGeosets;
  // The selection the command acts on; empty: the command cannot be tried.
  const std::vector<int32_t>& (*Selection)(const Picks&);
  // Anything else the command needs first (a work plane, a copy, another
  // selection); false when it could not be arranged.
  bool (*Prepare)(Editor&);
  // Runs the command: whether it reports having done it.
  bool (*Command)(Editor&, const std::string& threeDs);
  // Mirror and collapse have nothing to do when the selected vertices
  // already sit where they would go (a flat surface, a point).
  bool MayMoveNothing = false;
  bool InsertsThreeDs = false;
};

const std::vector<int32_t>& EveryThird(const Picks& p) {
  return p.EveryThird;
}
const std::vector<int32_t>& Triangles(const Picks& p) {
  return p.Triangles;
}
const std::vector<int32_t>& TrianglesAnd(const Picks& p) {
  return p.TrianglesAnd;
}
const std::vector<int32_t>& Three(const Picks& p) {
  return p.Three;
}
bool Nothing(Editor&) {
  return true;
}
template <WorkPlane Plane>
bool InPlane(Editor& editor) {
  editor.SetWorkPlane(Plane);
  return true;
}
// The copy, then the one vertex whose bones the new geoset follows.
bool CopyThenPickFirst(Editor& editor) {
  return editor.Copy() && editor.SelectVertices({0}, false);
}
bool PickFirst(Editor& editor) {
  return editor.SelectVertices({0}, false);
}
// Hidden vertices too, so that nothing of the geoset is left.
bool SelectEverything(Editor& editor) {
  editor.SelectAll();
  return true;
}

const Operation kOperations[] = {
    {"delete some vertices", 1, EveryThird, Nothing,
     [](Editor& e, const std::string&) { return e.DeleteVertices() == EditNotice::None; }},
    {"delete every vertex", 2, EveryThird, SelectEverything,
     [](Editor& e, const std::string&) { return e.DeleteVertices() == EditNotice::GeosetDeleted; }},
    {"delete geoset", 2, Three, Nothing,
     [](Editor& e, const std::string&) { return e.DeleteGeoset(); }},
    {"collapse", 1, TrianglesAnd, Nothing,
     [](Editor& e, const std::string&) { return e.Collapse(); }, true},
    {"weld", 1, TrianglesAnd, Nothing, [](Editor& e, const std::string&) { return e.Weld(); }},
    {"extrude", 1, Triangles, Nothing,
     [](Editor& e, const std::string&) { return e.Extrude() == EditNotice::None; }},
    {"mirror xy", 1, TrianglesAnd, InPlane<WorkPlane::XY>,
     [](Editor& e, const std::string&) { return e.Mirror(); }, true},
    {"mirror xz", 1, TrianglesAnd, InPlane<WorkPlane::XZ>,
     [](Editor& e, const std::string&) { return e.Mirror(); }, true},
    {"mirror yz", 1, TrianglesAnd, InPlane<WorkPlane::YZ>,
     [](Editor& e, const std::string&) { return e.Mirror(); }, true},
    {"create triangle", 1, Three, Nothing,
     [](Editor& e, const std::string&) { return e.CreateTriangle(); }},
    {"copy and paste", 1, TrianglesAnd, [](Editor& e) { return e.Copy(); },
     [](Editor& e, const std::string&) { return e.Paste(); }},
    {"copy and paste as new geoset", 1, TrianglesAnd, CopyThenPickFirst,
     [](Editor& e, const std::string&) { return e.PasteAsNewGeoset(); }},
    {"insert 3ds", 1, Three, PickFirst,
     [](Editor& e, const std::string& file) { return !e.InsertThreeDs(file).has_value(); }, false,
     true},
};

// What an undo step must give back and redo bring again besides the model.
struct EditorState {
  int32_t Geoset = 0;
  VertexSelection Selection;
  bool operator==(const EditorState&) const = default;
};

EditorState StateOf(const Editor& editor) {
  return {editor.CurrentGeoset(), editor.Selection()};
}

void PrintTo(const EditorState& state, std::ostream* out) {
  *out << "geoset " << state.Geoset << ", " << ::testing::PrintToString(state.Selection);
}

// Each geoset as the formats must keep it: positions, texture coordinates,
// skinning, material and the triangles its lists stand for (strips and fans
// turned into the triangles they draw, since MDL holds only triangles).
struct GeosetShape {
  std::vector<Vec3> Vertices;
  std::vector<Vec2> TVertices;
  std::vector<std::vector<Vec2>> ExtraTVertices;
  std::vector<int32_t> VertexGroup;
  std::vector<TFace> Groups;
  std::vector<int32_t> Triangles;
  int32_t MaterialID = 0;
  bool operator==(const GeosetShape&) const = default;
};

std::vector<GeosetShape> ShapesOf(const Model& model) {
  std::vector<GeosetShape> shapes;
  for (TGeoset geoset : model.Geosets) {
    MakeSimplePrimitives(geoset);
    GeosetShape shape{geoset.Vertices,    geoset.TVertices, geoset.ExtraTVertices,
                      geoset.VertexGroup, geoset.Groups,    {},
                      geoset.MaterialID};
    for (std::size_t l = 0; l < geoset.Faces.size(); ++l) {
      if (PrimitiveType(geoset, l) != kPrimitiveTriangles) continue;
      shape.Triangles.insert(shape.Triangles.end(), geoset.Faces[l].begin(), geoset.Faces[l].end());
    }
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

// Where two models' geometry first differs, for the failure message; empty
// when it does not.
std::string FirstDifference(const std::vector<GeosetShape>& have,
                            const std::vector<GeosetShape>& want) {
  if (have.size() != want.size()) {
    return "have " + std::to_string(have.size()) + " geosets, want " + std::to_string(want.size());
  }
  for (std::size_t g = 0; g < have.size(); ++g) {
    const GeosetShape& h = have[g];
    const GeosetShape& w = want[g];
    const std::string geoset = "geoset " + std::to_string(g) + ": ";
    if (h.Triangles != w.Triangles) {
      return geoset + "have triangles " + ::testing::PrintToString(h.Triangles) + ", want " +
             ::testing::PrintToString(w.Triangles);
    }
    const char* field = h.Vertices != w.Vertices ? "vertices"
                        : h.TVertices != w.TVertices || h.ExtraTVertices != w.ExtraTVertices
                            ? "texture coordinates"
                        : h.VertexGroup != w.VertexGroup || h.Groups != w.Groups ? "matrix groups"
                        : h.MaterialID != w.MaterialID                           ? "materials"
                                                                                 : nullptr;
    if (field) return geoset + "the " + field + " differ";
  }
  return {};
}

// What the editor promises beyond Validate: every per-vertex array that is
// present, extra texture-coordinate sets included, is as long as the
// vertices, and the primitive types stay aligned with the lists.
void ExpectSound(const Model& model, const std::string& what) {
  const std::optional<FormatError> error = Validate(model, what);
  EXPECT_FALSE(error) << Describe(*error);
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& geoset = model.Geosets[g];
    for (std::size_t set = 0; set < geoset.ExtraTVertices.size(); ++set) {
      EXPECT_EQ(geoset.ExtraTVertices[set].size(), geoset.Vertices.size())
          << what << ": geoset " << g << " texture set " << set + 1;
    }
    EXPECT_TRUE(geoset.FaceTypes.empty() || geoset.FaceTypes.size() == geoset.Faces.size())
        << what << ": geoset " << g << " has " << geoset.FaceTypes.size() << " types for "
        << geoset.Faces.size() << " lists";
  }
}

class GeometryPropertyTest : public testing::TempFolderTest,
                             public ::testing::WithParamInterface<ModelCase> {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    path_ = GetParam().Path;
    if (GetParam().Build) {
      path_ = testing::WriteModel(GetParam().Build(), Path("built.mdx"));
      ASSERT_FALSE(path_.empty());
    }
  }

  // The bytes a save writes now to `name` and the extension.
  std::string SavedBytes(Editor& editor, const std::string& name, const std::string& extension) {
    const std::string path = Path(name + extension);
    const std::optional<FormatError> error = editor.SaveAs(path);
    EXPECT_FALSE(error) << Describe(*error);
    Expected<std::string> bytes = ReadWholeFile(path);
    EXPECT_TRUE(bytes) << path;
    return bytes ? std::move(*bytes) : std::string();
  }

  // The model saved now as MDX and as MDL.
  struct Saved {
    std::string Mdx;
    std::string Mdl;
    // The file of the format the model was opened from: undo and redo are
    // compared there, since every save writes to disk and flushes it.
    const std::string& Own(bool mdl) const { return mdl ? Mdl : Mdx; }
  };
  Saved Save(Editor& editor, const std::string& name) {
    return {SavedBytes(editor, name, ".mdx"), SavedBytes(editor, name, ".mdl")};
  }

  // Reads back what was saved: each file opens, is sound and holds the
  // geometry the editor had (the MDL file only when `mdlGeometry`). The MDX
  // read writes the same bytes again. Whether the MDL file held it.
  static bool ExpectReadsBack(const Model& model, const Saved& saved, bool mdlGeometry = true) {
    const std::vector<GeosetShape> shapes = ShapesOf(model);
    bool mdlHeldIt = true;
    for (const bool mdx : {true, false}) {
      SCOPED_TRACE(mdx ? "read back from MDX" : "read back from MDL");
      const Expected<LoadedModel> read =
          mdx ? ReadMdxBytes(saved.Mdx, "saved.mdx") : ReadMdlText(saved.Mdl, "saved.mdl");
      EXPECT_TRUE(read) << Describe(read.error());
      if (!read) return false;
      ExpectSound(read->Value, "read back");
      const std::string difference = FirstDifference(ShapesOf(read->Value), shapes);
      if (mdx || mdlGeometry) {
        EXPECT_EQ(difference, "") << "the geometry read back differs";
      }
      if (mdx) {
        EXPECT_TRUE(MdxBytes(read->Value) == saved.Mdx)
            << "writing what was read changes the bytes";
      } else {
        mdlHeldIt = difference.empty();
      }
    }
    return mdlHeldIt;
  }

  // A model without geosets: every vertex command finds nothing to act on
  // and leaves no step, while its sequences are edited as any model's.
  void ExpectAnEffectTakesItsEdits(const Saved& unedited, bool ownIsMdl) {
    const std::string own = ownIsMdl ? ".mdl" : ".mdx";
    Editor editor;
    ASSERT_TRUE(editor.Open(path_).Opened);
    editor.SelectAll();
    const CommandStates states = editor.CommandStates();
    EXPECT_FALSE(states.SelectTool || states.SelectAll || states.MoveVertices || states.Paste);
    EXPECT_EQ(states.VertexCount, 0);
    EXPECT_EQ(editor.MoveSelection({1, 2, 3}), EditNotice::NothingDone);
    EXPECT_FALSE(editor.Weld() || editor.Paste() || editor.CreateTriangle());
    EXPECT_EQ(editor.History().UndoDepth(), 0u);

    editor.EnterAnimationEditor();
    ASSERT_TRUE(editor.CreateSequence());
    EXPECT_EQ(editor.History().UndoDepth(), 1u);
    const Saved edit = Save(editor, "edited");
    EXPECT_FALSE(edit.Own(ownIsMdl) == unedited.Own(ownIsMdl));
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(SavedBytes(editor, "undone", own) == unedited.Own(ownIsMdl));
    ASSERT_TRUE(editor.Redo());
    EXPECT_TRUE(SavedBytes(editor, "redone", own) == edit.Own(ownIsMdl));
  }

  std::string path_;
};

TEST_P(GeometryPropertyTest, EachCommandIsSoundAndItsStepTakesItBackToTheByte) {
  const ModelCase& model = GetParam();
  if (!model.Build && !fs::exists(path_)) TARKEL_SKIP_MISSING(path_);
  const std::vector<std::string> threeDsFiles = ThreeDsFiles();
  const std::string threeDs =
      threeDsFiles.empty() ? "" : threeDsFiles[model.Number % threeDsFiles.size()];

  Editor opened;
  const bool refused = testing::kRefusedCorpusModels.contains(fs::path(path_).filename().string());
  ASSERT_EQ(opened.Open(path_).Opened, !refused);
  if (refused) return;
  ExpectSound(opened.GetModel(), "opened");
  const Saved unedited = Save(opened, "unedited");
  // A model whose MDL file loses geometry fails here once, not again for
  // every command.
  const bool mdlHoldsIt = ExpectReadsBack(opened.GetModel(), unedited);
  const bool ownIsMdl = ModelFileKindOf(path_) == ModelFileKind::Mdl;
  if (opened.GetModel().Geosets.empty()) {
    ExpectAnEffectTakesItsEdits(unedited, ownIsMdl);
    return;
  }
  const std::string own = ownIsMdl ? ".mdl" : ".mdx";
  const int32_t edited = EditedGeoset(opened.GetModel());
  const Picks picks = PicksOf(opened.GetModel().Geosets[static_cast<std::size_t>(edited - 1)]);
  const std::size_t geosets = opened.GetModel().Geosets.size();

  int tried = 0;
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(std::string(operation.Name) + " in geoset " + std::to_string(edited) + " of " +
                 std::to_string(geosets));
    const std::vector<int32_t>& selection = operation.Selection(picks);
    if (geosets < operation.LeastGeosets || selection.empty() ||
        (operation.InsertsThreeDs && threeDs.empty())) {
      continue;
    }
    ++tried;
    Editor editor;
    ASSERT_TRUE(editor.Open(path_).Opened);
    ASSERT_TRUE(editor.SwitchGeoset(std::to_string(edited)));
    if (picks.Hidden) {
      ASSERT_TRUE(editor.SelectVertices({*picks.Hidden}, false));
      editor.Hide();
    }
    ASSERT_TRUE(editor.SelectVertices(selection, false));
    ASSERT_TRUE(operation.Prepare(editor));
    const EditorState before = StateOf(editor);
    const std::size_t steps = editor.History().UndoDepth();

    if (!operation.Command(editor, threeDs)) {
      // The built models are made so that every command has work to do.
      EXPECT_TRUE(operation.MayMoveNothing && !model.Build) << "refused";
      EXPECT_EQ(editor.History().UndoDepth(), steps) << "a refused command left a step";
      EXPECT_TRUE(SavedBytes(editor, "refused", own) == unedited.Own(ownIsMdl))
          << "a refused command edited";
      continue;
    }
    EXPECT_EQ(editor.History().UndoDepth(), steps + 1) << "one command, one step";
    EXPECT_EQ(editor.History().RedoDepth(), 0u);
    ExpectSound(editor.GetModel(), "edited");
    const EditorState after = StateOf(editor);
    const Saved edit = Save(editor, "edited");
    EXPECT_FALSE(edit.Mdx == unedited.Mdx) << "the command changed nothing saved";
    ExpectReadsBack(editor.GetModel(), edit, mdlHoldsIt);

    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(StateOf(editor), before) << "undo";
    EXPECT_TRUE(SavedBytes(editor, "undone", own) == unedited.Own(ownIsMdl))
        << "undo: the bytes differ";

    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(StateOf(editor), after) << "redo";
    EXPECT_TRUE(SavedBytes(editor, "redone", own) == edit.Own(ownIsMdl))
        << "redo: the bytes differ";
  }
  EXPECT_GT(tried, 0);
}

// Moving vertices keeps a geoset's strips and fans, and saving then gives
// the geoset fresh normals: those of the triangles the lists draw, the same
// as for the surface given as plain triangle lists.
class EditedStripsTest : public testing::TempFolderTest {
 protected:
  std::vector<Vec3> SavedNormalsAfterAMove(const Model& model, const std::string& name) {
    const std::string path = testing::WriteModel(model, Path(name + ".mdx"));
    Editor editor;
    EXPECT_TRUE(editor.Open(path).Opened);
    EXPECT_TRUE(editor.SelectVertices({4, 12}, false));
    EXPECT_EQ(editor.MoveSelection({0, 0, 7}), EditNotice::None);
    EXPECT_FALSE(editor.SaveAs(Path(name + "_moved.mdx")));
    const Expected<LoadedModel> read = ReadModelFile(Path(name + "_moved.mdx"));
    EXPECT_TRUE(read);
    return read ? read->Value.Geosets[0].Normals : std::vector<Vec3>();
  }
};

TEST_F(EditedStripsTest, SaveTheNormalsOfTheTrianglesTheyDraw) {
  const Model strips = StripAndFanModel();
  Model triangles = strips;
  // Every other triangle of a strip turns the other way; a fan's share its
  // first vertex. Listed in the order the lists draw them.
  triangles.Geosets[0].Faces = {
      {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7, 6, 7, 8, 8, 7, 9},
      {10, 11, 12, 10, 12, 13, 10, 13, 14, 10, 14, 15, 10, 15, 16, 10, 16, 11},
      {0, 10, 16}};
  triangles.Geosets[0].FaceTypes.clear();
  const std::vector<Vec3> have = SavedNormalsAfterAMove(strips, "strips");
  const std::vector<Vec3> want = SavedNormalsAfterAMove(triangles, "triangles");
  ASSERT_EQ(have.size(), want.size());
  for (std::size_t v = 0; v < have.size(); ++v) {
    EXPECT_TRUE(have[v] == want[v])
        << "case " << v << ": have (" << have[v].x << ", " << have[v].y << ", " << have[v].z
        << "), want (" << want[v].x << ", " << want[v].y << ", " << want[v].z << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Models, GeometryPropertyTest, ::testing::ValuesIn(ModelCases()),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                           return info.param.Label;
                         });

}  // namespace
}  // namespace tarkel
