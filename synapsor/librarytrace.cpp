#include "core/platform/librarytrace.h"

namespace synapsor {

namespace {

const CLibraryTrace libraryTrace("synapsor");

}  // namespace

}  // namespace synapsor
