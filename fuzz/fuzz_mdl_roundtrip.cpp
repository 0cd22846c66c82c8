// A model that reads from MDL must save and read back: its text reads, the
// model read from it writes the same text, and that text reads back as the
// same model. (The first model is not compared with the second: a text may
// order its blocks, and so number its tracks, differently from the writer.)

#include "formats/mdl/mdl_reader.h"
#include "formats/mdl/mdl_writer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace tarkel;
  const auto model = ReadMdlText(fuzz::Bytes(data, size), "fuzz.mdl");
  if (!model) return 0;
  const std::string text = MdlText(model->Value);
  const auto saved = ReadMdlText(text, "saved.mdl");
  fuzz::Require(saved.has_value(), "its saved MDL does not read back");
  const std::string again = MdlText(saved->Value);
  fuzz::Require(again == text, "its saved MDL reads back as another model");
  const auto resaved = ReadMdlText(again, "resaved.mdl");
  // A NaN makes the model unequal to itself: then the texts above decide.
  const bool comparable = saved->Value == saved->Value;
  fuzz::Require(resaved && (!comparable || resaved->Value == saved->Value),
                "saving the model read back changes it");
  return 0;
}
