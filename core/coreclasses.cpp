/*
 * Registers the data, model and naive Bayes runtime classes through one entry point.
 */
#include "core/data/dataclasses.h"
#include "core/models/modelclasses.h"
#include "core/naivebayes/naivebayesclasses.h"
#include "core/platform/runtimeclass.h"

void RegisterCoreClasses() {
  RegisterDataClasses();
  RegisterModelClasses();
  RegisterNaiveBayesClasses();
}
