/*
 * Checks that id lookups look only at a scope's direct children, that text is written only when it
 * changes, and that multi-line text is converted both ways.
 */
#include "gui/platform/controls.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Id 1024 sits on both the dialog and its page, and each scope finds only its own. Id 1025 lies
// only on the page, so the dialog does not find it, and asking the page for it as a QLineEdit
// yields null because it is a QLabel.
TEST(ControlsTest, LookupsStayInOneDialogOrPage) {
  QDialog dialog;
  auto* pDialogList = new QLineEdit(&dialog);
  SetControlId(pDialogList, 1024);
  auto* pPage = new QWidget(&dialog);
  auto* pPageList = new QLineEdit(pPage);
  SetControlId(pPageList, 1024);
  auto* pOnlyOnPage = new QLabel(pPage);
  SetControlId(pOnlyOnPage, 1025);

  EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1024), pDialogList);
  EXPECT_EQ(FindControl<QLineEdit>(pPage, 1024), pPageList);
  EXPECT_EQ(FindControl(&dialog, 1025), nullptr);
  EXPECT_EQ(FindControl<QLineEdit>(pPage, 1025), nullptr);
}

TEST(ControlsTest, TextIsSetOnlyWhenItDiffers) {
  QLineEdit edit;
  int nChanges = 0;
  QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++nChanges; });
  SetControlText(&edit, "50");
  // The second, equal text must not fire textChanged, so exactly one change is counted.
  SetControlText(&edit, "50");
  EXPECT_EQ(nChanges, 1);
  EXPECT_EQ(GetControlText(&edit), "50");
}

TEST(ControlsTest, MultiLineTextsShowBreaksAndReadBackWithCrLf) {
  QPlainTextEdit log;
  SetControlText(&log, "10:00:00: one\r\n10:00:01: two\r\r\n");
  EXPECT_EQ(log.toPlainText(), QStringLiteral("10:00:00: one\n10:00:01: two\n"));
  EXPECT_EQ(GetControlText(&log), "10:00:00: one\r\n10:00:01: two\r\n");
}

}  // namespace
