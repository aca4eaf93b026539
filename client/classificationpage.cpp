#include "client/classificationpage.h"

#include "client/velkordlg.h"
#include "core/models/ardata.h"
#include "core/models/nndata.h"
#include "core/models/tcontour.h"
#include "core/naivebayes/bayesdata.h"

namespace velkor {

CClassificationPage::CClassificationPage(CVelkorDlg* pOwner)
    : CPropertyPage("Mine Data"),
      m_pOwner(pOwner),
      m_subscription(pOwner->GetSessionHook().Subscribe(
          [this](const CObject* pModel) { OnModelDeleting(pModel); },
          [this] { m_pTrain = m_pTest = nullptr; })) {}

void CClassificationPage::SetData(CData* pTrain, CData* pTest) {
  m_pTrain = pTrain;
  m_pTest = pTest;
  m_bHasTree = m_bHasBayes = m_bHasNN = m_bHasRules = 0;
}

void CClassificationPage::SetTreeModel(CTContour* pTree) {
  SetModel(pTree, m_pTree, m_bHasTree, kindTree);
}

void CClassificationPage::SetNNModel(CNNData* pNetwork) {
  SetModel(pNetwork, m_pNN, m_bHasNN, kindNN);
}

void CClassificationPage::SetBayesModel(CBayesData* pBayes) {
  SetModel(pBayes, m_pBayes, m_bHasBayes, kindBayes);
}

void CClassificationPage::SetRulesModel(CARData* pRules) {
  SetModel(pRules, m_pRules, m_bHasRules, kindRules);
}

template <typename Model>
void CClassificationPage::SetModel(Model* pModel, Model*& pCurrent, int& bHas, int nKind) {
  pCurrent = pModel;
  bHas = 1;
  m_nCurrentKind = nKind;
}

void CClassificationPage::OnLearningStopped() {}

CObject* CClassificationPage::GetCurrentModel() const {
  switch (m_nCurrentKind) {
    case kindTree:
      return m_bHasTree ? m_pTree : nullptr;
    case kindNN:
      return m_bHasNN ? m_pNN : nullptr;
    case kindBayes:
      return m_bHasBayes ? m_pBayes : nullptr;
    case kindRules:
      return m_bHasRules ? m_pRules : nullptr;
    default:
      return nullptr;
  }
}

void CClassificationPage::OnModelDeleting(const CObject* pModel) {
  Forget(pModel, m_pTree, m_bHasTree);
  Forget(pModel, m_pNN, m_bHasNN);
  Forget(pModel, m_pBayes, m_bHasBayes);
  Forget(pModel, m_pRules, m_bHasRules);
}

template <typename Model>
void CClassificationPage::Forget(const CObject* pModel, Model*& pCurrent, int& bHas) {
  if (pModel == pCurrent) {
    pCurrent = nullptr;
    bHas = 0;
  }
}

}  // namespace velkor
