/*
 * Checks the open-files dialog with scripted answers. FileDialogScriptScope hands queued paths, or
 * nullopt for a cancel, to each file prompt in order and records every request. ModalScriptScope
 * clicks buttons and reads edits while the dialog runs. The tests cover the sibling paths a names
 * file brings, each button's own filter and field, and that only an accepted run copies typed text
 * to the members.
 */
#include "client/openfiledlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "gui/platform/controls.h"
#include "testing/filedialogscript.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::FileDialogScriptScope;
using testing_support::ModalScriptScope;

// Reads the text on screen by control ID, not the member behind it.
std::string EditText(const QDialog& dialog, int nID) {
  return GetControlText(FindControl(&dialog, nID));
}

void Click(QDialog& dialog, int nID) {
  FindControl<QPushButton>(&dialog, nID)->click();
}

// The cases show the sibling rule: only the last extension is replaced, a path without one just
// gains it, a dot in a folder name is left alone, and a backslash path works too;
// "/data/golf.old.names" gives "/data/golf.old.data".
TEST(OpenFileDlgTest, ANamesFileBringsItsSiblings) {
  const struct {
    const char* pszNames;
    const char* pszData;
    const char* pszTest;
  } cases[] = {
      {R"(C:\data\golf.names)", R"(C:\data\golf.data)", R"(C:\data\golf.test)"},
      {"/data/golf", "/data/golf.data", "/data/golf.test"},
      {"/data/golf.old.names", "/data/golf.old.data", "/data/golf.old.test"},
      {"/da.ta/golf", "/da.ta/golf.data", "/da.ta/golf.test"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszNames);
    // A fresh scope for each case, so each case sees exactly one request.
    FileDialogScriptScope files;
    files.Queue(c.pszNames);
    COpenFileDlg dlg;
    const ModalScriptScope user([&](QDialog& dialog) {
      Click(dialog, 1006);
      EXPECT_EQ(EditText(dialog, 1003), c.pszNames);
      EXPECT_EQ(EditText(dialog, 1004), c.pszData);
      EXPECT_EQ(EditText(dialog, 1005), c.pszTest);
      dialog.accept();
    });
    ASSERT_EQ(dlg.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strDataPath, c.pszData);
    EXPECT_EQ(dlg.m_strTestPath, c.pszTest);
    ASSERT_EQ(files.GetRequests().size(), 1u);
    EXPECT_EQ(files.GetRequests()[0].mode, FileDialogMode::Open);
    EXPECT_EQ(files.GetRequests()[0].strFilter,
              "Name File (*.names)|*.names|All Files (*.*)|*.*||");
  }
}

TEST(OpenFileDlgTest, EachButtonSetsItsOwnPathAndTheNamesFileResetsTheOthers) {
  FileDialogScriptScope files;
  files.Queue("/a/golf.names");
  files.Queue("/b/other.data");
  files.Queue("/c/other.test");
  // The fourth prompt, from the test button, is cancelled and must leave the test path as it was.
  files.Queue(std::nullopt);
  files.Queue("/d/golf.names");
  COpenFileDlg dlg;
  const ModalScriptScope user([&](QDialog& dialog) {
    Click(dialog, 1006);
    Click(dialog, 1007);
    Click(dialog, 1008);
    EXPECT_EQ(EditText(dialog, 1004), "/b/other.data");
    EXPECT_EQ(EditText(dialog, 1005), "/c/other.test");
    Click(dialog, 1008);  // cancelled
    EXPECT_EQ(EditText(dialog, 1005), "/c/other.test");
    // The second names pick replaces the data and test paths chosen by hand before it.
    Click(dialog, 1006);
    EXPECT_EQ(EditText(dialog, 1004), "/d/golf.data");
    EXPECT_EQ(EditText(dialog, 1005), "/d/golf.test");
    dialog.accept();
  });
  ASSERT_EQ(dlg.DoModal(), QDialog::Accepted);
  const auto& requests = files.GetRequests();
  // Five clicks make five prompts, the cancelled one included.
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[1].strFilter, "Train File (*.data)|*.data|All Files (*.*)|*.*||");
  EXPECT_EQ(requests[2].strFilter, "Test File (*.test)|*.test|All Files (*.*)|*.*||");
}

// Text typed into an edit reaches the member only through the exchange on OK; a reject leaves the
// path given before the run.
TEST(OpenFileDlgTest, TypedPathsCountOnlyWithOk) {
  COpenFileDlg dlg;
  dlg.m_strNamesPath = "/given.names";
  const ModalScriptScope user([](QDialog& dialog) {
    EXPECT_EQ(EditText(dialog, 1003), "/given.names");
    FindControl<QLineEdit>(&dialog, 1003)->setText(QStringLiteral("/typed.names"));
    dialog.reject();
  });
  EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
  EXPECT_EQ(dlg.m_strNamesPath, "/given.names");
}

}  // namespace
}  // namespace velkor
