#include "core/data/dataclasses.h"
#include "core/models/modelclasses.h"
#include "core/platform/runtimeclass.h"

void RegisterCoreClasses() {
  RegisterDataClasses();
  RegisterModelClasses();
}
