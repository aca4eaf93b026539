/*
 * Loads and unloads the priorum shared library with dlopen and checks, through a temporary trace
 * sink, that each step writes exactly its one trace line.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "core/platform/sinks.h"

namespace {

TEST(PriorumLibrary, TracesItsLoadAndUnload) {
  std::string strTrace;
  const TraceSink previous =
      SetTraceSink([&strTrace](const std::string& strText) { strTrace += strText; });
  void* pLibrary = dlopen(PRIORUM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(pLibrary, nullptr) << dlerror();
  EXPECT_EQ(strTrace, "priorum.DLL Initializing!\n");
  EXPECT_EQ(dlclose(pLibrary), 0);
  EXPECT_EQ(strTrace, "priorum.DLL Initializing!\npriorum.DLL Terminating!\n");
  // Restores the earlier sink so later tests do not trace into this local string.
  SetTraceSink(previous);
}

}  // namespace
