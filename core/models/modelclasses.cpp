/*
 * Registers the model classes listed here with the runtime class registry, so that loading can
 * create an object from a class name found in an archive.
 */
#include "core/models/modelclasses.h"

#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/arresultobject.h"
#include "core/models/cfidata.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/nboption.h"
#include "core/models/nbresultobject.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/nnresultobject.h"
#include "core/models/ruledata.h"
#include "core/models/sets.h"
#include "core/models/tcontour.h"
#include "core/models/tedge.h"
#include "core/models/tnode.h"
#include "core/models/treedata.h"

void RegisterModelClasses() {
  // A class left out of this list is not found by CRuntimeClass::FromName; the registration test
  // checks each name in kArchiveClasses against it.
  for (const CRuntimeClass* pClass : {
           RUNTIME_CLASS(CConnectionObject),
           RUNTIME_CLASS(CLoginObject),
           RUNTIME_CLASS(CLoginResultObject),
           RUNTIME_CLASS(CDTResultObject),
           RUNTIME_CLASS(CTreeData),
           RUNTIME_CLASS(CNNResultObject),
           RUNTIME_CLASS(CNBResultObject),
           RUNTIME_CLASS(CARResultObject),
           RUNTIME_CLASS(CARData),
           RUNTIME_CLASS(CDTOption),
           RUNTIME_CLASS(CNNOption),
           RUNTIME_CLASS(CNBOption),
           RUNTIME_CLASS(CAROption),
           RUNTIME_CLASS(CTContour),
           RUNTIME_CLASS(CTNode),
           RUNTIME_CLASS(CTEdge),
           RUNTIME_CLASS(CNNData),
           RUNTIME_CLASS(sets),
           RUNTIME_CLASS(CCFIData),
           RUNTIME_CLASS(CRuleData),
       }) {
    CRuntimeClass::Register(pClass);
  }
}
