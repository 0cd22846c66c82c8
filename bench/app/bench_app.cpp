// The editor window's speed: start to the first drawn frame (the screenshot
// path of the real program) for the largest corpus model and a generated
// 200,000-vertex model, compiling that model's picture, and one camera drag
// step on it (re-apply the transforms and call the list).
//
// Needs a display for GL; without one the program runs itself again under
// xvfb-run.

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "formats/model_files.h"
#include "render/scene.h"
#include "app/surface_format.h"
#include "render/view_transform.h"

namespace {

namespace fs = std::filesystem;
using tarkel::Model;

// A wavy sheet of `columns` × `rows` vertices, cut into `geosets` strips.
Model GeneratedModel(int geosets, int columns, int rows) {
  Model model;
  model.ModelName = "Sheet";
  tarkel::TBone root;
  root.Node.Name = "Root";
  root.Node.ObjectId = 0;
  model.Bones.push_back(root);
  model.PivotPoints.push_back({0, 0, 0});
  tarkel::TMaterial material;
  material.Layers.push_back(tarkel::TLayer{});
  model.Materials.push_back(material);
  const int stripRows = rows / geosets;
  for (int strip = 0; strip < geosets; ++strip) {
    tarkel::TGeoset sheet;
    for (int r = strip * stripRows; r < (strip + 1) * stripRows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const float x = -200 + 400.0f * static_cast<float>(c) / static_cast<float>(columns - 1);
        const float y = -150 + 300.0f * static_cast<float>(r) / static_cast<float>(rows - 1);
        sheet.Vertices.push_back({x, y, 20 * std::sin(x / 25) * std::cos(y / 30)});
        sheet.Normals.push_back({0, 0, 1});
        sheet.TVertices.push_back({0, 0});
        sheet.VertexGroup.push_back(0);
      }
    }
    tarkel::TFace triangles;
    for (int r = 0; r + 1 < stripRows; ++r) {
      for (int c = 0; c + 1 < columns; ++c) {
        const int v = r * columns + c;
        triangles.insert(triangles.end(),
                         {v, v + 1, v + columns, v + 1, v + columns + 1, v + columns});
      }
    }
    sheet.Faces.push_back(std::move(triangles));
    sheet.Groups.push_back({0});
    model.Geosets.push_back(std::move(sheet));
  }
  return model;
}

fs::path BenchFolder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("tarkel_bench_" + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

// 200,000 vertices either as a game model holds them (MDX indices are 16
// bits, so four geosets) or in one MDL geoset, the heaviest current geoset.
const std::string& GeneratedModelFile(bool oneGeoset) {
  static const std::string mdx = (BenchFolder() / "sheet200k.mdx").string();
  static const std::string mdl = (BenchFolder() / "sheet200k_one_geoset.mdl").string();
  const std::string& path = oneGeoset ? mdl : mdx;
  if (fs::exists(path)) return path;
  {
    const std::string& file = path;
    Model model = oneGeoset ? GeneratedModel(1, 500, 400) : GeneratedModel(4, 500, 400);
    if (const auto error = tarkel::WriteModelFile(model, file)) {
      std::fprintf(stderr, "%s\n", tarkel::Describe(*error).c_str());
      std::abort();
    }
  }
  return path;
}

std::string LargestCorpusModel() {
  std::string largest;
  std::uintmax_t size = 0;
  for (const char* kind : {"mdl", "mdx"}) {
    const fs::path folder = fs::path(TARKEL_CORPUS_DIR) / kind;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.is_regular_file() && entry.file_size() > size) {
        size = entry.file_size();
        largest = entry.path().string();
      }
    }
  }
  return largest;
}

// The program in a fresh process, from its start until the picture of its
// first frame appears (the screenshot is written atomically); the time the
// process then takes to end is not counted.
void FirstFrame(benchmark::State& state, const std::string& model) {
  if (model.empty()) {
    state.SkipWithError("no model");
    return;
  }
  const std::string picture = (BenchFolder() / "frame.png").string();
  for (auto _ : state) {
    fs::remove(picture);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      freopen("/dev/null", "w", stderr);
      execl(TARKEL_APP_PATH, TARKEL_APP_PATH, model.c_str(), "--screenshot", picture.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    bool exited = false;
    while (!fs::exists(picture) && !exited) {
      exited = waitpid(child, &status, WNOHANG) == child;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto end = std::chrono::steady_clock::now();
    if (!exited) waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the editor failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.SetLabel(fs::path(model).filename().string());
}

void BM_FirstFrame_LargestCorpusModel(benchmark::State& state) {
  FirstFrame(state, LargestCorpusModel());
}
BENCHMARK(BM_FirstFrame_LargestCorpusModel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

void BM_FirstFrame_200kVertices_Mdx4Geosets(benchmark::State& state) {
  FirstFrame(state, GeneratedModelFile(false));
}
BENCHMARK(BM_FirstFrame_200kVertices_Mdx4Geosets)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

void BM_FirstFrame_200kVertices_MdlOneGeoset(benchmark::State& state) {
  FirstFrame(state, GeneratedModelFile(true));
}
BENCHMARK(BM_FirstFrame_200kVertices_MdlOneGeoset)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// A current GL context on an offscreen surface, as the work area has.
struct GlContext {
  GlContext() {
    surface.setFormat(tarkel::ViewSurfaceFormat());
    surface.create();
    context.setFormat(tarkel::ViewSurfaceFormat());
    ok = context.create() && context.makeCurrent(&surface);
  }
  QOffscreenSurface surface;
  QOpenGLContext context;
  bool ok = false;
};

struct LoadedSheet {
  LoadedSheet() {
    auto loaded = tarkel::ReadModelFile(GeneratedModelFile(true));
    if (loaded) model = std::move(loaded->Value);
  }
  ~LoadedSheet() { tarkel::Release(cache); }
  Model model;
  tarkel::SceneCache cache;
};

void BM_CompileScene_200kVertices(benchmark::State& state) {
  GlContext gl;
  LoadedSheet sheet;
  if (!gl.ok || sheet.model.Geosets.empty()) {
    state.SkipWithError("no GL context or model");
    return;
  }
  for (auto _ : state) {
    tarkel::RedrawScene(sheet.model, 1, {}, {}, sheet.cache);
    glFinish();
  }
}
BENCHMARK(BM_CompileScene_200kVertices)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CameraDragStep_200kVertices(benchmark::State& state) {
  GlContext gl;
  LoadedSheet sheet;
  if (!gl.ok || sheet.model.Geosets.empty()) {
    state.SkipWithError("no GL context or model");
    return;
  }
  tarkel::RedrawScene(sheet.model, 1, {}, {}, sheet.cache);
  tarkel::ViewCamera camera;
  for (auto _ : state) {
    camera.RotationZ = camera.RotationZ >= 359 ? 0 : camera.RotationZ + 1;
    tarkel::LoadMatrices(tarkel::CameraMatrices(camera, 633.0f / 425, tarkel::kDragDepthScale));
    tarkel::CallSceneList(sheet.cache);
    glFinish();
  }
}
BENCHMARK(BM_CameraDragStep_200kVertices)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("TARKEL_BENCH_XVFB") == nullptr) {
    setenv("TARKEL_BENCH_XVFB", "1", 1);
    std::vector<char*> arguments = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                    const_cast<char*>("-s"),
                                    const_cast<char*>("-screen 0 1280x1024x24")};
    for (int i = 0; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execvp("xvfb-run", arguments.data());
    return 1;
  }
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(BenchFolder(), ignored);
  return 0;
}
