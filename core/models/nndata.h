#pragma once

#include <cstdint>
#include <vector>

#include "core/platform/object.h"

struct CAttributeTables;

// A learned feed-forward network with one hidden layer as wide as the input
// layer, and the schema of the data set it was learned from. Hidden node j
// sums input k x m_ppdW1[k][j] over the N inputs plus m_pdBias1[j]; output
// node m sums hidden k x m_ppdW2[k][m] over the N hidden nodes plus
// m_pdBias2[m]. A learner makes one output per class, in class order; an
// archived network need not (an empty schema with two outputs is one), so a
// reader pairs outputs with classes only as far as both go.
//
// The schema fields mean what the same fields of CData mean and are blocks of
// the C heap made by DupString and calloc: class and attribute names, and per
// attribute a value-name table of the entries ValueTableSize gives (a
// discrete attribute's names at 1 to its value count; any other attribute's
// keyword at 1).
//
// Storing and loading refuse a network whose arrays do not hold its counts.
class CNNData : public CObject {
  DECLARE_SERIAL(CNNData)

 public:
  CNNData() = default;
  CNNData(const CNNData&) = delete;
  CNNData& operator=(const CNNData&) = delete;
  ~CNNData() override;

  void Serialize(CArchive& ar) override;

  // Frees every array and text; the schema becomes empty (-1).
  void Free();
  static char* DupString(const char* pszText);

  int32_t m_nInputs = 0;                     // N, also the number of hidden nodes
  int32_t m_nOutputs = 0;                    // O, one per class from a learner
  int32_t m_nCorrect = 0;                    // test cases classified correctly
  std::vector<int32_t> m_pnClassCount;       // one per class
  std::vector<std::vector<double>> m_ppdW1;  // N rows of N: [input][hidden]
  std::vector<std::vector<double>> m_ppdW2;  // N rows of O: [hidden][output]
  std::vector<double> m_pdBias1;             // N
  std::vector<double> m_pdBias2;             // O
  int16_t m_nLastAtt = -1;
  int16_t m_nLastClass = -1;
  int16_t m_nMaxValues = -1;
  int16_t* m_pnValueCount = nullptr;
  unsigned char* m_pAttType = nullptr;
  char** m_ppszClassName = nullptr;
  char** m_ppszAttName = nullptr;
  char*** m_pppszValueName = nullptr;

 private:
  CAttributeTables Tables();
  void CheckLists() const;
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);
  void Swap(CNNData& other) noexcept;
};
