// librarytrace_test <library file> <name>: loads and unloads a deliverable
// library and fails unless it traced exactly its load and its unload.

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "core/platform/sinks.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: librarytrace_test <library file> <name>\n");
    return 2;
  }
  const std::string strName = argv[2];
  std::string strTrace;
  SetTraceSink([&strTrace](const std::string& strText) { strTrace += strText; });
  void* pLibrary = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (pLibrary == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 1;
  }
  const std::string strLoaded = strName + ".DLL Initializing!\n";
  const std::string strUnloaded = strLoaded + strName + ".DLL Terminating!\n";
  const bool bLoaded = strTrace == strLoaded;
  if (dlclose(pLibrary) != 0) {
    std::fprintf(stderr, "cannot unload %s: %s\n", argv[1], dlerror());
    return 1;
  }
  if (!bLoaded || strTrace != strUnloaded) {
    std::fprintf(stderr, "traced:\n%s\nexpected:\n%s", strTrace.c_str(), strUnloaded.c_str());
    return 1;
  }
  return 0;
}
