/*
 * Registers CData's runtime class so an archive can create it on load.
 */
#include "core/data/dataclasses.h"

#include "core/data/data.h"

void RegisterDataClasses() {
  CRuntimeClass::Register(RUNTIME_CLASS(CData));
}
