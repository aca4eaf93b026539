#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

#include "core/platform/sinks.h"

int main(int argc, char** argv) {
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  // A failed assertion fails the test that broke it instead of ending the run.
  SetAssertSink([](const char* pszFile, int nLine, const char* pszExpression) {
    throw std::logic_error(std::string("assertion failed: ") + pszExpression + " at " + pszFile +
                           ":" + std::to_string(nLine));
  });
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
