// tarkel-cli edit IN [-o OUT] [-e COMMAND | -f SCRIPT]...: the editor's
// commands in batch. IN is opened as the window opens it, the commands run in
// the order given, and OUT is written at the end. The first command that
// fails stops the run, and OUT is not written.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/command_options.h"
#include "cli/edit_commands.h"
#include "cli/editor_opening.h"
#include "edit/editor.h"
#include "model/file_io.h"

namespace tarkel::cli {

namespace {

// The window's work area at its design size, so that rectangles in a script
// pick what they would pick in a window that was never resized.
constexpr int kViewportWidth = 633;
constexpr int kViewportHeight = 425;

// An -e option or an -f option, in the order given.
struct CommandSource {
  bool IsScript = false;
  std::string Text;  // the command, or the script's path
};

struct EditRequest {
  std::string ModelPath;
  std::optional<std::string> OutputPath;
  std::vector<CommandSource> Sources;
};

// One command line and where it came from, as errors name it: "-e 2" or
// "script.txt:14".
struct CommandLine {
  std::string Where;
  std::string Text;
};

// Calls `use` with each line of `text`, without its '\n'.
template <class Use>
void ForEachLine(std::string_view text, Use use) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    use(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

// Every script is read before the model is opened, so that a missing script
// costs nothing and leaves no half-done saves behind.
Expected<std::vector<CommandLine>> CollectCommandLines(const std::vector<CommandSource>& sources) {
  std::vector<CommandLine> lines;
  int option = 0;
  for (const CommandSource& source : sources) {
    if (!source.IsScript) {
      lines.push_back({"-e " + std::to_string(++option), source.Text});
      continue;
    }
    const Expected<std::string> script = ReadWholeFile(source.Text);
    if (!script) return script.error();
    int number = 0;
    ForEachLine(*script, [&](std::string_view line) {
      lines.push_back({source.Text + ":" + std::to_string(++number), std::string(line)});
    });
  }
  return lines;
}

void PrintText(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// Each line of `text` indented by `indent` spaces.
void PrintIndented(std::string_view text, int indent) {
  ForEachLine(text, [&](std::string_view line) {
    std::printf("%*s", indent, "");
    PrintText(line);
    std::printf("\n");
  });
}

void PrintHelp() {
  std::printf("usage: tarkel-cli edit ");
  PrintText(CommandNamed("edit").Usage);
  std::printf(
      "\n\n"
      "Opens IN as the editor does, runs the commands in the order given and, with -o,\n"
      "saves the model to OUT (.mdl or .mdx by its extension).\n"
      "  -e COMMAND  one command\n"
      "  -f SCRIPT   a file of commands, one a line; blank lines and # comments are skipped\n"
      "Words are separated by spaces; a path with spaces goes in double quotes. Vertex and\n"
      "geoset numbers count from 1, as the window shows them. The work area is %d x %d\n"
      "pixels until a viewport command changes it. The first command that fails stops the\n"
      "run with exit code 1 and one line on stderr, \"-e N: message\" (the N-th -e) or\n"
      "\"SCRIPT:LINE: message\"; OUT is then not written.\n"
      "\ncommands:\n",
      kViewportWidth, kViewportHeight);
  for (const EditCommand& command : EditCommands()) {
    std::printf("  ");
    PrintText(command.Name);
    if (!command.Arguments.empty()) std::printf(" ");
    PrintText(command.Arguments);
    std::printf("\n");
    PrintIndented(command.Summary, 6);
    PrintIndented(command.Details, 8);
  }
}

}  // namespace

int RunEdit(std::span<const std::string> args) {
  EditRequest request;
  CommandOptions options(CommandNamed("edit"), PrintHelp);
  options.AddPath("IN", request.ModelPath);
  options.AddPathOption("-o", request.OutputPath);
  // Kept as each is read, so that -e and -f keep the order they were given in.
  const auto addSource = [&](const char* name, bool isScript) {
    options.App()
        .add_option_function<std::string>(name,
                                          [&request, isScript](const std::string& text) {
                                            request.Sources.push_back({isScript, text});
                                          })
        ->trigger_on_parse();
  };
  addSource("-e", false);
  addSource("-f", true);
  if (const auto exit = options.Parse(args)) return *exit;
  const Expected<std::vector<CommandLine>> lines = CollectCommandLines(request.Sources);
  if (!lines) {
    std::fprintf(stderr, "%s\n", Describe(lines.error()).c_str());
    return kBadFile;
  }

  Editor editor;
  // Sized before opening, as a window is: opening then keeps the camera's
  // first depth range, which a resize afterwards would change.
  editor.SetViewportSize(kViewportWidth, kViewportHeight);
  if (const auto exit = OpenInEditor(editor, request.ModelPath)) return *exit;

  for (const CommandLine& line : *lines) {
    if (const EditError error = RunEditLine(editor, line.Text, std::cout)) {
      // What the commands printed comes before the error when both streams
      // go to one file.
      std::cout.flush();
      std::fprintf(stderr, "%s: %s\n", line.Where.c_str(), error->c_str());
      return kBadFile;
    }
  }
  if (request.OutputPath) {
    if (const std::optional<FormatError> error = editor.SaveAs(*request.OutputPath)) {
      std::fprintf(stderr, "%s\n", Describe(*error).c_str());
      return kBadFile;
    }
  }
  return kSuccess;
}

}  // namespace tarkel::cli
