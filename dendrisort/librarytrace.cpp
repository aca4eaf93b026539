/*
 * Defines one library-wide CLibraryTrace object named for dendrisort.
 */
#include "core/platform/librarytrace.h"

namespace dendrisort {

namespace {

const CLibraryTrace libraryTrace("dendrisort");

}  // namespace

}  // namespace dendrisort
