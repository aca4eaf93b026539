#include "core/platform/librarytrace.h"

namespace synaptra {

namespace {

const CLibraryTrace libraryTrace("synaptra");

}  // namespace

}  // namespace synaptra
