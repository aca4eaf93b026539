/*
 * Table tests for the title and for sibling paths, covering dotted folder names, several dots, no
 * extension, an empty path and mixed separators.
 */
#include "client/datasetpaths.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(DataSetPathsTest, TheTitleIsTheFileNameWithoutItsExtension) {
  const struct {
    const char* pszPath;
    const char* pszTitle;
  } cases[] = {
      {R"(C:\data\golf.names)", "golf"},
      {"/home/ann/data/golf.names", "golf"},
      {"golf.old.names", "golf.old"},
      {"golf.names", "golf"},
      {R"(C:\da.ta\golf)", ""},
      {"/home/a.b/golf", ""},
      {"golf", ""},
      {"", ""},
      {R"(/mixed\dir.x/golf.names)", "golf"},
  };
  // Each failure prints its path, so the failing row of the table is known.
  for (const auto& c : cases) {
    EXPECT_EQ(DataSetTitle(c.pszPath), c.pszTitle) << c.pszPath;
  }
}

TEST(DataSetPathsTest, ASiblingReplacesOrAppendsTheExtension) {
  const struct {
    const char* pszPath;
    const char* pszData;
  } cases[] = {
      {R"(C:\data\golf.names)", R"(C:\data\golf.data)"},
      {"/data/golf.old.names", "/data/golf.old.data"},
      {"/data/golf", "/data/golf.data"},
      {"/data.d/golf", "/data.d/golf.data"},
      {R"(C:\data.d\golf)", R"(C:\data.d\golf.data)"},
  };
  for (const auto& c : cases) {
    // Every row asks for ".data", so only the path decides whether the extension is replaced or
    // appended.
    EXPECT_EQ(SiblingPath(c.pszPath, ".data"), c.pszData) << c.pszPath;
  }
}

}  // namespace
}  // namespace velkor
