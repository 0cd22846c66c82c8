#pragma once

// Running tarkel-cli as a process from a test: its exit code, what it
// printed, and the first line of its errors.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarkel::testing {

struct ToolRun {
  int ExitCode = -1;
  std::string Out;
  std::string FirstErrorLine;
};

inline std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Runs the tool with `args`; its output passes through two files in `folder`.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& folder) {
  std::string command = ShellQuoted(TARKEL_CLI);
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  const std::string out = (folder / "stdout.txt").string();
  const std::string err = (folder / "stderr.txt").string();
  command += " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
  const int status = std::system(command.c_str());
  ToolRun run;
  if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  run.Out = ReadFile(out);
  const std::string errors = ReadFile(err);
  run.FirstErrorLine = errors.substr(0, errors.find('\n'));
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

}  // namespace tarkel::testing
