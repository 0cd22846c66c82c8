#pragma once

// A test that lacks a file it needs. The corpus lives outside the repository
// (TARKEL_CORPUS_DIR), so a developer without it may skip the tests that read
// it; CI (CI=true) has the corpus, and the repository's own files are always
// there, so in those cases the missing file fails the test: a skip there
// would pass unseen.

#include <cstdlib>
#include <string_view>

namespace tarkel::testing {

// Whether a missing `path` fails the test rather than skipping it.
inline bool MissingFileFails(std::string_view path) {
  const char* ci = std::getenv("CI");
  if (ci != nullptr && std::string_view(ci) == "true") return true;
  return !path.starts_with(TARKEL_CORPUS_DIR);
}

}  // namespace tarkel::testing

// Ends a Google Test for want of `path`: a failure or a skip, as above.
#define TARKEL_SKIP_MISSING(path)                                                   \
  do {                                                                              \
    if (::tarkel::testing::MissingFileFails(path)) FAIL() << "missing: " << (path); \
    GTEST_SKIP() << "missing: " << (path);                                          \
  } while (false)

// The same for a Qt Test.
#define TARKEL_QSKIP_MISSING(path)                                                       \
  do {                                                                                   \
    const QString message_ = QStringLiteral("missing: ") + QString::fromStdString(path); \
    if (::tarkel::testing::MissingFileFails(path)) QFAIL(qPrintable(message_));          \
    QSKIP(qPrintable(message_));                                                         \
  } while (false)
