#include "render/scene.h"

#include <GL/gl.h>

#include <vector>

#include "render/texture_upload.h"
#include "render/wireframe_edges.h"

namespace tarkel {

namespace {

void Vertex(const Vec3& p) {
  glVertex3f(p.x, -p.y, p.z);
}

bool Corner(const TGeoset& geoset, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < geoset.Vertices.size();
}

// The geoset's wireframe as lines, each edge once (see WireframeEdges).
void DrawWireframe(const TGeoset& geoset, const std::vector<char>& hidden) {
  glBegin(GL_LINES);
  for (const auto& [from, to] : WireframeEdges(geoset, hidden)) {
    Vertex(geoset.Vertices[static_cast<std::size_t>(from)]);
    Vertex(geoset.Vertices[static_cast<std::size_t>(to)]);
  }
  glEnd();
}

void DrawPoints(const TGeoset& geoset, const std::vector<int32_t>& vertices) {
  glBegin(GL_POINTS);
  for (const int32_t v : vertices) {
    if (Corner(geoset, v)) Vertex(geoset.Vertices[static_cast<std::size_t>(v)]);
  }
  glEnd();
}

void DrawOtherGeosets(const Model& model) {
  for (const TGeoset& other : model.Geosets) {
    if (!other.Derived.GeosetVisible) continue;
    if (other.Derived.CurrentAlpha >= 0.5f) {
      glColor3f(0.9f, 1, 0.9f);
    } else {
      glColor3f(0.85f, 0.85f, 0.85f);
    }
    DrawWireframe(other, {});
  }
  glColor3f(0.5f, 0.5f, 0.5f);
  glPointSize(5);
  for (const TGeoset& other : model.Geosets) {
    if (other.Derived.GeosetVisible) DrawPoints(other, other.Derived.SavedSelection);
  }
}

void DrawCurrentGeoset(const TGeoset& geoset, const VertexSelection& selection,
                       const std::vector<char>& hidden) {
  glColor3f(1, 1, 1);
  DrawWireframe(geoset, hidden);

  glPointSize(5);
  glColor3f(0, 0, 1);
  glBegin(GL_POINTS);
  for (std::size_t v = 0; v < geoset.Vertices.size(); ++v) {
    if (!hidden[v]) Vertex(geoset.Vertices[v]);
  }
  glEnd();
  glColor3f(0.5f, 0.5f, 0.5f);
  DrawPoints(geoset, geoset.Derived.SavedSelection);
  glColor3f(1, 0, 0);
  DrawPoints(geoset, selection.SelectedVertices);
}

void DeleteList(SceneCache& cache) {
  if (cache.List != 0) glDeleteLists(cache.List, 1);
  cache.List = 0;
}

}  // namespace

bool BeginSceneList(SceneCache& cache) {
  DeleteList(cache);
  const GLuint list = glGenLists(1);
  if (list == 0) return false;  // out of list names: keep showing nothing
  cache.List = list;
  glNewList(list, GL_COMPILE);
  return true;
}

void DrawAxisHighlight(const TGeoset& geoset, int32_t vertex) {
  if (!Corner(geoset, vertex)) return;
  const Vec3& p = geoset.Vertices[static_cast<std::size_t>(vertex)];
  const Vec3 drawn{p.x, -p.y, p.z};
  glBegin(GL_LINES);
  for (int axis = 0; axis < 3; ++axis) {
    glColor3f(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
    Vec3 end = drawn;
    end[static_cast<std::size_t>(axis)] += 50;
    glVertex3f(drawn.x, drawn.y, drawn.z);
    glVertex3f(end.x, end.y, end.z);
  }
  glEnd();
}

void RedrawScene(const Model& model, int32_t geoset, const ViewOptions& view,
                 const VertexSelection& selection, SceneCache& cache) {
  if (geoset < 1 || static_cast<std::size_t>(geoset) > model.Geosets.size()) return;
  const TGeoset& current = model.Geosets[static_cast<std::size_t>(geoset - 1)];

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  if (!BeginSceneList(cache)) return;

  glClearColor(0.8f, 0.8f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawGuides(view);

  glLineWidth(1);
  if (view.ShowOtherGeosets) DrawOtherGeosets(model);

  std::vector<char> hidden(current.Vertices.size(), 0);
  for (const int32_t v : selection.HiddenVertices) {
    if (Corner(current, v)) hidden[static_cast<std::size_t>(v)] = 1;
  }
  DrawCurrentGeoset(current, selection, hidden);

  if (!selection.SelectedVertices.empty() && view.AxisHighlight) {
    DrawAxisHighlight(current, selection.SelectedVertices.front());
  }
  glEndList();
}

void CallSceneList(const SceneCache& cache) {
  if (cache.List != 0) glCallList(cache.List);
}

void Release(SceneCache& cache) {
  DeleteList(cache);
  ReleaseMaterialTextures(cache);
}

}  // namespace tarkel
