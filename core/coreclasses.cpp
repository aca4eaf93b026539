#include "core/data/dataclasses.h"
#include "core/naivebayes/naivebayesclasses.h"
#include "core/platform/runtimeclass.h"

void RegisterCoreClasses() {
  RegisterDataClasses();
  RegisterNaiveBayesClasses();
}
