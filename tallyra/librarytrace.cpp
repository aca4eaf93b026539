#include "core/platform/librarytrace.h"

namespace tallyra {

namespace {

const CLibraryTrace libraryTrace("tallyra");

}  // namespace

}  // namespace tallyra
