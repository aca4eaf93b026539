#include "core/platform/librarytrace.h"

namespace priorum {

namespace {

const CLibraryTrace libraryTrace("priorum");

}  // namespace

}  // namespace priorum
