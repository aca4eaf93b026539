#pragma once

#include <cstdint>
#include <string>

#include "core/platform/object.h"

// One drawn branch of a decision tree, from the parent's row (m_nLevel - 1)
// at m_fParentX to the child's row at m_fChildX.
class CTEdge : public CObject {
  DECLARE_SERIAL(CTEdge)

 public:
  // Marks of a branch.
  static constexpr int32_t kOrdinary = 0;
  static constexpr int32_t kHeaviestOffMainPath = 1;  // to the child with the most items
  static constexpr int32_t kMainPath = 2;

  CTEdge() = default;
  CTEdge(const CTEdge& other) = default;
  CTEdge& operator=(const CTEdge&) = default;
  ~CTEdge() override = default;

  void Serialize(CArchive& ar) override;

  void Set(float fParentX, float fChildX, int32_t nLevel, const std::string& strLabel,
           int32_t nMark);

  int32_t m_nLevel = 0;  // the child's level
  std::string m_strLabel;
  float m_fChildX = 0.0f;
  float m_fParentX = 0.0f;
  int32_t m_nMark = kOrdinary;
};
