#pragma once

#include <string>

#include "core/platform/sinks.h"

// One attribute cell of a case to classify: unknown, a continuous value, or a
// discrete value given by its 1-based index and its name.
class CAttItem {
 public:
  CAttItem() = default;
  explicit CAttItem(double dValue) : m_bUnknown(false), m_bContinuous(true), m_dValue(dValue) {}
  explicit CAttItem(int nValue) : m_bUnknown(false), m_nValue(nValue) {}

  void SetContinuous(double dValue) {
    m_dValue = dValue;
    m_bUnknown = false;
    m_bContinuous = true;
  }
  void SetDiscrete(int nValue) {
    m_nValue = nValue;
    m_bUnknown = false;
    m_bContinuous = false;
  }
  void SetName(const std::string& strName) {
    m_strName = strName;
    m_bUnknown = false;
    m_bContinuous = false;
  }
  void SetUnknown() { m_bUnknown = true; }

  bool IsUnknown() const { return m_bUnknown; }
  bool IsContinuous() const { return m_bContinuous; }

  double GetContinuous() const {
    VASSERT(!m_bUnknown);
    return m_dValue;
  }
  int GetDiscrete() const {
    VASSERT(!m_bUnknown);
    return m_nValue;
  }
  std::string GetName() const {
    VASSERT(!m_bUnknown);
    return m_strName;
  }

 private:
  bool m_bUnknown = true;
  bool m_bContinuous = false;
  double m_dValue = 0;
  int m_nValue = 0;
  std::string m_strName;
};
