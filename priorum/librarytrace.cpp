#include "core/platform/sinks.h"

namespace priorum {

namespace {

// Traces the library's load and unload.
class CLibraryTrace {
 public:
  CLibraryTrace() { Trace("priorum.DLL Initializing!\n"); }
  ~CLibraryTrace() { Trace("priorum.DLL Terminating!\n"); }
  CLibraryTrace(const CLibraryTrace&) = delete;
  CLibraryTrace& operator=(const CLibraryTrace&) = delete;
};

const CLibraryTrace libraryTrace;

}  // namespace

}  // namespace priorum
