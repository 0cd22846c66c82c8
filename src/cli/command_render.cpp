// tarkel-cli render MODEL OUT.png [--sequence NAME] [--frame N] [--size WxH]
// [--view wire|surface|textured] [--team-colour NAME] [--yaw DEG] [--pitch DEG]
// [--data PATH]...: one frame drawn as the window draws it, with no window
// and no display, framed as the window frames a model it opens.

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/command_options.h"
#include "cli/model_picture.h"
#include "render/team_colors.h"

namespace tarkel::cli {

namespace {

// The game's names of the player colours, in the order of the window's list.
constexpr std::array<std::string_view, kTeamColorCount> kTeamColourNames = {
    "red",   "blue", "teal", "purple",     "yellow",     "orange",
    "green", "pink", "grey", "light-blue", "dark-green", "brown"};

constexpr int kLargestSide = 4096;

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int width = 0;
  int height = 0;
  const auto readSide = [](std::string_view side, int& value) {
    const auto [end, error] = std::from_chars(side.data(), side.data() + side.size(), value);
    return error == std::errc() && end == side.data() + side.size() && value >= 1 &&
           value <= kLargestSide;
  };
  if (!readSide(text.substr(0, x), width) || !readSide(text.substr(x + 1), height)) {
    return std::nullopt;
  }
  return std::pair{width, height};
}

std::optional<ViewMode> ParseView(std::string_view text) {
  if (text == "wire") return ViewMode::Wireframe;
  if (text == "surface") return ViewMode::Surface;
  if (text == "textured") return ViewMode::Textured;
  return std::nullopt;
}

std::optional<int> ParseTeamColour(std::string_view text) {
  for (std::size_t i = 0; i < kTeamColourNames.size(); ++i) {
    if (kTeamColourNames[i] == text) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Reads the options whose words the command checks itself; false (after a
// line on standard error) when one is wrong.
bool ReadWords(ModelPictureRequest& request, const std::optional<std::string>& size,
               const std::optional<std::string>& view, const std::optional<std::string>& team) {
  if (size) {
    const auto parsed = ParseSize(*size);
    if (!parsed) {
      std::fprintf(stderr, "--size wants WIDTHxHEIGHT, each 1 to %d, not '%s'\n", kLargestSide,
                   size->c_str());
      return false;
    }
    request.Width = parsed->first;
    request.Height = parsed->second;
  }
  if (view) {
    const auto parsed = ParseView(*view);
    if (!parsed) {
      std::fprintf(stderr, "--view wants wire, surface or textured, not '%s'\n", view->c_str());
      return false;
    }
    request.Mode = *parsed;
  }
  if (team) {
    const auto parsed = ParseTeamColour(*team);
    if (!parsed) {
      std::fprintf(stderr,
                   "--team-colour wants one of red, blue, teal, purple, yellow, orange, "
                   "green, pink, grey, light-blue, dark-green, brown, not '%s'\n",
                   team->c_str());
      return false;
    }
    request.TeamColour = *parsed;
  }
  return true;
}

}  // namespace

int RunRender(std::span<const std::string> args) {
  ModelPictureRequest request;
  std::string pngPath;
  std::optional<std::string> size;
  std::optional<std::string> view;
  std::optional<std::string> team;
  CommandOptions options(CommandNamed("render"));
  options.AddPath("MODEL", request.ModelPath);
  options.AddPath("OUT.png", pngPath);
  options.App().add_option_function<std::string>(
      "--sequence", [&request](const std::string& name) { request.Sequence = name; });
  options.AddWholeNumber("--frame", request.Frame);
  options.App().add_option("--size", size);
  options.App().add_option("--view", view);
  options.App().add_option("--team-colour", team);
  options.App().add_option("--yaw", request.Yaw);
  options.App().add_option("--pitch", request.Pitch);
  options.AddPathOptions("--data", request.Data);
  if (const auto exit = options.Parse(args)) return *exit;
  if (!ReadWords(request, size, view, team)) return UsageError(CommandNamed("render"));
  RgbaImage picture;
  if (const int exit = DrawModelPicture(request, picture); exit != kSuccess) return exit;
  return WritePicture(picture, pngPath);
}

}  // namespace tarkel::cli
