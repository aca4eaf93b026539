/*
 * Checks CInstance's cell states: new cells are unknown, a name makes a cell discrete, and Reset
 * keeps the count while clearing every cell.
 */
#include "core/data/instance.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/assertions.h"

namespace {

TEST(InstanceTest, NewCellsAreUnknown) {
  const CInstance instance(3);
  EXPECT_EQ(instance.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(instance.IsUnknown(i));
  }
  EXPECT_EQ(CInstance().GetCount(), 0);
}

TEST(InstanceTest, NameMakesTheCellDiscrete) {
  CInstance instance(1);
  instance.SetContinuous(0, 2.5);
  EXPECT_TRUE(instance.IsContinuous(0));
  instance.SetName(0, "sunny");
  EXPECT_FALSE(instance.IsUnknown(0));
  EXPECT_FALSE(instance.IsContinuous(0));
  EXPECT_EQ(instance.GetName(0), "sunny");
}

// SetUnknown only marks the cell; the discrete index stays stored beneath the mark.
TEST(InstanceTest, UnknownKeepsTheOldValue) {
  CInstance instance(1);
  instance.SetDiscrete(0, 4);
  instance.SetUnknown(0);
  EXPECT_TRUE(instance.IsUnknown(0));
  instance.SetName(0, "x");  // known again, and the index is still there
  EXPECT_EQ(instance.GetDiscrete(0), 4);
}

TEST(InstanceTest, ResetKeepsTheCount) {
  CInstance instance(2);
  instance.SetContinuous(0, 1.0);
  instance.SetDiscrete(1, 2);
  instance.Reset();
  EXPECT_EQ(instance.GetCount(), 2);
  EXPECT_TRUE(instance.IsUnknown(0));
  EXPECT_TRUE(instance.IsUnknown(1));
}

// Broken preconditions throw std::logic_error only in builds with assertions; elsewhere the test
// is skipped.
TEST(InstanceTest, PreconditionsAreAsserted) {
  SKIP_WITHOUT_ASSERTIONS();
  CInstance instance(1);
  EXPECT_THROW(instance.GetContinuous(0), std::logic_error);   // unknown
  EXPECT_THROW(instance.SetDiscrete(1, 1), std::logic_error);  // beyond the count
  // A default instance has no array, so any index fails the first assertion.
  CInstance empty;
  EXPECT_THROW(empty.IsUnknown(0), std::logic_error);
}

}  // namespace
