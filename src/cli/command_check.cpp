// tarkel-cli check MODEL [--json] [--fix OUT] [--data PATH]...: what a
// careful modder would tell about a model before the game sees it, and the
// fixes some rules offer.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "check/check_fixes.h"
#include "check/model_check.h"
#include "cli/command.h"
#include "cli/command_options.h"
#include "cli/game_data_sources.h"
#include "formats/model_files.h"
#include "gamedata/game_data.h"
#include "gamedata/model_texture_search.h"
#include "imports/open_model_file.h"
#include "textures/texture_loading.h"

namespace tarkel::cli {

namespace {

// Passed to CommandOptions as the help printer. The rule table at its end is built from
// CheckRules(), so each rule added there appears with its id, severity name, a "* " mark when it
// offers a fix, and its description.
void PrintHelp() {
  std::printf(
      "usage: tarkel-cli check MODEL [--json] [--fix OUT] [--data PATH]...\n"
      "\n"
      "Checks MODEL against the rules below and prints one finding a line:\n"
      "  SEVERITY RULE PLACE: MESSAGE\n"
      "Textures are looked for beside the model and, when game data is given\n"
      "(TARKEL_DATA, --data), in it too; without game data only what lies beside\n"
      "the model is found, and missing textures are not reported.\n"
      "\n"
      "--json prints instead one JSON object (UTF-8; bytes of names that are not\n"
      "UTF-8 are given as the characters U+0080..U+00FF of the same number):\n"
      "  {\"file\": PATH,\n"
      "   \"findings\": [{\"rule\": ID, \"severity\": \"error\"|\"warning\"|\"note\",\n"
      "                 \"place\": TEXT, \"message\": TEXT}, ...],\n"
      "   \"counts\": {\"error\": N, \"warning\": N, \"note\": N},\n"
      "   \"fixed\": [{\"rule\": ID, \"before\": N, \"after\": N}, ...]}  (with --fix)\n"
      "\n"
      "--fix OUT applies every fix the findings offer, each to the model as the\n"
      "previous one left it, saves OUT (MDL or MDX by its extension) and reports\n"
      "each fix with the rule's findings before and after it; the findings printed\n"
      "are those of the fixed model.\n"
      "\n"
      "Exit codes: 0 no error-level finding, 1 the model or OUT could not be read\n"
      "or written, 2 wrong arguments, 3 error-level findings (after any fixes).\n"
      "\n"
      "Rules (* offers a fix):\n");
  for (const CheckRule& rule : CheckRules()) {
    // Ids, severity names and descriptions are string_views that need not end in a null byte, so
    // each is printed with "%.*s" and its size; -38 and -7 pad the id and severity into columns.
    std::printf("  %-38.*s %-7.*s %s%.*s\n", static_cast<int>(rule.Id.size()), rule.Id.data(),
                static_cast<int>(SeverityName(rule.Level).size()), SeverityName(rule.Level).data(),
                rule.Fixable ? "* " : "", static_cast<int>(rule.Description.size()),
                rule.Description.data());
  }
}

// `text` as a JSON string. Model names come in any encoding (GBK is
// common): a byte that does not start valid UTF-8 stands for the code point
// of its own number, so the output is always valid JSON.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Quote and backslash are the only printable ASCII bytes that JSON requires to be escaped.
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      // The lead byte gives the sequence length: F0 and above means 4, E0..EF means 3, C2..DF
      // means 2. 80..C1 get 0 and so never start a sequence; these are continuation bytes and the
      // overlong leads C0 and C1.
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
      // A sequence also needs a lead byte below F5 and must fit wholly inside the text.
      bool valid = length > 0 && byte < 0xF5 && i + length <= text.size();
      for (std::size_t k = 1; valid && k < length; ++k) {
        // Each byte after the lead must have the form 10xxxxxx.
        valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
      }
      if (valid) {
        out.append(text.substr(i, length));
        // Skips the rest of the copied sequence; it is one less because the loop adds the last
        // step.
        i += length - 1;
      } else {
        // Any other byte is written as the two-byte UTF-8 of the code point with its own value.
        // For example, 0xB5 gives C2 B5 and 0xFF gives C3 BF.
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
      }
    }
  }
  return out + "\"";
}

// One applied fix, with the count of its rule's findings just before and just after it ran. Rule
// views the fix's own rule id.
struct FixReport {
  std::string_view Rule;
  std::size_t Before = 0;
  std::size_t After = 0;
};

std::size_t CountOf(const std::vector<Finding>& findings, std::string_view rule) {
  std::size_t count = 0;
  for (const Finding& finding : findings) count += finding.Rule == rule ? 1 : 0;
  return count;
}

// Every fix whose rule has findings, in the fixes' order; each counted
// against the model as the previous fixes left it.
std::vector<FixReport> ApplyFixes(Model& model, const CheckContext& context) {
  std::vector<FixReport> reports;
  for (const CheckFix& fix : CheckFixes()) {
    // The whole model is checked again before each fix, so the count takes in every earlier fix. A
    // fix whose rule has no findings is not run, and one whose Apply returns false is left out of
    // the report.
    const std::size_t before = CountOf(CheckModel(model, context), fix.Rule);
    if (before == 0 || !fix.Apply(model)) continue;
    reports.push_back({fix.Rule, before, CountOf(CheckModel(model, context), fix.Rule)});
  }
  return reports;
}

