/*
 * Implements the mining session: ownership of the data sets, the attribute mask and its
 * projections, the models with their labels and tags, and the archive format. Data enters through
 * NewData; InitSelection and SetSelected shape the mask; BuildSelectedData projects both sets onto
 * it with Project. Each model goes in through AddResult, and its label and tag are added
 * separately; Check requires all three to line up before a store and after a load. Load fills a
 * temporary session and moves its contents in only after Check passes. The hook is told before
 * data or models are freed.
 */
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

// Registers the class for archive reading with schema 1.
IMPLEMENT_SERIAL(CMineData, CObject, 1)

namespace {

// Every session error is raised as a generic archive exception with "session: " before the reason,
// so callers meet it like any unreadable archive.
void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "session: " + strReason);
}

// Reads one object, passing T's runtime class, and takes ownership of it.
template <typename T>
std::unique_ptr<T> ReadOwned(CArchive& ar) {
  return std::unique_ptr<T>(static_cast<T*>(ar.ReadObject(T::GetThisClass())));
}

// A null name stays null instead of being duplicated.
char* DupOrNull(const char* pszText) {
  return pszText != nullptr ? CData::DupString(pszText) : nullptr;
}

// Fills the empty data set `to` with the attributes of `from` that the mask
// selects, in their order, and every case with just those cells and the
// class. Every table and text is a block of its own on the C heap.
void Project(const CData& from, const std::vector<int32_t>& mask, CData& to) {
  // Only mask entries equal to 1 select. For example, mask {1,0,1} over three attributes gives
  // selected {0,2} and n 2.
  std::vector<int> selected;
  for (int a = 0; a < from.NumAttributes(); ++a) {
    if (mask[static_cast<size_t>(a)] == 1) {
      selected.push_back(a);
    }
  }
  const int n = static_cast<int>(selected.size());

  // The class table is copied whole: projecting removes attributes, never classes.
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
  // m_nLastAtt holds the last index, so with nothing selected it becomes -1.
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
    // ValueTableSize sizes the table from the kind and the value count; the copy below starts at
    // index 1 and never writes index 0.
    char** ppszValues = to.m_pppszValueName[d] = HeapAlloc<char*>(ValueTableSize(kind, nValues));
    // A source attribute without a value table leaves the new table as allocated.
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
    // Each new row holds n attribute cells plus the class at index n, so n 2 gives three cells.
    AttValue* pTo = to.m_ppItems[i] = to.NewRow(static_cast<size_t>(n) + 1);
    for (int d = 0; d < n; ++d) {
      const int a = selected[static_cast<size_t>(d)];
      switch (from.m_pAttType[a]) {
        // A continuous cell copies the whole value, an ignored attribute leaves the fresh cell as
        // it is, and any other kind copies the value index.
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
    // The class cell follows the last attribute in both rows: at NumAttributes in the source and
    // at n in the projection.
    pTo[n].nValue = pFrom[from.NumAttributes()].nValue;
  }
}

}  // namespace

// The four option objects exist from construction on, as Check requires.
CMineData::CMineData()
    : m_pNBOption(std::make_unique<CNBOption>()),
      m_pNNOption(std::make_unique<CNNOption>()),
      m_pDTOption(std::make_unique<CDTOption>()),
      m_pAROption(std::make_unique<CAROption>()) {}

// The destructor frees through FreeData and RemoveResult, so a hook still set hears of each
// deletion here too.
CMineData::~CMineData() {
  FreeData();
  FreeResults();
}

void CMineData::FreeData() {
  // The hook is told only when at least one set exists, so freeing an empty session stays silent.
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
  // Models are removed from the end, and each removal notifies the hook.
  while (GetResultCount() > 0) {
    RemoveResult(GetResultCount() - 1);
  }
}

void CMineData::NewData(std::unique_ptr<CData> pTrain, std::unique_ptr<CData> pTest) {
  // Freeing first lets the hook see the old data and models before the new sets arrive.
  FreeData();
  FreeResults();
  m_pTrain = std::move(pTrain);
  m_pTest = std::move(pTest);
}

void CMineData::InitSelection() {
  VASSERT(m_pTrain != nullptr);
  // The mask gets one entry per training attribute, each 1.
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
  // Unlike FreeData, this notifies the hook unconditionally, even before any projection exists.
  if (m_pHook != nullptr) {
    m_pHook->NotifyDataReplacing();
  }
  m_pSelTrain.reset();
  m_pSelTest.reset();
  // Both projections are built in locals and moved in only after both finish, so a throw leaves
  // both members null rather than one half-built.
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
  // The array holds the raw pointer; RemoveResult wraps it in a unique_ptr again to delete it.
  m_arrResults.Add(pModel.release());
}

