#pragma once

#include "client/sessionhook.h"
#include "gui/platform/propertypage.h"

class CARData;
class CBayesData;
class CData;
class CNNData;
class CObject;
class CTContour;

namespace velkor {

class CVelkorDlg;

// The "Mine Data" tab: learning requests and the model that is current on
// the page. The page never owns a model: the session does, and the page
// forgets a model the session is about to delete.
class CClassificationPage : public CPropertyPage {
 public:
  // Kinds of the current model.
  enum { kindNone = -1, kindTree = 0, kindNN = 1, kindBayes = 2, kindRules = 3 };

  explicit CClassificationPage(CVelkorDlg* pOwner);

  // Takes the session's projected sets; the models given before no longer
  // count until they are given again.
  void SetData(CData* pTrain, CData* pTest);
  // Each makes the model the page's current model of its kind.
  void SetTreeModel(CTContour* pTree);
  void SetNNModel(CNNData* pNetwork);
  void SetBayesModel(CBayesData* pBayes);
  void SetRulesModel(CARData* pRules);
  void OnLearningStopped();

  int GetCurrentKind() const { return m_nCurrentKind; }
  // The model of the current kind, when one was given since the last
  // SetData and still exists; null otherwise.
  CObject* GetCurrentModel() const;

 private:
  template <typename Model>
  void SetModel(Model* pModel, Model*& pCurrent, int& bHas, int nKind);
  void OnModelDeleting(const CObject* pModel);
  // Drops the model of a kind when it is the one about to be deleted.
  template <typename Model>
  static void Forget(const CObject* pModel, Model*& pCurrent, int& bHas);

  CVelkorDlg* m_pOwner;
  CData* m_pTrain = nullptr;
  CData* m_pTest = nullptr;
  int m_bHasTree = 0;
  int m_bHasBayes = 0;
  int m_bHasNN = 0;
  int m_bHasRules = 0;
  int m_nCurrentKind = kindNone;
  CTContour* m_pTree = nullptr;
  CBayesData* m_pBayes = nullptr;
  CNNData* m_pNN = nullptr;
  CARData* m_pRules = nullptr;
  CSessionHook::CSubscription m_subscription;
};

}  // namespace velkor
