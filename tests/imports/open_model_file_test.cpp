/*
 * Checks that OpenModelFile picks its reader from the file name's extension, ignoring letter case.
 * MDX and MDL names go to those readers, and any other name goes to the M2 import. A test M2 is
 * imported once, saved as MDX and MDL, and also written raw under an M2 name and an unknown name.
 * Each file that opens must yield one geoset. The MDX bytes copied under a ".bak" name reach the
 * M2 reader, which must reject them as WrongFormat.
 */
#include "imports/open_model_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/model_files.h"
#include "imports/m2_import.h"
#include "imports/m2_test_file.h"
#include "temp_folder.h"

namespace tarkel {
namespace {

class OpenModelFileTest : public testing::TempFolderTest {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reopens it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
};

TEST_F(OpenModelFileTest, ChoosesTheReaderByTheNameWithoutRegardToCase) {
  const std::string m2 = test::WriteM2(test::MinimalM2());
  Model model = ImportM2Bytes(m2, "unit.m2")->Value;
  for (const char* name : {"a.MDX", "b.Mdl"}) {
    ASSERT_FALSE(WriteModelFile(model, Path(name)).has_value()) << name;
  }
  // An MDX file under a name that is neither MDL nor MDX goes to the M2 import.
  std::filesystem::copy_file(Path("a.MDX"), Path("a.mdx.bak"));
  Write("Unit.M2", m2);
  Write("unit.model", m2);

  struct Case {
    std::string path;
    bool opens;
  };
  const Case cases[] = {
      {Path("a.MDX"), true},      {Path("b.Mdl"), true},      {Path("Unit.M2"), true},
      {Path("unit.model"), true}, {Path("a.mdx.bak"), false},
  };
  for (const Case& c : cases) {
    const Expected<LoadedModel> opened = OpenModelFile(c.path);
    EXPECT_EQ(opened.has_value(), c.opens) << c.path;
    if (opened) {
      EXPECT_EQ(opened->Value.Geosets.size(), 1u) << c.path;
    } else {
      EXPECT_EQ(opened.error().Kind, FormatErrorKind::WrongFormat) << Describe(opened.error());
    }
  }
}

}  // namespace
}  // namespace tarkel
