#pragma once

#include <clocale>
#include <stdexcept>
#include <string>

#include "core/platform/sinks.h"

namespace testing_support {

// What every test main sets up first: the C locale for numbers and times, and
// assertions that fail the test that broke them instead of ending the run.
inline void PrepareTestRun() {
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  SetAssertSink([](const char* pszFile, int nLine, const char* pszExpression) {
    throw std::logic_error(std::string("assertion failed: ") + pszExpression + " at " + pszFile +
                           ":" + std::to_string(nLine));
  });
}

}  // namespace testing_support
