/*
 * Checks the layout and the encoded inputs of each case of a sample holding every attribute kind.
 */
#include "server/learners/inputencoder.h"

#include <gtest/gtest.h>

#include "testing/databuilder.h"

namespace velkor_server {
namespace {

TEST(InputEncoderTest, EncodesCasesAsTheNetworkClassifierDoes) {
  const auto pData = testing_support::MakeEveryKind();
  const CInputEncoder encoder(*pData);
  ASSERT_EQ(encoder.GetInputCount(), 8);
  EXPECT_EQ(encoder.GetContinuousInputs(), std::vector<int>{5});
  const std::vector<std::vector<double>> expected = {
      {-1, -1, 1, -1, -1, 0.5, 0, 0},
      {-1, -1, -1, 1, 1, -2, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (int i = 0; i < pData->NumItems(); ++i) {
    // Filled with 99 so that an input Encode leaves unwritten shows as a mismatch.
    std::vector<double> inputs(8, 99.0);
    encoder.Encode(pData->m_ppItems[i], inputs.data());
    EXPECT_EQ(inputs, expected[static_cast<size_t>(i)]) << "case " << i;
  }
}

}  // namespace
}  // namespace velkor_server