// The fix lines come first, then one line per finding, then the totals.
void PrintText(const std::vector<Finding>& findings, const std::vector<FixReport>& fixes) {
  for (const FixReport& fix : fixes) {
    std::printf("fixed %.*s: %zu finding(s) before, %zu after\n", static_cast<int>(fix.Rule.size()),
                fix.Rule.data(), fix.Before, fix.After);
  }
  // std::map::operator[] starts each count at zero, so a severity with no findings still prints 0.
  std::map<Severity, std::size_t> counts;
  for (const Finding& finding : findings) {
    ++counts[finding.Level];
    const std::string_view level = SeverityName(finding.Level);
    std::printf("%.*s %.*s %s: %s\n", static_cast<int>(level.size()), level.data(),
                static_cast<int>(finding.Rule.size()), finding.Rule.data(), finding.Place.c_str(),
                finding.Message.c_str());
  }
  std::printf("%zu error(s), %zu warning(s), %zu note(s)\n", counts[Severity::Error],
              counts[Severity::Warning], counts[Severity::Note]);
}

// A null `fixes` leaves out the "fixed" key. This tells a run without --fix apart from a --fix run
// that applied nothing, which prints an empty array.
void PrintJson(const std::string& path, const std::vector<Finding>& findings,
               const std::vector<FixReport>* fixes) {
  std::map<Severity, std::size_t> counts;
  std::string out = "{\"file\": " + JsonString(path) + ",\n \"findings\": [";
  // The first finding gets no comma in front, and each later one gets ",\n  ". This leaves no
  // trailing comma, and no findings give "[]".
  const char* separator = "\n  ";
  for (const Finding& finding : findings) {
    ++counts[finding.Level];
    out += separator;
    out += "{\"rule\": " + JsonString(finding.Rule) +
           ", \"severity\": " + JsonString(SeverityName(finding.Level)) +
           ", \"place\": " + JsonString(finding.Place) +
           ", \"message\": " + JsonString(finding.Message) + "}";
    separator = ",\n  ";
  }
  out += "],\n \"counts\": {\"error\": " + std::to_string(counts[Severity::Error]) +
         ", \"warning\": " + std::to_string(counts[Severity::Warning]) +
         ", \"note\": " + std::to_string(counts[Severity::Note]) + "}";
  if (fixes != nullptr) {
    out += ",\n \"fixed\": [";
    separator = "";
    for (const FixReport& fix : *fixes) {
      out += separator;
      out += "{\"rule\": " + JsonString(fix.Rule) + ", \"before\": " + std::to_string(fix.Before) +
             ", \"after\": " + std::to_string(fix.After) + "}";
      separator = ", ";
    }
    out += "]";
  }
  std::printf("%s}\n", out.c_str());
}

}  // namespace

int RunCheck(std::span<const std::string> args) {
  std::string path;
  bool json = false;
  std::optional<std::string> fixedOut;
  std::vector<std::string> data;
  CommandOptions options(CommandNamed("check"), PrintHelp);
  options.AddPath("MODEL", path);
  options.App().add_flag("--json", json);
  options.AddPathOption("--fix", fixedOut);
  options.AddPathOptions("--data", data);
  if (const auto exit = options.Parse(args)) return *exit;
  auto loaded = OpenModelFile(path);
  if (!loaded) {
    std::fprintf(stderr, "%s\n", Describe(loaded.error()).c_str());
    return kBadFile;
  }
  const GameData gameData = OpenGameData(data);
  const ModelTextureSearch search(path, gameData);
  CheckContext context;
  // TextureFound is set only when game data has a search order. The lambda holds `search` by
  // reference, and `search` lives until RunCheck returns.
  if (!gameData.SearchOrder().empty()) {
    context.TextureFound = [&](const TTexture& texture) {
      const auto file = TextureFileOf(texture);
      // A texture from which TextureFileOf yields no file counts as found.
      return !file || FindTexture(search.Search(), *file).has_value();
    };
  }
  Model& model = loaded->Value;
  std::vector<FixReport> fixes;
  if (fixedOut) {
    // Fixes run only with --fix, and OUT is written before the final check. A write failure
    // returns kBadFile before any findings are printed.
    fixes = ApplyFixes(model, context);
    if (const auto error = WriteModelFile(model, *fixedOut)) {
      std::fprintf(stderr, "%s\n", Describe(*error).c_str());
      return kBadFile;
    }
  }
  // With --fix these are the findings of the fixed model, as the help text promises.
  const std::vector<Finding> findings = CheckModel(model, context);
  if (json) {
    PrintJson(path, findings, fixedOut ? &fixes : nullptr);
  } else {
    // Without --fix, `fixes` is empty, so no "fixed" lines appear.
    PrintText(findings, fixes);
    if (fixedOut) std::printf("wrote %s\n", fixedOut->c_str());
  }
  // The exit code follows the findings left after any fixes.
  return HasErrors(findings) ? kFindingErrors : kSuccess;
}

}  // namespace tarkel::cli
