#include "client/minedata.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "client/resultkinds.h"
#include "client/sessionhook.h"
#include "core/data/attributetables.h"
#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/dtoption.h"
#include "core/models/nboption.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/tcontour.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/archive.h"
#include "core/platform/heapblock.h"
#include "core/platform/sinks.h"

namespace velkor {

IMPLEMENT_SERIAL(CMineData, CObject, 1)

namespace {

void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "session: " + strReason);
}

template <typename T>
std::unique_ptr<T> ReadOwned(CArchive& ar) {
  return std::unique_ptr<T>(static_cast<T*>(ar.ReadObject(T::GetThisClass())));
}

char* DupOrNull(const char* pszText) {
  return pszText != nullptr ? CData::DupString(pszText) : nullptr;
}

// Fills the empty data set `to` with the attributes of `from` that the mask
// selects, in their order, and every case with just those cells and the
// class. Every table and text is a block of its own on the C heap.
void Project(const CData& from, const std::vector<int32_t>& mask, CData& to) {
  std::vector<int> selected;
  for (int a = 0; a < from.NumAttributes(); ++a) {
    if (mask[static_cast<size_t>(a)] == 1) {
      selected.push_back(a);
    }
  }
  const int n = static_cast<int>(selected.size());

  to.m_nMaxValues = from.m_nMaxValues;
  to.m_ppszClassName = HeapAlloc<char*>(static_cast<size_t>(from.NumClasses()));
  to.m_nLastClass = from.m_nLastClass;
  for (int c = 0; c < from.NumClasses(); ++c) {
    to.m_ppszClassName[c] = DupOrNull(from.m_ppszClassName[c]);
  }

  to.m_ppszAttName = HeapAlloc<char*>(static_cast<size_t>(n));
  to.m_pAttType = HeapAlloc<unsigned char>(static_cast<size_t>(n));
  to.m_pnValueCount = HeapAlloc<int16_t>(static_cast<size_t>(n));
  to.m_pppszValueName = HeapAlloc<char**>(static_cast<size_t>(n));
  to.m_nLastAtt = static_cast<int16_t>(n - 1);
  for (int d = 0; d < n; ++d) {
    const int a = selected[static_cast<size_t>(d)];
    const unsigned char kind = from.m_pAttType[a];
    const int nValues = from.m_pnValueCount[a];
    to.m_pAttType[d] = kind;
    to.m_pnValueCount[d] = from.m_pnValueCount[a];
    to.m_ppszAttName[d] = DupOrNull(from.m_ppszAttName[a]);
    // A discrete attribute's values 1 to N; any other attribute's keyword at 1.
    const bool bDiscrete = kind == ATT_DISCRETE;
    char** ppszValues = to.m_pppszValueName[d] = HeapAlloc<char*>(ValueTableSize(kind, nValues));
    if (const char* const* ppszFrom = from.m_pppszValueName[a]) {
      for (int v = 1; v <= (bDiscrete ? nValues : 1); ++v) {
        ppszValues[v] = DupOrNull(ppszFrom[v]);
      }
    }
  }

  to.m_ppItems = HeapAlloc<AttValue*>(static_cast<size_t>(from.NumItems()));
  to.m_nLastItem = from.m_nLastItem;
  for (int i = 0; i < from.NumItems(); ++i) {
    const AttValue* pFrom = from.m_ppItems[i];
    AttValue* pTo = to.m_ppItems[i] = to.NewRow(static_cast<size_t>(n) + 1);
    for (int d = 0; d < n; ++d) {
      const int a = selected[static_cast<size_t>(d)];
      switch (from.m_pAttType[a]) {
        case ATT_CONTINUOUS:
          pTo[d] = pFrom[a];
          break;
        case ATT_IGNORE:
          break;
        default:
          pTo[d].nValue = pFrom[a].nValue;
          break;
      }
    }
    pTo[n].nValue = pFrom[from.NumAttributes()].nValue;
  }
}

