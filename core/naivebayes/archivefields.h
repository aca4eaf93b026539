#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/platform/archive.h"
#include "core/platform/point.h"
#include "core/platform/rect.h"

// Store-or-load helpers for the fields of the naive Bayes drawing model: each
// writes the field when the archive stores and reads it back when it loads.
// A flag is one byte; a point is x, y; a rectangle is left, top, right,
// bottom; an array is its element count followed by the elements.

void SerializeField(CArchive& ar, int32_t& nValue);
void SerializeField(CArchive& ar, uint32_t& nValue);
void SerializeField(CArchive& ar, double& dValue);
void SerializeField(CArchive& ar, bool& bValue);
void SerializeField(CArchive& ar, std::string& strValue);
void SerializeField(CArchive& ar, CPoint& pt);
void SerializeField(CArchive& ar, CRect& rc);
void SerializeField(CArchive& ar, std::vector<int32_t>& arr);
void SerializeField(CArchive& ar, std::vector<uint32_t>& arr);
void SerializeField(CArchive& ar, std::vector<double>& arr);

// The fields of a std::tie in order.
template <typename... T>
void SerializeFields(CArchive& ar, std::tuple<T&...> fields) {
  std::apply([&ar](auto&... field) { (SerializeField(ar, field), ...); }, fields);
}
