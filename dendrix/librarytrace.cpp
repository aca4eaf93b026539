#include "core/platform/librarytrace.h"

namespace dendrix {

namespace {

const CLibraryTrace libraryTrace("dendrix");

}  // namespace

}  // namespace dendrix
