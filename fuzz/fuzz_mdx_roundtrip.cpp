// A model that reads from MDX must save and read back in both formats: its
// MDX comes back as the same model, and its MDL text reads and writes back
// as the same text.

#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "formats/mdx/mdx_reader.h"
#include "formats/mdx/mdx_writer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace tarkel;
  const auto model = ReadMdxBytes(fuzz::Bytes(data, size), "fuzz.mdx");
  if (!model) return 0;

  const std::string bytes = MdxBytes(model->Value);
  const auto fromMdx = ReadMdxBytes(bytes, "saved.mdx");
  fuzz::Require(fromMdx.has_value(), "its saved MDX does not read back");
  // A NaN read from the file makes the model unequal to itself; the bytes
  // saved again still tell whether anything changed.
  const bool comparable = model->Value == model->Value;
  fuzz::Require(comparable ? fromMdx->Value == model->Value : MdxBytes(fromMdx->Value) == bytes,
                "its saved MDX reads back as another model");

  const std::string text = MdlText(model->Value);
  const auto fromMdl = ReadMdlText(text, "saved.mdl");
  fuzz::Require(fromMdl.has_value(), "its saved MDL does not read back");
  fuzz::Require(MdlText(fromMdl->Value) == text, "its saved MDL reads back as another model");
  return 0;
}
