#include "core/platform/librarytrace.h"

namespace implicor {

namespace {

const CLibraryTrace libraryTrace("implicor");

}  // namespace

}  // namespace implicor
