#include "core/platform/librarytrace.h"

namespace likelor {

namespace {

const CLibraryTrace libraryTrace("likelor");

}  // namespace

}  // namespace likelor
