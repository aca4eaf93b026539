/*
 * Registers the runtime classes of CBayesData, CPie and CDrawInfo, one call each.
 */
#include "core/naivebayes/naivebayesclasses.h"

#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/pie.h"

void RegisterNaiveBayesClasses() {
  CRuntimeClass::Register(RUNTIME_CLASS(CBayesData));
  CRuntimeClass::Register(RUNTIME_CLASS(CPie));
  CRuntimeClass::Register(RUNTIME_CLASS(CDrawInfo));
}
