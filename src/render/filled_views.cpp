#include "render/filled_views.h"

#include <GL/gl.h>

#include "render/geoset_color.h"
#include "render/scene.h"

namespace tarkel {

namespace {

bool IsVertex(const TGeoset& geoset, int32_t v) {
  return v >= 0 && static_cast<std::size_t>(v) < geoset.Vertices.size();
}

// One corner: normal, texture coordinate when textured, position.
void Corner(const TGeoset& geoset, const DrawingNormals& normals, std::size_t geosetIndex,
            int32_t vertex, bool textured) {
  const auto v = static_cast<std::size_t>(vertex);
  const Vec3 n = DrawingNormal(normals, geosetIndex, v);
  glNormal3f(n.x, -n.y, n.z);
  if (textured) {
    const Vec2 uv = v < geoset.TVertices.size() ? geoset.TVertices[v] : Vec2{};
    glTexCoord2d(uv.u, uv.v);
  }
  const Vec3& p = geoset.Vertices[v];
  glVertex3f(p.x, -p.y, p.z);
}

void Triangle(const TGeoset& geoset, const DrawingNormals& normals, std::size_t geosetIndex,
              int32_t a, int32_t b, int32_t c, bool textured) {
  if (!IsVertex(geoset, a) || !IsVertex(geoset, b) || !IsVertex(geoset, c)) return;
  Corner(geoset, normals, geosetIndex, a, textured);
  Corner(geoset, normals, geosetIndex, b, textured);
  Corner(geoset, normals, geosetIndex, c, textured);
}

void DrawGeosetTriangles(const Model& model, const DrawingNormals& normals, std::size_t geosetIndex,
                         bool textured) {
  const TGeoset& geoset = model.Geosets[geosetIndex];
  glBegin(GL_TRIANGLES);
  for (const TFace& face : geoset.Faces) {
    for (std::size_t k = 3; k <= face.size(); k += 3) {
      Triangle(geoset, normals, geosetIndex, face[k - 3], face[k - 2], face[k - 1], textured);
    }
  }
  glEnd();
}

// Texture and colour of one geoset; the caller draws its triangles next.
void UseGeosetLook(const SceneCache& cache, const TGeoset& geoset) {
  glBindTexture(GL_TEXTURE_2D, GeosetMaterial(cache.Materials, geoset).Name);
  const std::array<float, 4> color = GeosetDrawColor(geoset);
  glColor4f(color[0], color[1], color[2], color[3]);
}

void DrawSurface(const Model& model, const DrawingNormals& normals) {
  for (std::size_t g = model.Geosets.size(); g-- > 0;) {
    if (!model.Geosets[g].Derived.GeosetVisible) continue;
    glColor3f(1, 0.6f, 0.6f);
    DrawGeosetTriangles(model, normals, g, false);
  }
}

// A sorted list in runs of consecutive triangles that share a texture and a
// colour (those of their geosets), each run one primitive: geosets of one
// material drawn alike interleave freely without breaking the run.
void DrawSortedTriangles(const Model& model, const SceneCache& cache, const DrawingNormals& normals,
                         const TSPArray& list) {
  bool open = false;
  int32_t geosetIndex = -1;
  GLuint texture = 0;
  std::array<float, 4> color{};
  for (const TSortTriangle& triangle : list) {
    if (triangle.GeosetIndex < 0 ||
        static_cast<std::size_t>(triangle.GeosetIndex) >= model.Geosets.size()) {
      continue;
    }
    const auto g = static_cast<std::size_t>(triangle.GeosetIndex);
    const TGeoset& geoset = model.Geosets[g];
    if (!open || triangle.GeosetIndex != geosetIndex) {
      geosetIndex = triangle.GeosetIndex;
      const GLuint runTexture = GeosetMaterial(cache.Materials, geoset).Name;
      const std::array<float, 4> runColor = GeosetDrawColor(geoset);
      if (!open || runTexture != texture || runColor != color) {
        if (open) glEnd();
        texture = runTexture;
        color = runColor;
        glBindTexture(GL_TEXTURE_2D, texture);
        glColor4f(color[0], color[1], color[2], color[3]);
        glBegin(GL_TRIANGLES);
        open = true;
      }
    }
    Triangle(geoset, normals, g, triangle.Vertex1, triangle.Vertex2, triangle.Vertex3, true);
  }
  if (open) glEnd();
}

void DrawTextured(const Model& model, const SceneCache& cache, const FilledViewBuffers& buffers) {
  glAlphaFunc(GL_GEQUAL, 0.75f);
  // Opaque and alpha-tested materials first, depth-tested in model order.
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& geoset = model.Geosets[g];
    const int32_t renderMode = GeosetMaterial(cache.Materials, geoset).RenderMode;
    if (!geoset.Derived.GeosetVisible ||
        (renderMode != kRenderOpaque && renderMode != kRenderAlphaTested)) {
      continue;
    }
    UseGeosetLook(cache, geoset);
    if (renderMode == kRenderAlphaTested) {
      glEnable(GL_ALPHA_TEST);
    } else {
      glDisable(GL_ALPHA_TEST);
    }
    DrawGeosetTriangles(model, buffers.Normals, g, true);
  }
  glDisable(GL_ALPHA_TEST);