// The test set is read with the training set's names file: the same
// classes, attributes, kinds and value counts. Readers index one set's
// tables with the other's values.
bool SameSchema(const CData& a, const CData& b) {
  if (a.m_nLastAtt != b.m_nLastAtt || a.m_nLastClass != b.m_nLastClass) {
    return false;
  }
  for (int i = 0; i < a.NumAttributes(); ++i) {
    if (a.m_pAttType[i] != b.m_pAttType[i] || a.m_pnValueCount[i] != b.m_pnValueCount[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

CMineData::CMineData()
    : m_pNBOption(std::make_unique<CNBOption>()),
      m_pNNOption(std::make_unique<CNNOption>()),
      m_pDTOption(std::make_unique<CDTOption>()),
      m_pAROption(std::make_unique<CAROption>()) {}

CMineData::~CMineData() {
  FreeData();
  FreeResults();
}

void CMineData::FreeData() {
  if (m_pHook != nullptr && (m_pTrain || m_pTest || m_pSelTrain || m_pSelTest)) {
    m_pHook->NotifyDataReplacing();
  }
  m_pTrain.reset();
  m_pTest.reset();
  m_pSelTrain.reset();
  m_pSelTest.reset();
  m_pnSelected.clear();
}

void CMineData::FreeResults() {
  while (GetResultCount() > 0) {
    RemoveResult(GetResultCount() - 1);
  }
}

void CMineData::NewData(std::unique_ptr<CData> pTrain, std::unique_ptr<CData> pTest) {
  FreeData();
  FreeResults();
  m_pTrain = std::move(pTrain);
  m_pTest = std::move(pTest);
}

void CMineData::InitSelection() {
  VASSERT(m_pTrain != nullptr);
  m_pnSelected.assign(static_cast<size_t>(m_pTrain->NumAttributes()), 1);
}

void CMineData::SetSelected(int nAtt, int nFlag) {
  VASSERT(nAtt >= 0 && static_cast<size_t>(nAtt) < m_pnSelected.size());
  m_pnSelected[static_cast<size_t>(nAtt)] = nFlag;
}

int CMineData::IsSelected(int nAtt) const {
  VASSERT(nAtt >= 0 && static_cast<size_t>(nAtt) < m_pnSelected.size());
  return m_pnSelected[static_cast<size_t>(nAtt)];
}

void CMineData::BuildSelectedData() {
  VASSERT(m_pTrain != nullptr && m_pTest != nullptr);
  VASSERT(m_pnSelected.size() == static_cast<size_t>(m_pTrain->NumAttributes()));
  if (m_pHook != nullptr) {
    m_pHook->NotifyDataReplacing();
  }
  m_pSelTrain.reset();
  m_pSelTest.reset();
  auto pSelTrain = std::make_unique<CData>();
  auto pSelTest = std::make_unique<CData>();
  Project(*m_pTrain, m_pnSelected, *pSelTrain);
  Project(*m_pTest, m_pnSelected, *pSelTest);
  m_pSelTrain = std::move(pSelTrain);
  m_pSelTest = std::move(pSelTest);
}

void CMineData::AddResult(std::unique_ptr<CTContour> pTree) {
  AddModel(std::move(pTree));
}

void CMineData::AddResult(std::unique_ptr<CNNData> pNetwork) {
  AddModel(std::move(pNetwork));
}

void CMineData::AddResult(std::unique_ptr<CBayesData> pBayes) {
  AddModel(std::move(pBayes));
}

void CMineData::AddResult(std::unique_ptr<CARData> pRules) {
  AddModel(std::move(pRules));
}

void CMineData::AddModel(std::unique_ptr<CObject> pModel) {
  VASSERT(pModel != nullptr);
  m_arrResults.Add(pModel.release());
}

void CMineData::RemoveResult(int nIndex) {
  const std::unique_ptr<CObject> pModel(m_arrResults.GetAt(nIndex));
  if (m_pHook != nullptr) {
    m_pHook->NotifyModelDeleting(pModel.get());
  }
  m_arrResults.RemoveAt(nIndex);
  if (nIndex < m_arrLabels.GetSize()) {
    m_arrLabels.RemoveAt(nIndex);
  }
  if (nIndex < m_arrTags.GetSize()) {
    m_arrTags.RemoveAt(nIndex);
  }
}

void CMineData::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

void CMineData::Store(CArchive& ar) {
  ar << static_cast<const CObject*>(m_pTrain.get()) << static_cast<const CObject*>(m_pTest.get());
  m_arrResults.Serialize(ar);
  m_arrLabels.Serialize(ar);
  m_arrTags.Serialize(ar);
  ar << static_cast<const CObject*>(m_pNBOption.get())
     << static_cast<const CObject*>(m_pNNOption.get())
     << static_cast<const CObject*>(m_pDTOption.get())
     << static_cast<const CObject*>(m_pAROption.get());
  ar << m_strLog << m_strNamesFile << m_strDataFile << m_strTestFile << m_strExtraFile;
  if (m_pTrain != nullptr) {
    VASSERT(m_pnSelected.size() == static_cast<size_t>(m_pTrain->NumAttributes()));
    for (const int32_t nFlag : m_pnSelected) {
      ar << nFlag;
    }
  }
}

void CMineData::Load(CArchive& ar) {
  std::unique_ptr<CData> pTrain = ReadOwned<CData>(ar);
  std::unique_ptr<CData> pTest = ReadOwned<CData>(ar);
  CObArray arrRead;
  arrRead.Serialize(ar);
  std::vector<std::unique_ptr<CObject>> results;
  for (CObject* pModel : arrRead) {
    results.emplace_back(pModel);
  }
  CStringArray arrLabels;
  CStringArray arrTags;
  arrLabels.Serialize(ar);
  arrTags.Serialize(ar);
  std::unique_ptr<CNBOption> pNBOption = ReadOwned<CNBOption>(ar);
  std::unique_ptr<CNNOption> pNNOption = ReadOwned<CNNOption>(ar);
  std::unique_ptr<CDTOption> pDTOption = ReadOwned<CDTOption>(ar);
  std::unique_ptr<CAROption> pAROption = ReadOwned<CAROption>(ar);
  std::string strLog;
  std::string strNamesFile;
  std::string strDataFile;
  std::string strTestFile;
  std::string strExtraFile;
  ar >> strLog >> strNamesFile >> strDataFile >> strTestFile >> strExtraFile;
  std::vector<int32_t> mask;
  if (pTrain != nullptr) {
    const size_t nAtts = static_cast<size_t>(pTrain->NumAttributes());
    ar.CheckAvailable(nAtts, 4);
    mask.resize(nAtts);
    for (int32_t& nFlag : mask) {
      ar >> nFlag;
    }
  }

  if (pTrain == nullptr || pTest == nullptr) {
    Throw("it holds no training or test set");
  }
  if (!SameSchema(*pTrain, *pTest)) {
    Throw("its training and test sets have different attributes or classes");
  }
  if (pNBOption == nullptr || pNNOption == nullptr || pDTOption == nullptr ||
      pAROption == nullptr) {
    Throw("an option object is missing");
  }
  if (arrLabels.GetSize() != static_cast<int>(results.size()) ||
      arrTags.GetSize() != static_cast<int>(results.size())) {
    Throw("it lists " + std::to_string(results.size()) + " models with " +
          std::to_string(arrLabels.GetSize()) + " entries and " +
          std::to_string(arrTags.GetSize()) + " tags");
  }
  for (size_t i = 0; i < results.size(); ++i) {
    const char* pszClass = ModelClassOfTag(arrTags.GetAt(static_cast<int>(i)));
    const CObject* pModel = results[i].get();
    if (pModel == nullptr || pszClass == nullptr ||
        std::string_view(pModel->GetRuntimeClass()->m_lpszClassName) != pszClass ||
        !IsUsableModel(*pModel)) {
      Throw("model " + std::to_string(i + 1) + " does not match its tag \"" +
            arrTags.GetAt(static_cast<int>(i)) + "\"");
    }
  }

  FreeData();
  FreeResults();
  m_pTrain = std::move(pTrain);
  m_pTest = std::move(pTest);
  m_pnSelected = std::move(mask);
  for (auto& pModel : results) {
    m_arrResults.Add(pModel.release());
  }
  m_arrLabels = std::move(arrLabels);
  m_arrTags = std::move(arrTags);
  m_pNBOption = std::move(pNBOption);
  m_pNNOption = std::move(pNNOption);
  m_pDTOption = std::move(pDTOption);
  m_pAROption = std::move(pAROption);
  m_strLog = std::move(strLog);
  m_strNamesFile = std::move(strNamesFile);
  m_strDataFile = std::move(strDataFile);
  m_strTestFile = std::move(strTestFile);
  m_strExtraFile = std::move(strExtraFile);
}

}  // namespace velkor
