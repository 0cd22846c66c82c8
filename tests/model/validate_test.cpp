#include "model/validate.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarkel {
namespace {

// One sound geoset: two vertices in one matrix group, one triangle.
Model SoundModel() {
  Model model;
  TGeoset geoset;
  geoset.Vertices = {{0, 0, 0}, {1, 0, 0}};
  geoset.Normals = {{0, 0, 1}, {0, 0, 1}};
  geoset.TVertices = {{0, 0}, {1, 0}};
  geoset.VertexGroup = {0, 0};
  geoset.Groups = {{0}};
  geoset.Faces = {{0, 1, 1}};
  model.Geosets = {TGeoset{}, geoset};
  return model;
}

TEST(Validate, AcceptsASoundModelAndEmptyOptionalLists) {
  Model model = SoundModel();
  EXPECT_FALSE(Validate(model, "m.mdl"));
  model.Geosets[1].Normals.clear();
  model.Geosets[1].TVertices.clear();
  EXPECT_FALSE(Validate(model, "m.mdl"));
  model.Geosets[1].Groups.clear();  // unskinned: the group entries name nothing
  EXPECT_FALSE(Validate(model, "m.mdl"));
}

TEST(Validate, RefusesReferencesOutsideTheGeoset) {
  struct Case {
    const char* what;
    std::function<void(TGeoset&)> damage;
    const char* place;
  };
  const Case cases[] = {
      {"triangle past the vertices", [](TGeoset& g) { g.Faces[0][2] = 2; },
       "geoset 1 triangle list 0 entry 2"},
      {"negative triangle entry",
       [](TGeoset& g) {
         g.Faces = {{0, 1}, {-1}};
       },
       "geoset 1 triangle list 1 entry 0"},
      {"group past the groups", [](TGeoset& g) { g.VertexGroup[1] = 1; }, "geoset 1 vertex 1"},
      {"short normals", [](TGeoset& g) { g.Normals.pop_back(); }, "geoset 1 normals"},
      {"long texture coordinates", [](TGeoset& g) { g.TVertices.push_back({}); },
       "geoset 1 texture coordinates"},
      {"short group list", [](TGeoset& g) { g.VertexGroup.pop_back(); }, "geoset 1 vertex groups"},
  };
  for (const auto& c : cases) {
    Model model = SoundModel();
    c.damage(model.Geosets[1]);
    const auto error = Validate(model, "m.mdl");
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->Kind, FormatErrorKind::BadReference) << c.what;
    EXPECT_EQ(error->File, "m.mdl") << c.what;
    EXPECT_EQ(Describe(error->Place), c.place) << c.what;
  }
}

}  // namespace
}  // namespace tarkel
