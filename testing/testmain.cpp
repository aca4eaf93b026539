/*
 * Sets the locale and assertion handling, then runs all registered tests.
 */
#include <gtest/gtest.h>

#include "testing/testrun.h"

int main(int argc, char** argv) {
  testing_support::PrepareTestRun();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
