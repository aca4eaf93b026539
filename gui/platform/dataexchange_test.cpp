/*
 * Exercises data exchange through a dialog that has one field of each kind: loading, saving,
 * refusals of bad numbers, and OK and Cancel in a modal run. The dialog's DoDataExchange handles
 * the fields in a fixed order, and the refusal test relies on that order to show that fields after
 * a bad one are not taken. The modal tests hand the shown dialog to a scripted user, and the
 * message box script records any boxes instead of showing them to a user.
 */
#include "gui/platform/dataexchange.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "gui/platform/controls.h"
#include "gui/platform/dialog.h"
#include "gui/platform/dialogunits.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"

namespace {

using testing_support::MessageBoxScript;
using testing_support::ModalScriptScope;

// A dialog with one field of every kind, exchanged in this order.
class FieldsDialog : public CDialog {
 public:
  // The positions and sizes are given in dialog units.
  FieldsDialog() {
    AddControl<QLineEdit>(this, 1043, 0, 0, 50, 12);
    AddControl<QLineEdit>(this, 1046, 0, 14, 50, 12);
    AddControl<QLineEdit>(this, 1047, 0, 28, 50, 12);
    AddControl<QLineEdit>(this, 1048, 0, 42, 50, 12);
    AddControl<QCheckBox>(this, 1013, 0, 56, 50, 12);
    auto* pCombo = AddControl<QComboBox>(this, 1001, 0, 70, 50, 12);
    pCombo->addItems({QStringLiteral("Train cases"), QStringLiteral("Test cases")});
    AddControl<QRadioButton>(this, 1093, 0, 84, 50, 12);
    AddControl<QRadioButton>(this, 1060, 0, 98, 50, 12);
  }

  QLineEdit* Edit(int nID) { return FindControl<QLineEdit>(this, nID); }

  std::string m_strAddress = "127.0.0.1";
  float m_fConfidence = 0.7f;
  double m_dSupport = 1.0 / 3.0;
  int m_nBins = 10;
  // A check state held as an int, because ExchangeCheck also carries 2 for indeterminate.
  int m_bEvaluate = 1;
  // 1 selects "Test cases", the second entry.
  int m_nCases = 1;
  // 0 checks the first radio button, id 1093.
  int m_nMode = 0;

