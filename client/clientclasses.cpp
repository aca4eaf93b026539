/*
 * Registers the session class so archives naming it can be read.
 */
#include "client/clientclasses.h"

#include "client/minedata.h"
#include "core/platform/runtimeclass.h"

namespace velkor {

void RegisterClientClasses() {
  CRuntimeClass::Register(RUNTIME_CLASS(CMineData));
}

}  // namespace velkor