  // Then the sorted transparent triangles over them, far to near, without
  // writing depth so that they never hide one another.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawSortedTriangles(model, cache, buffers.Normals, buffers.Lists.BlendTriangles);
  glBlendFunc(GL_ONE, GL_ONE);
  DrawSortedTriangles(model, cache, buffers.Normals, buffers.Lists.AdditiveTriangles);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
}

}  // namespace

void SetUpLights() {
  constexpr GLfloat kLight0[4] = {80, 150, 150, 1};
  constexpr GLfloat kLight1[4] = {0, 0, 0, 1};
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, kLight0);
  glLightfv(GL_LIGHT1, GL_POSITION, kLight1);
  glPopMatrix();
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
}

void RenderModel(const Model& model, int32_t geoset, const ViewOptions& view,
                 const VertexSelection& selection, const FilledViewBuffers& buffers, bool textured,
                 SceneCache& cache) {
  if (geoset < 1 || static_cast<std::size_t>(geoset) > model.Geosets.size()) return;
  const TGeoset& current = model.Geosets[static_cast<std::size_t>(geoset - 1)];
  if (!BeginSceneList(cache)) return;

  glDepthMask(GL_TRUE);
  glClearColor(0.8f, 0.8f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  // Less-or-equal lets later lines that coincide with earlier ones show, so
  // the guides look as they do over the wireframe.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  glLineWidth(1);
  DrawGuides(view);
  if (!selection.SelectedVertices.empty() && view.AxisHighlight) {
    DrawAxisHighlight(current, selection.SelectedVertices.front());
  }

  if (view.LightingOn) glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // Both views light the colour they draw with, the surface view's pink too.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_POLYGON_SMOOTH);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  if (textured) {
    glEnable(GL_TEXTURE_2D);
    DrawTextured(model, cache, buffers);
  } else {
    DrawSurface(model, buffers.Normals);
  }
  glDisable(GL_POLYGON_SMOOTH);
  glEndList();
}

void CompileSurfaceView(const Model& model, int32_t geoset, const ViewOptions& view,
                        const VertexSelection& selection, FilledViewBuffers& buffers,
                        SceneCache& cache) {
  ComputeDrawingNormals(model, false, buffers.Normals);
  SetUpLights();
  RenderModel(model, geoset, view, selection, buffers, false, cache);
}

void CompileTexturedView(const Model& model, int32_t geoset, const ViewOptions& view,
                         const VertexSelection& selection, const ViewMatrices& matrices,
                         bool recomputeNormals, FilledViewBuffers& buffers, SceneCache& cache) {
  if (recomputeNormals || buffers.Normals.size() != model.Geosets.size()) {
    ComputeDrawingNormals(model, true, buffers.Normals);
  }
  BuildTransparencyLists(model, cache.Materials, matrices, buffers.Lists);
  SortTriangles(buffers.Lists.BlendTriangles);
  SortTriangles(buffers.Lists.AdditiveTriangles);
  SetUpLights();
  RenderModel(model, geoset, view, selection, buffers, true, cache);
}

}  // namespace tarkel
