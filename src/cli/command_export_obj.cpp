// tarkel-cli export-obj MODEL OUT.obj [--sequence NAME] [--frame N]: the
// geosets, posed at a frame of a sequence (or at rest), as Wavefront OBJ so a
// pose can be inspected in any 3D tool.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "anim/pose_model.h"
#include "cli/command.h"
#include "cli/command_options.h"
#include "cli/sequence_lookup.h"
#include "imports/open_model_file.h"
#include "model/file_io.h"

namespace tarkel::cli {

namespace {

struct ExportRequest {
  std::string ModelPath;
  std::string ObjPath;
  std::optional<std::string> Sequence;
  std::optional<int32_t> Frame;
};

// Names from files may hold line breaks; the OBJ comment must stay one line.
std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

void AppendNumber(std::string& out, float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, error == std::errc{} ? end : buffer);
}

// One object per geoset with vertices; faces refer to vertices across the
// whole file (OBJ numbers from 1). Texture coordinates are flipped in v: OBJ
// puts v = 0 at the bottom of the image, the model at the top.
std::string ObjText(const Model& model, const std::string& header) {
  std::string out = header;
  int64_t base = 1;
  for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
    const TGeoset& geoset = model.Geosets[g];
    const std::size_t count = geoset.Vertices.size();
    if (count == 0) continue;
    out += "o geoset_" + std::to_string(g + 1) + "\n";
    for (const Vec3& v : geoset.Vertices) {
      out += "v ";
      AppendNumber(out, v.x);
      out += ' ';
      AppendNumber(out, v.y);
      out += ' ';
      AppendNumber(out, v.z);
      out += '\n';
    }
    const bool textured = geoset.TVertices.size() >= count;
    if (textured) {
      for (std::size_t i = 0; i < count; ++i) {
        out += "vt ";
        AppendNumber(out, geoset.TVertices[i].u);
        out += ' ';
        AppendNumber(out, 1 - geoset.TVertices[i].v);
        out += '\n';
      }
    }
    for (const TFace& triangles : geoset.Faces) {
      for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const bool valid = std::all_of(triangles.begin() + t, triangles.begin() + t + 3,
                                       [&](int32_t i) { return i >= 0 && i < int64_t(count); });
        if (!valid) continue;
        out += 'f';
        for (std::size_t corner = t; corner < t + 3; ++corner) {
          const std::string index = std::to_string(base + triangles[corner]);
          out += ' ' + index;
          if (textured) out += '/' + index;
        }
        out += '\n';
      }
    }
    base += static_cast<int64_t>(count);
  }
  return out;
}

}  // namespace

int RunExportObj(std::span<const std::string> args) {
  ExportRequest request;
  CommandOptions options(CommandNamed("export-obj"));
  options.AddPath("MODEL", request.ModelPath);
  options.AddPath("OUT.obj", request.ObjPath);
  options.App().add_option_function<std::string>(
      "--sequence", [&request](const std::string& name) { request.Sequence = name; });
  options.AddWholeNumber("--frame", request.Frame);
  if (const auto exit = options.Parse(args)) return *exit;

  Expected<LoadedModel> loaded = OpenModelFile(request.ModelPath);
  if (!loaded) {
    std::fprintf(stderr, "%s\n", Describe(loaded.error()).c_str());
    return kBadFile;
  }
  for (const ReadNotice& notice : loaded->Notices) {
    std::fprintf(stderr, "%s: %s\n", request.ModelPath.c_str(), Describe(notice).c_str());
  }
  Model& model = loaded->Value;

  std::string header = "# " + OneLine(request.ModelPath) + ", ";
  if (request.Sequence || request.Frame) {
    const TSequence* sequence = nullptr;
    if (request.Sequence) {
      sequence = FindSequence(model, *request.Sequence);
      if (sequence == nullptr) {
        std::fprintf(stderr, "%s: no sequence named '%s'\n", request.ModelPath.c_str(),
                     request.Sequence->c_str());
        return kUsage;
      }
    } else {
      sequence = SequenceContaining(model, *request.Frame);
    }
    const int32_t frame = request.Frame ? *request.Frame : sequence->IntervalStart;
    AnimationInterval interval = kWholeTimeline;
    if (sequence != nullptr) {
      if (frame < sequence->IntervalStart || frame > sequence->IntervalEnd) {
        std::fprintf(stderr, "%s: frame %d lies outside sequence '%s' (%d to %d)\n",
                     request.ModelPath.c_str(), frame, sequence->Name.c_str(),
                     sequence->IntervalStart, sequence->IntervalEnd);
        return kUsage;
      }
      interval = {sequence->IntervalStart, sequence->IntervalEnd};
      header += "sequence '" + OneLine(sequence->Name) + "', ";
    }
    header += "frame " + std::to_string(frame) + "\n";
    PosedVertices posed;
    PoseModel(model, frame, interval, posed);
    // The file is the posed model: this copy of it is written and dropped.
    for (std::size_t g = 0; g < model.Geosets.size(); ++g) {
      model.Geosets[g].Vertices = std::move(posed[g]);
    }
  } else {
    header += "rest pose\n";
  }

  if (const auto error = WriteFileAtomically(request.ObjPath, ObjText(model, header))) {
    std::fprintf(stderr, "%s\n", Describe(*error).c_str());
    return kBadFile;
  }
  return kSuccess;
}

}  // namespace tarkel::cli
