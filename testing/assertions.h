#pragma once

#include <gtest/gtest.h>

// Tests of VASSERT preconditions only mean something where assertions are
// compiled in; a release build skips them.
#ifdef NDEBUG
#define SKIP_WITHOUT_ASSERTIONS() GTEST_SKIP() << "assertions are compiled out"
#else
#define SKIP_WITHOUT_ASSERTIONS() static_cast<void>(0)
#endif