 protected:
  void DoDataExchange(DataExchange& dx) override {
    ExchangeText(dx, 1043, m_strAddress);
    ExchangeNumber(dx, 1046, m_fConfidence);
    ExchangeNumber(dx, 1047, m_dSupport);
    ExchangeNumber(dx, 1048, m_nBins);
    ExchangeCheck(dx, 1013, m_bEvaluate);
    ExchangeListIndex(dx, 1001, m_nCases);
    ExchangeRadio(dx, {1093, 1060}, m_nMode);
  }
};

// 0.7f shows as "0.7" with 6 digits, and 1/3 shows as fifteen 3s after the point.
TEST(DataExchangeTest, LoadingShowsFloatsWithSixDigitsAndDoublesWithFifteen) {
  FieldsDialog dialog;
  ASSERT_TRUE(dialog.UpdateData(false));
  EXPECT_EQ(dialog.Edit(1043)->text(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(dialog.Edit(1046)->text(), QStringLiteral("0.7"));
  EXPECT_EQ(dialog.Edit(1047)->text(), QStringLiteral("0.333333333333333"));
  EXPECT_EQ(dialog.Edit(1048)->text(), QStringLiteral("10"));
  EXPECT_TRUE(FindControl<QCheckBox>(&dialog, 1013)->isChecked());
  EXPECT_EQ(FindControl<QComboBox>(&dialog, 1001)->currentIndex(), 1);
  EXPECT_TRUE(FindControl<QRadioButton>(&dialog, 1093)->isChecked());
}

// The blanks around ".25" are trimmed before parsing. Checking 1060 clears 1093 through
// auto-exclusivity, so the group reads back as index 1.
TEST(DataExchangeTest, SavingReadsEveryField) {
  FieldsDialog dialog;
  dialog.UpdateData(false);
  dialog.Edit(1043)->setText(QStringLiteral("10.0.0.7"));
  dialog.Edit(1046)->setText(QStringLiteral("  .25 "));
  dialog.Edit(1047)->setText(QStringLiteral("1e-3"));
  dialog.Edit(1048)->setText(QStringLiteral("-4"));
  FindControl<QCheckBox>(&dialog, 1013)->setChecked(false);
  FindControl<QComboBox>(&dialog, 1001)->setCurrentIndex(0);
  FindControl<QRadioButton>(&dialog, 1060)->setChecked(true);

  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_strAddress, "10.0.0.7");
  EXPECT_EQ(dialog.m_fConfidence, 0.25f);
  EXPECT_EQ(dialog.m_dSupport, 0.001);
  EXPECT_EQ(dialog.m_nBins, -4);
  EXPECT_EQ(dialog.m_bEvaluate, 0);
  EXPECT_EQ(dialog.m_nCases, 0);
  EXPECT_EQ(dialog.m_nMode, 1);
}

// Each row spoils one field: letters, an empty text, "inf", a float beyond float range, a fraction
// in the integer field and an integer beyond int range. Showing the dialog runs OnInitDialog,
// which already loads the fields.
TEST(DataExchangeTest, ABadNumberStopsThePassWithAMessage) {
  const struct {
    int nID;
    const char* pszText;
    const char* pszMessage;
  } cases[] = {
      {1046, "abc", "Please enter a number."},   {1047, "", "Please enter a number."},
      {1047, "inf", "Please enter a number."},   {1046, "1e39", "Please enter a number."},
      {1048, "2.5", "Please enter an integer."}, {1048, "99999999999", "Please enter an integer."},
  };
  for (const auto& c : cases) {
    FieldsDialog dialog;
    dialog.show();
    dialog.UpdateData(false);
    dialog.Edit(c.nID)->setText(QString::fromUtf8(c.pszText));
    // The check box is cleared, but it comes after every numeric field, so m_bEvaluate keeping 1
    // shows that the pass stopped at the bad field.
    FindControl<QCheckBox>(&dialog, 1013)->setChecked(false);
    const MessageBoxScript boxes;

    EXPECT_FALSE(dialog.UpdateData(true)) << c.pszText;
    ASSERT_EQ(boxes.GetShown().size(), 1u);
    EXPECT_EQ(boxes.GetShown()[0].strText, c.pszMessage);
    EXPECT_EQ(boxes.GetShown()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit(c.nID));
    EXPECT_EQ(dialog.Edit(c.nID)->selectedText(), dialog.Edit(c.nID)->text());
    // Both members still hold their loaded values, since the spoiled one keeps its value and the
    // other one reparses to the same value.
    EXPECT_EQ(dialog.m_fConfidence, 0.7f);
    EXPECT_EQ(dialog.m_nBins, 10);
    EXPECT_EQ(dialog.m_bEvaluate, 1) << "fields after the bad one are not taken";
  }
}

TEST(DialogTest, OkKeepsTheDialogOpenOnABadNumber) {
  FieldsDialog dialog;
  const MessageBoxScript boxes;
  int nInitialized = 0;
  // The first accept with "x" is refused, so the dialog stays visible; the second, with "12", ends
  // the run with Accepted.
  const ModalScriptScope user([&](QDialog& shown) {
    auto& fields = static_cast<FieldsDialog&>(shown);
    // At show time the edit already reads "10", which only OnInitDialog's loading could have put
    // there.
    nInitialized += fields.Edit(1048)->text() == QStringLiteral("10") ? 1 : 0;
    fields.Edit(1048)->setText(QStringLiteral("x"));
    fields.accept();
    EXPECT_TRUE(fields.isVisible());
    fields.Edit(1048)->setText(QStringLiteral("12"));
    fields.accept();
  });

  EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
  EXPECT_EQ(nInitialized, 1) << "the fields were loaded before the dialog showed";
  // The first accept shows one box; the second accept shows none, since "12" is valid.
  EXPECT_EQ(boxes.GetTexts(), std::vector<std::string>{"Please enter an integer."});
  EXPECT_EQ(dialog.m_nBins, 12);
}

// Reject goes through OnCancel, which never saves, so the "12" typed into the edit is never taken.
TEST(DialogTest, CancelTakesNothing) {
  FieldsDialog dialog;
  const ModalScriptScope user([](QDialog& shown) {
    static_cast<FieldsDialog&>(shown).Edit(1048)->setText(QStringLiteral("12"));
    shown.reject();
  });
  EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
  EXPECT_EQ(dialog.m_nBins, 10);
}

}  // namespace
