/*
 * Drives the list through mouse clicks and key presses on a shown 300-pixel window. A click on a
 * row's value opens its editor, found by id: a drop-down for a choice row or a line edit for a
 * text row. GetInstance is then read to see what the typed values give.
 */
#include "client/attlistbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "gui/platform/controls.h"
#include "testing/databuilder.h"

namespace velkor {
namespace {

using testing_support::MakeData;

// Rows are taken as 20 pixels high when clicks are placed.
constexpr int kRowHeight = 20;

// outlook (discrete: sunny, overcast, rain) and humidity (continuous).
std::unique_ptr<CData> MakeWeather() {
  return MakeData({"yes", "no"},
                  {{"outlook", ATT_DISCRETE, {"sunny", "overcast", "rain"}},
                   {"humidity", ATT_CONTINUOUS, {"continuous"}}},
                  {{"sunny", "85", "no"}});
}

// The list on a 300 pixel wide window, typed into as the user does.
class AttListBoxTest : public ::testing::Test {
 protected:
  // The list is shown and its events processed so that clicks can reach its viewport.
  AttListBoxTest() {
    m_list.resize(300, 200);
    m_list.show();
    QApplication::processEvents();
  }
  // Opens the row's editor with a click on its value.
  void ClickValue(int nRow) {
    m_list.viewport()->grab();  // the first paint places the divider
    // Clicking 20 pixels right of the divider lands in the value column, and the row's middle
    // picks the row, e.g. y 30 for row 1.
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {},
                      QPoint(m_list.GetDivider() + 20, nRow * kRowHeight + kRowHeight / 2));
  }
  void Choose(int nRow, int nEntry) {
    ClickValue(nRow);
    // The activated signal is emitted directly, standing for the user picking the entry at that
    // index.
    emit Combo()->activated(nEntry);
  }
  void Type(int nRow, const QString& text) {
    ClickValue(nRow);
    // Selecting all first makes typed text replace the old text, and Delete on the selection
    // leaves the field empty.
    Edit()->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(Edit(), Qt::Key_Delete);
    } else {
      QTest::keyClicks(Edit(), text);
    }
  }
  QComboBox* Combo() { return FindControl<QComboBox>(&m_list, 712); }
  QLineEdit* Edit() { return FindControl<QLineEdit>(&m_list, 713); }
  QStringList Entries() {
    QStringList entries;
    for (int i = 0; i < Combo()->count(); ++i) {
      entries.append(Combo()->itemText(i));
    }
    return entries;
  }

  CAttListBox m_list;
};

TEST_F(AttListBoxTest, OffersTheValuesOfADiscreteAttributeAndATextForAContinuousOne) {
  const auto data = MakeWeather();
  m_list.SetData(data.get());
  ASSERT_EQ(m_list.GetCount(), 2);
  const CPropertyItem* pOutlook = m_list.GetItem(0);
  EXPECT_EQ(pOutlook->m_strName, "outlook");
  EXPECT_EQ(pOutlook->m_nKind, CPropertyItem::Choice);
  // The options are the value names, each followed by "|".
  EXPECT_EQ(pOutlook->m_strOptions, "sunny|overcast|rain|");
  EXPECT_EQ(m_list.GetItem(1)->m_strName, "humidity");
  EXPECT_EQ(m_list.GetItem(1)->m_nKind, CPropertyItem::Text);
  ClickValue(0);
  // The drop-down puts an empty entry first, so entry n stands for value n and the empty entry for
  // unknown.
  EXPECT_EQ(Entries(), (QStringList{"", "sunny", "overcast", "rain"}));

  // Nothing has been chosen or typed yet, so both values are unknown.
  const CInstance* pEmpty = m_list.GetInstance();
  ASSERT_EQ(pEmpty->GetCount(), 2);
  EXPECT_TRUE(pEmpty->IsUnknown(0));
  EXPECT_TRUE(pEmpty->IsUnknown(1));

  Choose(0, 2);
  Type(1, QStringLiteral("70"));
  const CInstance* pCase = m_list.GetInstance();
  ASSERT_FALSE(pCase->IsUnknown(0));
  EXPECT_FALSE(pCase->IsContinuous(0));
  EXPECT_EQ(pCase->GetDiscrete(0), 2);
  EXPECT_EQ(pCase->GetName(0), "overcast");
  ASSERT_FALSE(pCase->IsUnknown(1));
  EXPECT_TRUE(pCase->IsContinuous(1));
  EXPECT_EQ(pCase->GetContinuous(1), 70.0);

  Choose(0, 0);  // the empty entry again
  EXPECT_TRUE(m_list.GetInstance()->IsUnknown(0));
}

