#include "core/data/dataclasses.h"
#include "core/platform/runtimeclass.h"

void RegisterCoreClasses() {
  RegisterDataClasses();
}
