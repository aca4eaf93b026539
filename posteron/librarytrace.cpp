#include "core/platform/librarytrace.h"

namespace posteron {

namespace {

const CLibraryTrace libraryTrace("posteron");

}  // namespace

}  // namespace posteron
