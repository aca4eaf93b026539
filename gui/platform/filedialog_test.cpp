/*
 * Tests filter conversion on well-formed, blank-padded, multi-pattern, empty and over-long
 * filters. It also checks that queued answers go to PromptFileName calls in order and that each
 * call's arguments are recorded in its request.
 */
#include "gui/platform/filedialog.h"

#include <gtest/gtest.h>

#include "testing/filedialogscript.h"

namespace {

using testing_support::FileDialogScriptScope;

TEST(FileDialogTest, FiltersBecomeQtNameFilters) {
  const struct {
    const char* pszFilter;
    QStringList filters;
  } cases[] = {
      {"Mining Session Files (*.msf)|*.msf|All Files (*.*)|*.*||",
       {"Mining Session Files (*.msf)", "All Files (*)"}},
      {"Naive Bayes File (*.nbf)|*.nbf |All Files (*.*) |*.*||",
       {"Naive Bayes File (*.nbf)", "All Files (*)"}},
      {"Gif Files (*.gif)|*.gif||", {"Gif Files (*.gif)"}},
      {"Data|*.data;*.test|", {"Data (*.data *.test)"}},
      {"", {}},
      {"Name File (*.names)|*.names||Ignored|*.x||", {"Name File (*.names)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertFileFilter(c.pszFilter), c.filters) << c.pszFilter;
  }
}

TEST(FileDialogTest, AScriptAnswersInPlaceOfTheUser) {
  // Answers queued here are handed to the prompts in turn; nullopt plays the user cancelling the
  // second one.
  FileDialogScriptScope user;
  user.Queue("/data/golf.names");
  user.Queue(std::nullopt);

  EXPECT_EQ(PromptFileName(FileDialogMode::Open, "Name File (*.names)|*.names||"),
            std::optional<std::string>("/data/golf.names"));
  // Every argument differs from its default, so the recorded request shows each one passed through
  // unchanged.
  EXPECT_EQ(PromptFileName(FileDialogMode::Save, "Tree File (*.tree)|*.tree||", "tree", "golf",
                           "Save", "/tmp"),
            std::nullopt);
  ASSERT_EQ(user.GetRequests().size(), 2u);
  const FileDialogRequest& save = user.GetRequests()[1];
  EXPECT_EQ(save.mode, FileDialogMode::Save);
  EXPECT_EQ(save.strFilter, "Tree File (*.tree)|*.tree||");
  EXPECT_EQ(save.strDefaultExt, "tree");
  EXPECT_EQ(save.strFileName, "golf");
  EXPECT_EQ(save.strTitle, "Save");
  EXPECT_EQ(save.strInitialFolder, "/tmp");
}

}  // namespace