TEST_F(AttListBoxTest, ATextGivesTheNumberItStartsWith) {
  const auto data = MakeWeather();
  m_list.SetData(data.get());
  const struct {
    const char* pszTyped;
    double value;
  } cases[] = {{"7e1", 70}, {"abc", 0}, {" 12.5kg", 12.5}, {"-.5", -0.5}, {"1e", 1},
               {"?", 0},    {"inf", 0}, {"nan", 0},        {"1e999", 0},  {"0x10", 0}};
  for (const auto& c : cases) {
    Type(1, QString::fromUtf8(c.pszTyped));
    const CInstance* pCase = m_list.GetInstance();
    ASSERT_FALSE(pCase->IsUnknown(1)) << c.pszTyped;
    EXPECT_EQ(pCase->GetContinuous(1), c.value) << c.pszTyped;
  }
  Type(1, QString());
  EXPECT_TRUE(m_list.GetInstance()->IsUnknown(1)) << "only an empty text is unknown";
}

TEST_F(AttListBoxTest, AValueIsKnownByItsPlaceNotByItsName) {
  // Names a session file may hold: empty, holding "|", twice the same.
  const auto data = MakeData({"yes"}, {{"odd", ATT_DISCRETE, {"", "a|b", "c", "c"}}}, {});
  m_list.SetData(data.get());
  ClickValue(0);
  // An empty name, a name holding "|" and a repeated name each still get their own entry.
  EXPECT_EQ(Entries(), (QStringList{"", "", "a|b", "c", "c"}));
  const struct {
    int nEntry;
    std::string strName;
  } cases[] = {{1, ""}, {2, "a|b"}, {3, "c"}, {4, "c"}};
  for (const auto& c : cases) {
    Choose(0, c.nEntry);
    const CInstance* pCase = m_list.GetInstance();
    ASSERT_FALSE(pCase->IsUnknown(0)) << c.nEntry;
    // Entry 4 gives value 4, not the first "c" at 3.
    EXPECT_EQ(pCase->GetDiscrete(0), c.nEntry);
    EXPECT_EQ(pCase->GetName(0), c.strName);
  }
}

TEST_F(AttListBoxTest, NewDataEmptyTheRowsAndTheLastCaseStaysUntilTheNext) {
  auto data = MakeWeather();
  m_list.SetData(data.get());
  Choose(0, 1);
  const CInstance* pFirst = m_list.GetInstance();

  const auto other = MakeData({"yes"},
                              {{"x", ATT_CONTINUOUS, {"continuous"}},
                               {"y", ATT_IGNORE, {"ignore"}},
                               {"z", ATT_DISCRETE, {"p", "q"}}},
                              {});
  m_list.SetData(other.get());
  data.reset();
  // SetData replaced the rows but not the case, so the first case can still be read after its data
  // set is gone.
  EXPECT_EQ(pFirst->GetDiscrete(0), 1) << "still the list's";
  ASSERT_EQ(m_list.GetCount(), 3);
  // y is ATT_IGNORE, which is not continuous, so it gets a choice row with no entries.
  EXPECT_EQ(m_list.GetItem(1)->m_nKind, CPropertyItem::Choice);
  EXPECT_EQ(m_list.GetItem(1)->m_strOptions, "");
  const CInstance* pSecond = m_list.GetInstance();
  ASSERT_EQ(pSecond->GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pSecond->IsUnknown(i));
  }

  m_list.SetData(nullptr);
  EXPECT_EQ(m_list.GetCount(), 0);
}

}  // namespace
}  // namespace velkor
