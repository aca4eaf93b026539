/*
 * Tests that a stored view is exactly the model's stored fields followed by the settings'. It
 * checks that loading brings back a selection, the zoom and a class colour, and that storing the
 * loaded objects gives the same bytes again. It also checks that loading refuses each of a set of
 * broken or unshowable files.
 */
#include "core/naivebayes/bayesview.h"

#include <gtest/gtest.h>

#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/bayestesting.h"
#include "core/naivebayes/drawinfo.h"
#include "core/platform/memfile.h"
#include "testing/archivebytes.h"
#include "testing/databuilder.h"

namespace {

using testing_support::Bytes;
using testing_support::MakeData;
using testing_support::StoreFields;

Bytes Store(CBayesData& model, CDrawInfo& drawInfo) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  StoreBayesView(ar, model, drawInfo);
  ar.Close();
  return file.GetBytes();
}

CBayesView Load(const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  return LoadBayesView(ar);
}

class BayesViewTest : public testing::Test {
 protected:
  // Two classes and three cases, the last with an unknown colour, give a trained model with one
  // attribute.
  std::unique_ptr<CData> m_pData =
      MakeData({"yes", "no"}, {{"colour", ATT_DISCRETE, {"red", "blue"}}},
               {{"red", "yes"}, {"blue", "no"}, {"?", "no"}});
  std::unique_ptr<CBayesData> m_pModel = bayes_test::Train(*m_pData);
  CDrawInfo m_drawInfo;
};

TEST_F(BayesViewTest, HoldsTheModelThenTheSettingsWithoutHeaders) {
  // A selected pie, a zoom other than the default and a changed colour make the round trip check
  // fields that default objects would not show.
  m_pModel->getPie(0, 1)->SetSelected(true);
  m_drawInfo.m_dZoom = 0.75;
  m_drawInfo.m_arrColor[1] = RGB(1, 2, 3);
  const Bytes bytes = Store(*m_pModel, m_drawInfo);
  // With no header, the file equals the two objects' own serialized forms joined.
  EXPECT_EQ(bytes, testing_support::operator+(StoreFields(*m_pModel), StoreFields(m_drawInfo)));

  const CBayesView view = Load(bytes);
  ASSERT_TRUE(view.pModel->hasTrained());
  EXPECT_EQ(view.pModel->numClass(), 2);
  EXPECT_TRUE(view.pModel->getPie(0, 1)->IsSelected());
  EXPECT_EQ(view.pDrawInfo->m_dZoom, 0.75);
  EXPECT_EQ(view.pDrawInfo->GetClassColor(1), RGB(1, 2, 3));
  // Storing what was loaded gives the very same bytes, so a load neither loses nor adds anything.
  EXPECT_EQ(Store(*view.pModel, *view.pDrawInfo), bytes);
}

TEST_F(BayesViewTest, RefusesWhatCannotBeShown) {
  CBayesData untrained;
  const Bytes good = Store(*m_pModel, m_drawInfo);
  CDrawInfo shortTable;
  shortTable.m_arrColor.resize(1);
  CDrawInfo hugePies;
  // 1 << 28 lies far above the 1000 pixel limit of the layout check.
  hugePies.m_nPieSize = 1 << 28;
  CDrawInfo negativeGap;
  negativeGap.m_nRowTopGap = -5;
  CDrawInfo flatPies;
  // 1e300 is far above the factor limit of 4.
  flatPies.m_dPieRatio = 1e300;
  const struct {
    const char* pszWhat;
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"model only", StoreFields(*m_pModel)},
      {"truncated settings", Bytes(good.begin(), good.end() - 1)},
      {"untrained model", Store(untrained, m_drawInfo)},
      {"fewer colours than classes", Store(*m_pModel, shortTable)},
      {"huge pies", Store(*m_pModel, hugePies)},
      {"a negative gap", Store(*m_pModel, negativeGap)},
      {"a pie ratio beyond reason", Store(*m_pModel, flatPies)},
  };
  // Every case must throw CArchiveException; the label names the failing case in the test output.
  for (const auto& c : cases) {
    EXPECT_THROW(Load(c.bytes), CArchiveException) << c.pszWhat;
  }
}

}  // namespace
