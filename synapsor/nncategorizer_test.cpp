/*
 * Tests CNNCategorizer on networks learned by the test helpers. It checks the encoding of each
 * attribute kind, exact agreement with the server's trainer encoder on sample data sets, the
 * messages for networks and cases that do not fit, and a forward pass with weights set by hand.
 * The fixture points the trace file at a folder of its own and records message boxes, so a test
 * can check that Classify showed none.
 */
#include "synapsor/nncategorizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/models/nndata.h"
#include "server/learners/inputencoder.h"
#include "synapsor/sigmoidtable.h"
#include "testing/databuilder.h"
#include "testing/datahomescope.h"
#include "testing/datasets.h"
#include "testing/messageboxscript.h"
#include "testing/trainedmodels.h"

namespace synapsor {
namespace {

using testing_support::CaseOfRow;
using testing_support::MakeData;

// A network learned from the data set, for its schema.
std::unique_ptr<CNNData> NetworkOf(const CData& data) {
  // The same set serves for training and testing; only the learned schema and weight shapes are
  // used.
  return testing_support::LearnNetwork(data, data);
}

// Classifications write the trace file into a folder of the test's own.
class NNCategorizerTest : public ::testing::Test {
 protected:
  testing_support::DataHomeScope m_home;
  testing_support::MessageBoxScript m_boxes;
};

TEST_F(NNCategorizerTest, EncodesEachKindOfAttribute) {
  const auto pData = testing_support::MakeEveryKind();
  const auto pNet = NetworkOf(*pData);
  // Eight inputs: four for the four-valued attribute and one each for the other four attributes.
  ASSERT_EQ(pNet->m_nInputs, 8);
  const CNNCategorizer categorizer(pNet.get());
  const struct {
    const char* pszCase;
    void (*fill)(CInstance&);
    std::vector<double> inputs;
  } cases[] = {
      {"all unknown", [](CInstance&) {}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"value 3 of 4, the first of 2",
       [](CInstance& c) {
         // Attribute 0 has four values, so value 3 sets its third input to +1. Value 1 of the
         // two-valued attribute 1 gives -1.
         c.SetDiscrete(0, 3);
         c.SetDiscrete(1, 1);
       },
       {-1, -1, 1, -1, -1, 0, 0, 0}},
      {"the second of 2, a number",
       [](CInstance& c) {
         // The second of two values gives +1, and the continuous value passes through unchanged.
         c.SetDiscrete(1, 2);
         c.SetContinuous(2, -2.5);
       },
       {0, 0, 0, 0, 1, -2.5, 0, 0}},
      {"the one value, an ignored value",
       [](CInstance& c) {
         // Attribute 3 has a single value and attribute 4 is ignored, so both give 0 whatever the
         // case holds.
         c.SetDiscrete(3, 1);
         c.SetContinuous(4, 7);
       },
       {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    CInstance inst(5);
    c.fill(inst);
    // A fatal assertion stops at the first case that CheckCase refuses, since Encode expects a
    // checked case.
    ASSERT_EQ(categorizer.CheckCase(inst), "") << c.pszCase;
    EXPECT_EQ(categorizer.Encode(inst), c.inputs) << c.pszCase;
  }
}

TEST_F(NNCategorizerTest, EncodesEveryCaseAsTheTrainerDid) {
  for (const char* pszName : {"labor", "soybean", "credit-g"}) {
    SCOPED_TRACE(pszName);
    const auto pData = testing_support::ReadSample(pszName);
    // Two cases teach a network quickly; its schema is the data set's.
    const auto pNet = NetworkOf(*testing_support::SelectCases(*pData, {0, 1}));
    const velkor_server::CInputEncoder trainer(*pData);
    // The trainer and the network must agree on the input count before the vectors are compared
    // element by element.
    ASSERT_EQ(pNet->m_nInputs, trainer.GetInputCount());
    const CNNCategorizer categorizer(pNet.get());
    std::vector<double> trained(static_cast<size_t>(trainer.GetInputCount()));
    for (int i = 0; i < pData->NumItems(); ++i) {
      const CInstance inst = CaseOfRow(*pData, i);
      ASSERT_EQ(categorizer.CheckCase(inst), "") << "case " << i;
      // The trainer encodes the raw row into a buffer sized by its own input count, while the
      // categorizer encodes the same row as a CInstance.
      trainer.Encode(pData->m_ppItems[i], trained.data());
      // Exact equality: both encoders must produce identical doubles.
      ASSERT_EQ(categorizer.Encode(inst), trained) << "case " << i;
    }
  }
  // The mixed set adds the single-valued and ignored attribute kinds to the comparison.
  const auto pMixed = testing_support::MakeEveryKind();
  const auto pNet = NetworkOf(*pMixed);
  const velkor_server::CInputEncoder trainer(*pMixed);
  std::vector<double> trained(8);
  for (int i = 0; i < pMixed->NumItems(); ++i) {
    trainer.Encode(pMixed->m_ppItems[i], trained.data());
    // A new categorizer for each case; Encode only reads the network.
    EXPECT_EQ(CNNCategorizer(pNet.get()).Encode(CaseOfRow(*pMixed, i)), trained) << i;
  }
}

TEST_F(NNCategorizerTest, RefusesANetworkOrCaseThatDoesNotFit) {
  // Three classes and one continuous attribute, so the learned network has one input and three
  // outputs.
  const auto pData = MakeData({"a", "b", "c"}, {{"x", ATT_CONTINUOUS, {"continuous"}}},
                              {{"1", "a"}, {"2", "b"}, {"3", "c"}});
  const struct {
    const char* pszCase;
    void (*change)(CNNData&);
    int nCells;
    const char* pszMessage;
  } cases[] = {
      {"as learned", [](CNNData&) {}, 1, ""},
      {"a case of two cells", [](CNNData&) {}, 2,
       "The case does not match the model: it holds 2 values for 1 attribute."},
      {"a weight row short", [](CNNData& net) { net.m_ppdW1[0].pop_back(); }, 1,
       "The network's weights do not hold its 1 input and 3 outputs."},
      {"an input more than the attributes give",
       [](CNNData& net) {
         // The input count, both weight matrices and the first bias all grow to 2, so the shapes
         // hold and only the attribute count disagrees.
         net.m_nInputs = 2;
         net.m_ppdW1.assign(2, std::vector<double>(2));
         net.m_ppdW2.assign(2, std::vector<double>(3));
         net.m_pdBias1.resize(2);
       },
       1, "The network does not match its attributes: they give 1 input, the network takes 2."},
      {"an output more than the classes",
       [](CNNData& net) {
         // W2 and the second bias grow with the output count, so the shape check passes and the
         // class check fails.
         net.m_nOutputs = 4;
         net.m_ppdW2[0].push_back(0);
         net.m_pdBias2.push_back(0);
       },
       1, "The network has 4 outputs for 3 classes."},
  };
  for (const auto& c : cases) {
    const auto pNet = NetworkOf(*pData);
    c.change(*pNet);
    // Each case starts from a freshly learned network, so one change does not carry into the next.
    // nCells sets how many values the case holds.
    EXPECT_EQ(CNNCategorizer(pNet.get()).CheckCase(CInstance(c.nCells)), c.pszMessage) << c.pszCase;
  }
}

TEST_F(NNCategorizerTest, MoreClassesThanInputsGetAnOutputEach) {
  // One input, so one hidden node, and three outputs.
  const auto pData = MakeData({"a", "b", "c"}, {{"x", ATT_CONTINUOUS, {"continuous"}}},
                              {{"1", "a"}, {"2", "b"}, {"3", "c"}});
  const auto pNet = NetworkOf(*pData);
  ASSERT_EQ(pNet->m_nInputs, 1);
  ASSERT_EQ(pNet->m_nOutputs, 3);
  // Hand-set weights replace the learned ones so the expected outputs can be computed here.
  pNet->m_ppdW1 = {{0.75}};
  pNet->m_pdBias1 = {-0.25};
  pNet->m_ppdW2 = {{-2.0, 1.5, 3.0}};
  pNet->m_pdBias2 = {0.5, -1.0, -0.5};
  CInstance inst(1);
  inst.SetContinuous(0, 0.7);

  CNNCategorizer categorizer(pNet.get());
  const int nBest = categorizer.Classify(&inst);
  const CSigmoidTable& f = CSigmoidTable::Shared();
  // The hidden node's sum is 0.7 x 0.75 - 0.25 = 0.275 before activation.
  const double dHidden = f.Activate(0.7 * 0.75 - 0.25);
  // Each output is the hidden value times its weight plus its bias, passed through the same shared
  // table, so exact equality holds.
  const std::vector<double> expected = {f.Activate(dHidden * -2.0 + 0.5),
                                        f.Activate(dHidden * 1.5 - 1.0),
                                        f.Activate(dHidden * 3.0 - 0.5)};
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(categorizer.GetOutput(m), expected[static_cast<size_t>(m)]) << m;
  }
  EXPECT_EQ(nBest, 2);
  EXPECT_TRUE(m_boxes.GetShown().empty()) << "the trace file was written";

  // With every second-layer weight and bias 0, each output is the activation of 0, which is a
  // three-way tie.
  pNet->m_ppdW2 = {{0.0, 0.0, 0.0}};
  pNet->m_pdBias2 = {0.0, 0.0, 0.0};
  // The tie goes to the first index.
  EXPECT_EQ(categorizer.Classify(&inst), 0) << "equal outputs: the first";
}

}  // namespace
}  // namespace synapsor
