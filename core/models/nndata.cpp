/*
 * Stores and loads a one-hidden-layer network together with its class and attribute schema. Before
 * storing, CheckLists confirms that every array matches its count; the store then writes counts,
 * weights, biases, classes, attribute tables and the correct count in a fixed order. Loading reads
 * into a temporary network and checks each count against the bytes left. Only when every read
 * succeeds does it free this object and swap the temporary in, so a failed load leaves the object
 * as it was. Free and the destructor release the C-heap texts and tables along with the vectors.
 */
#include "core/models/nndata.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/data/attributetables.h"
#include "core/data/data.h"
#include "core/platform/archive.h"
#include "core/platform/countedtext.h"
#include "core/platform/heapblock.h"

IMPLEMENT_SERIAL(CNNData, CObject, 1)

namespace {

[[noreturn]] void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "CNNData: " + strReason);
}

// Clamps a negative count to 0, so a last index of -1 plus one gives 0 entries.
size_t Size(int64_t nCount) {
  return static_cast<size_t>(std::max<int64_t>(nCount, 0));
}

// True only when the matrix has nRows rows of exactly nColumns entries each; a negative count
// expects none.
bool HoldsRows(const std::vector<std::vector<double>>& matrix, int32_t nRows, int32_t nColumns) {
  return matrix.size() == Size(nRows) &&
         std::all_of(matrix.begin(), matrix.end(), [nColumns](const std::vector<double>& row) {
           return row.size() == Size(nColumns);
         });
}

}  // namespace

char* CNNData::DupString(const char* pszText) {
  return CData::DupString(pszText);
}

CNNData::~CNNData() {
  Free();
}

void CNNData::Free() {
  m_ppdW1.clear();
  m_ppdW2.clear();
  m_pdBias1.clear();
  m_pdBias2.clear();
  m_pnClassCount.clear();
  // The names are freed while m_nLastClass still gives their number, and it is reset only
  // afterwards.
  FreeTexts(m_ppszClassName, m_nLastClass);
  m_nLastClass = -1;
  Tables().Free();
}

void CNNData::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

// Throws an archive error unless every array matches its count: W1 is N by N, W2 is N by O, and
// the biases hold N and O. There must be one class count per class, and each schema table must be
// present whenever an attribute exists.
void CNNData::CheckLists() const {
  if (m_nInputs < 0 || m_nOutputs < 0 || !HoldsRows(m_ppdW1, m_nInputs, m_nInputs) ||
      !HoldsRows(m_ppdW2, m_nInputs, m_nOutputs) || m_pdBias1.size() != Size(m_nInputs) ||
      m_pdBias2.size() != Size(m_nOutputs)) {
    Throw("the weights and biases do not hold " + std::to_string(m_nInputs) + " inputs and " +
          std::to_string(m_nOutputs) + " outputs");
  }
  if (m_nLastClass < -1 || m_pnClassCount.size() != Size(m_nLastClass + 1) ||
      (m_nLastClass >= 0 && m_ppszClassName == nullptr)) {
    Throw("the class counts or names do not hold last class " + std::to_string(m_nLastClass));
  }
  if (m_nLastAtt < -1 ||
      (m_nLastAtt >= 0 && (m_pAttType == nullptr || m_pnValueCount == nullptr ||
                           m_ppszAttName == nullptr || m_pppszValueName == nullptr))) {
    Throw("the schema tables do not hold last attribute " + std::to_string(m_nLastAtt));
  }
  for (int a = 0; a <= m_nLastAtt; ++a) {
    if (m_pppszValueName[a] == nullptr) {
      Throw("attribute " + std::to_string(a) + " has no value names");
    }
  }
}

void CNNData::Store(CArchive& ar) const {
  CheckLists();
  ar << m_nInputs << m_nOutputs;
  for (const auto* pMatrix : {&m_ppdW1, &m_ppdW2}) {
    for (const std::vector<double>& row : *pMatrix) {
      for (const double dWeight : row) {
        ar << dWeight;
      }
    }
  }
  for (const auto* pBias : {&m_pdBias1, &m_pdBias2}) {
    for (const double dBias : *pBias) {
      ar << dBias;
    }
  }
  ar << m_nMaxValues << m_nLastClass;
  for (const int32_t nCount : m_pnClassCount) {
    ar << nCount;
  }
  for (int c = 0; c <= m_nLastClass; ++c) {
    WriteCountedText(ar, m_ppszClassName[c]);
  }
  ar << m_nLastAtt;
  // The cast is needed because Tables is non-const, and storing goes through it.
  const_cast<CNNData*>(this)->Tables().Store(ar);
  ar << m_nCorrect;
}