void CMineData::RemoveResult(int nIndex) {
  // Wrapping the model first deletes it when the function returns, after the hook has seen it and
  // the array has let it go.
  const std::unique_ptr<CObject> pModel(m_arrResults.GetAt(nIndex));
  if (m_pHook != nullptr) {
    m_pHook->NotifyModelDeleting(pModel.get());
  }
  m_arrResults.RemoveAt(nIndex);
  // Labels and tags are added separately from models, so each is removed only when that index
  // exists.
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

void CMineData::Check() const {
  if (m_pTrain == nullptr || m_pTest == nullptr) {
    Throw("it holds no training or test set");
  }
  // The mask is the training set's and selects the test set's attributes as
  // well; each set's values and classes are read with that set's own tables.
  if (m_pTest->NumAttributes() != m_pTrain->NumAttributes()) {
    Throw("its test set has " + std::to_string(m_pTest->NumAttributes()) +
          " attributes, its training set " + std::to_string(m_pTrain->NumAttributes()));
  }
  if (m_pnSelected.size() != static_cast<size_t>(m_pTrain->NumAttributes())) {
    Throw("its selection has " + std::to_string(m_pnSelected.size()) + " entries for " +
          std::to_string(m_pTrain->NumAttributes()) + " attributes");
  }
  if (m_pNBOption == nullptr || m_pNNOption == nullptr || m_pDTOption == nullptr ||
      m_pAROption == nullptr) {
    Throw("an option object is missing");
  }
  const int nResults = GetResultCount();
  if (m_arrLabels.GetSize() != nResults || m_arrTags.GetSize() != nResults) {
    Throw("it lists " + std::to_string(nResults) + " models with " +
          std::to_string(m_arrLabels.GetSize()) + " entries and " +
          std::to_string(m_arrTags.GetSize()) + " tags");
  }
  for (int i = 0; i < nResults; ++i) {
    // The tag must map through ModelClassOfTag to the model's runtime class name, and
    // IsUsableModel must accept the model; a tag that gives null fails.
    const char* pszClass = ModelClassOfTag(m_arrTags.GetAt(i));
    const CObject* pModel = m_arrResults.GetAt(i);
    if (pModel == nullptr || pszClass == nullptr ||
        std::string_view(pModel->GetRuntimeClass()->m_lpszClassName) != pszClass ||
        !IsUsableModel(*pModel)) {
      // Models are numbered from 1 in the message.
      Throw("model " + std::to_string(i + 1) + " does not match its tag \"" + m_arrTags.GetAt(i) +
            "\"");
    }
  }
}

void CMineData::Store(CArchive& ar) {
  // Nothing is written of a session that would not load back.
  Check();
  // The order is the two sets, the three arrays, the four options, the five strings and then the
  // raw mask; Load reads in exactly this order.
  ar << static_cast<const CObject*>(m_pTrain.get()) << static_cast<const CObject*>(m_pTest.get());
  m_arrResults.Serialize(ar);
  m_arrLabels.Serialize(ar);
  m_arrTags.Serialize(ar);
  ar << static_cast<const CObject*>(m_pNBOption.get())
     << static_cast<const CObject*>(m_pNNOption.get())
     << static_cast<const CObject*>(m_pDTOption.get())
     << static_cast<const CObject*>(m_pAROption.get());
  ar << m_strLog << m_strNamesFile << m_strDataFile << m_strTestFile << m_strExtraFile;
  // No count is written before the mask: Load takes its length from the training set, so 5
  // attributes mean 5 four-byte flags.
  for (const int32_t nFlag : m_pnSelected) {
    ar << nFlag;
  }
}

void CMineData::Load(CArchive& ar) {
  // The temporary session has no hook, so if anything below throws, its destructor frees what was
  // read without notifying anyone, and this session is untouched.
  CMineData loaded;
  loaded.m_pTrain = ReadOwned<CData>(ar);
  loaded.m_pTest = ReadOwned<CData>(ar);
  loaded.m_arrResults.Serialize(ar);
  loaded.m_arrLabels.Serialize(ar);
  loaded.m_arrTags.Serialize(ar);
  loaded.m_pNBOption = ReadOwned<CNBOption>(ar);
  loaded.m_pNNOption = ReadOwned<CNNOption>(ar);
  loaded.m_pDTOption = ReadOwned<CDTOption>(ar);
  loaded.m_pAROption = ReadOwned<CAROption>(ar);
  ar >> loaded.m_strLog >> loaded.m_strNamesFile >> loaded.m_strDataFile >> loaded.m_strTestFile >>
      loaded.m_strExtraFile;
  // Without a training set the mask stays empty, and Check then rejects the session.
  if (loaded.m_pTrain != nullptr) {
    const size_t nAtts = static_cast<size_t>(loaded.m_pTrain->NumAttributes());
    // The archive is asked for nAtts four-byte entries before the mask is resized to that length.
    ar.CheckAvailable(nAtts, 4);
    loaded.m_pnSelected.resize(nAtts);
    for (int32_t& nFlag : loaded.m_pnSelected) {
      ar >> nFlag;
    }
  }
  loaded.Check();

  // Only after Check passes is this session freed, with the hook told, and the checked parts moved
  // in.
  FreeData();
  FreeResults();
  // The projected sets stay null after a load, so BuildSelectedData must run again before they are
  // used.
  m_pTrain = std::move(loaded.m_pTrain);
  m_pTest = std::move(loaded.m_pTest);
  m_pnSelected = std::move(loaded.m_pnSelected);
  // The model pointers move by hand and loaded's array is then emptied, so loaded's destructor
  // does not delete models now owned here.
  for (CObject* pModel : loaded.m_arrResults) {
    m_arrResults.Add(pModel);
  }
  loaded.m_arrResults.RemoveAll();
  m_arrLabels = std::move(loaded.m_arrLabels);
  m_arrTags = std::move(loaded.m_arrTags);
  m_pNBOption = std::move(loaded.m_pNBOption);
  m_pNNOption = std::move(loaded.m_pNNOption);
  m_pDTOption = std::move(loaded.m_pDTOption);
  m_pAROption = std::move(loaded.m_pAROption);
  m_strLog = std::move(loaded.m_strLog);
  m_strNamesFile = std::move(loaded.m_strNamesFile);
  m_strDataFile = std::move(loaded.m_strDataFile);
  m_strTestFile = std::move(loaded.m_strTestFile);
  m_strExtraFile = std::move(loaded.m_strExtraFile);
}

}  // namespace velkor
