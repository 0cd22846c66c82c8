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

bool Corner(std::span<const Vec3> positions, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < positions.size();
}

// The geoset's wireframe as lines, each edge once (see WireframeEdges), at
// `positions`, which are as many as its vertices.
void DrawWireframe(const TGeoset& geoset, std::span<const Vec3> positions,
                   const std::vector<char>& hidden) {
  glBegin(GL_LINES);
  for (const auto& [from, to] : WireframeEdges(geoset, hidden)) {
    Vertex(positions[static_cast<std::size_t>(from)]);
    Vertex(positions[static_cast<std::size_t>(to)]);
  }
  glEnd();
}

void DrawPoints(std::span<const Vec3> positions, const std::vector<int32_t>& vertices) {
  glBegin(GL_POINTS);
  for (const int32_t v : vertices) {
    if (Corner(positions, v)) Vertex(positions[static_cast<std::size_t>(v)]);
  }
  glEnd();
}

void DrawOtherGeosets(const Model& model, const PosedVertices& posed) {
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& other = model.Geosets[g];
    if (!other.Derived.GeosetVisible) continue;
    if (other.Derived.CurrentAlpha >= 0.5f) {
      glColor3f(0.9f, 1, 0.9f);
    } else {
      glColor3f(0.85f, 0.85f, 0.85f);
    }
    DrawWireframe(other, DrawnVertices(model, posed, g), {});
  }
  glColor3f(0.5f, 0.5f, 0.5f);
  glPointSize(5);
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& other = model.Geosets[g];
    if (other.Derived.GeosetVisible) {
      DrawPoints(DrawnVertices(model, posed, g), other.Derived.SavedSelection);
    }
  }
}

void DrawCurrentGeoset(const TGeoset& geoset, std::span<const Vec3> positions,
                       const VertexSelection& selection, const std::vector<char>& hidden) {
  glColor3f(1, 1, 1);
  DrawWireframe(geoset, positions, hidden);

  glPointSize(5);
  glColor3f(0, 0, 1);
  glBegin(GL_POINTS);
  for (std::size_t v = 0; v < positions.size(); ++v) {
    if (!hidden[v]) Vertex(positions[v]);
  }
  glEnd();
  glColor3f(0.5f, 0.5f, 0.5f);
  DrawPoints(positions, geoset.Derived.SavedSelection);
  glColor3f(1, 0, 0);
  DrawPoints(positions, selection.SelectedVertices);
}

void DrawNodePoints(std::span<const Vec3> points) {
  glBegin(GL_POINTS);
  for (const Vec3& p : points) Vertex(p);
  glEnd();
}

// Every node green, those below the chosen one yellow, its parent black,
// itself orange with the axes its turns act in.
void DrawBoneOverlay(const BoneOverlay& overlay) {
  glPointSize(7);
  glColor3f(0, 1, 0);
  DrawNodePoints(overlay.Nodes);
  glColor3f(1, 1, 0);
  DrawNodePoints(overlay.Descendants);
  if (overlay.Parent) {
    glColor3f(0, 0, 0);
    DrawNodePoints({&*overlay.Parent, 1});
  }
  if (!overlay.Selected) return;
  const Vec3& c = *overlay.Selected;
  glColor3f(1, 0.5f, 0);
  DrawNodePoints({&c, 1});
  glLineWidth(1);
  glBegin(GL_LINES);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    glColor3f(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
    const Vec3& d = overlay.Axes[axis];
    Vertex(c);
    Vertex({c.x + d.x, c.y + d.y, c.z + d.z});
  }
  glEnd();
}

void DeleteList(SceneCache& cache) {
  if (cache.List != 0) glDeleteLists(cache.List, 1);
  cache.List = 0;
}

}  // namespace

bool BeginSceneList(SceneCache& cache) {
  DeleteList(cache);
  if (cache.DrawDirectly) return true;
  const GLuint list = glGenLists(1);
  if (list == 0) return false;  // out of list names: keep showing nothing
  cache.List = list;
  glNewList(list, GL_COMPILE);
  return true;
}

void EndSceneList(const SceneCache& cache) {
  if (!cache.DrawDirectly) glEndList();
}

void DrawAxisHighlight(std::span<const Vec3> positions, int32_t vertex) {
  if (!Corner(positions, vertex)) return;
  const Vec3& p = positions[static_cast<std::size_t>(vertex)];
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
                 const VertexSelection& selection, SceneCache& cache, const PosedVertices& posed,
                 const BoneOverlay* overlay) {
  // A model without geosets (an effect) still shows its guides and bones.
  const bool hasCurrent = geoset >= 1 && static_cast<std::size_t>(geoset) <= model.Geosets.size();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  if (!BeginSceneList(cache)) return;

  glClearColor(0.8f, 0.8f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawGuides(view);

  glLineWidth(1);
  if (view.ShowOtherGeosets) DrawOtherGeosets(model, posed);

  if (hasCurrent) {
    const std::span<const Vec3> positions =
        DrawnVertices(model, posed, static_cast<std::size_t>(geoset - 1));
    std::vector<char> hidden(positions.size(), 0);
    for (const int32_t v : selection.HiddenVertices) {
      if (Corner(positions, v)) hidden[static_cast<std::size_t>(v)] = 1;
    }
    DrawCurrentGeoset(model.Geosets[static_cast<std::size_t>(geoset - 1)], positions, selection,
                      hidden);
    if (!selection.SelectedVertices.empty() && view.AxisHighlight) {
      DrawAxisHighlight(positions, selection.SelectedVertices.front());
    }
  }
  if (overlay != nullptr) DrawBoneOverlay(*overlay);
  EndSceneList(cache);
}

void CallSceneList(const SceneCache& cache) {
  if (cache.List != 0) glCallList(cache.List);
}

void Release(SceneCache& cache) {
  DeleteList(cache);
  ReleaseMaterialTextures(cache);
}

}  // namespace tarkel