void CNNData::Load(CArchive& ar) {
  CNNData loaded;
  ar >> loaded.m_nInputs >> loaded.m_nOutputs;
  const int32_t nInputs = loaded.m_nInputs;
  const int32_t nOutputs = loaded.m_nOutputs;
  if (nInputs < 0 || nOutputs < 0) {
    Throw("a negative input or output count");
  }
  const uint64_t nN = Size(nInputs);
  const uint64_t nO = Size(nOutputs);
  // Refuses, before anything is allocated, counts that the remaining bytes cannot hold. With N 3
  // and O 2 that is 9 + 6 + 3 + 2 = 20 doubles of 8 bytes.
  ar.CheckAvailable(nN * nN + nN * nO + nN + nO, 8);
  loaded.m_ppdW1.assign(nN, std::vector<double>(nN));
  loaded.m_ppdW2.assign(nN, std::vector<double>(nO));
  loaded.m_pdBias1.resize(nN);
  loaded.m_pdBias2.resize(nO);
  for (auto* pMatrix : {&loaded.m_ppdW1, &loaded.m_ppdW2}) {
    for (std::vector<double>& row : *pMatrix) {
      for (double& dWeight : row) {
        ar >> dWeight;
      }
    }
  }
  for (auto* pBias : {&loaded.m_pdBias1, &loaded.m_pdBias2}) {
    for (double& dBias : *pBias) {
      ar >> dBias;
    }
  }

  int16_t nLastClass = 0;
  ar >> loaded.m_nMaxValues >> nLastClass;
  if (nLastClass < -1) {
    Throw("last class " + std::to_string(nLastClass));
  }
  const size_t nClasses = Size(nLastClass + 1);
  // Each class takes a count and a text of at least 5 bytes.
  ar.CheckAvailable(nClasses, 9);
  loaded.m_pnClassCount.resize(nClasses);
  for (int32_t& nCount : loaded.m_pnClassCount) {
    ar >> nCount;
  }
  loaded.m_ppszClassName = HeapAlloc<char*>(nClasses);
  // Set once the name array exists, so that if a later read throws, the temporary's destructor
  // frees the array.
  loaded.m_nLastClass = nLastClass;
  for (size_t c = 0; c < nClasses; ++c) {
    loaded.m_ppszClassName[c] = ReadCountedText(ar);
  }

  int16_t nLastAtt = 0;
  ar >> nLastAtt;
  loaded.Tables().Load(ar, nLastAtt, false);
  ar >> loaded.m_nCorrect;
  // Reached only when every read has succeeded. The old contents are freed, and after the swap the
  // temporary holds the emptied state, which its destructor then releases.
  Free();
  Swap(loaded);
}

// Bundles the schema fields so the shared table code frees, stores and loads them through this
// object.
CAttributeTables CNNData::Tables() {
  return {m_nLastAtt, m_pAttType, m_pnValueCount, m_ppszAttName, m_pppszValueName};
}

// Exchanges every field, pointers included, so ownership of all arrays and texts moves without any
// copying.
void CNNData::Swap(CNNData& other) noexcept {
  std::swap(m_nInputs, other.m_nInputs);
  std::swap(m_nOutputs, other.m_nOutputs);
  std::swap(m_nCorrect, other.m_nCorrect);
  std::swap(m_pnClassCount, other.m_pnClassCount);
  std::swap(m_ppdW1, other.m_ppdW1);
  std::swap(m_ppdW2, other.m_ppdW2);
  std::swap(m_pdBias1, other.m_pdBias1);
  std::swap(m_pdBias2, other.m_pdBias2);
  std::swap(m_nLastAtt, other.m_nLastAtt);
  std::swap(m_nLastClass, other.m_nLastClass);
  std::swap(m_nMaxValues, other.m_nMaxValues);
  std::swap(m_pnValueCount, other.m_pnValueCount);
  std::swap(m_pAttType, other.m_pAttType);
  std::swap(m_ppszClassName, other.m_ppszClassName);
  std::swap(m_ppszAttName, other.m_ppszAttName);
  std::swap(m_pppszValueName, other.m_pppszValueName);
}
