/*
 * Tests the Text Result dialog. One test checks that SetText puts a CR before each LF while the
 * edit still shows one break per line end. The other checks that the dialog is fixed in size,
 * read-only and scrolls as set, and that its menu action closes it with 0 and keeps the text.
 */
#include "dendrix/textdlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "gui/platform/controls.h"
#include "testing/modalscript.h"

namespace dendrix {
namespace {

TEST(TextDlgTest, EveryLineFeedGetsACarriageReturnAndShowsAsOneBreak) {
  const struct {
    const char* pszText;
    const char* pszStored;
    int nLines;
  } cases[] = {
      {"one line", "one line", 1},
      {"a\nb\nc", "a\r\nb\r\nc", 3},
      {"a\r\nb\n", "a\r\r\nb\r\n", 3},
      {"", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    CTextDlg dlg;
    dlg.SetText(c.pszText);
    EXPECT_EQ(dlg.GetText(), c.pszStored);
    dlg.show();
    const auto* pEdit = FindControl<QPlainTextEdit>(&dlg, 5073);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->blockCount(), c.nLines);
    EXPECT_FALSE(pEdit->toPlainText().contains(u'\r'));
  }
}

TEST(TextDlgTest, AFixedReadOnlyDialogThatTheMenuCloses) {
  CTextDlg dlg;
  dlg.SetText(std::string(400, 'x') + "\nend");
  int nResult = -1;
  const testing_support::ModalScriptScope script(
      [](QDialog& dialog) { dialog.findChild<QAction*>(QStringLiteral("559"))->trigger(); });
  nResult = dlg.DoModal();
  EXPECT_EQ(nResult, 0);
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Text Result"));
  EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize()) << "no sizing border";
  const auto* pEdit = FindControl<QPlainTextEdit>(&dlg, 5073);
  EXPECT_TRUE(pEdit->isReadOnly());
  EXPECT_EQ(pEdit->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(pEdit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(pEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(dlg.GetText(), std::string(400, 'x') + "\r\nend") << "closing keeps the text";
}

}  // namespace
}  // namespace dendrix
