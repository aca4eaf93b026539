#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/data.h"

// First index of each name, for lookups in constant time.
using CNameIndex = std::unordered_map<std::string_view, int16_t>;

// What the cases of a data file are read against while other cases are
// taken into the data set: the kinds, the class names and the listed values,
// which stay as they are while a data file is read, and a copy of the values
// that each "discrete N" attribute had when the schema was made, since those
// grow, with how many it may still add.
class CCaseSchema {
 public:
  // valueIndex and classIndex index the data set's names; valueLimits holds
  // each "discrete N" attribute's N.
  CCaseSchema(const CData& data, const std::vector<CNameIndex>& valueIndex,
              const CNameIndex& classIndex, const std::vector<int>& valueLimits);
  CCaseSchema(const CCaseSchema&) = delete;
  CCaseSchema& operator=(const CCaseSchema&) = delete;

  const CData& Data() const { return m_data; }
  // An attribute's values 1 to its count in order, and their index.
  const std::vector<std::string_view>& Values(int nAtt) const { return m_values[nAtt]; }
  const CNameIndex& ValueIndex(int nAtt) const { return *m_pValueIndex[nAtt]; }
  const std::vector<std::string_view>& Classes() const { return m_classes; }
  const CNameIndex& ClassIndex() const { return m_classIndex; }
  // How many values a "discrete N" attribute may still add.
  int ValueRoom(int nAtt) const { return m_valueRoom[nAtt]; }
  // Whether the data set's "discrete N" attributes still have the values
  // copied here.
  bool IsCurrent(const CData& data) const;

 private:
  const CData& m_data;
  const CNameIndex& m_classIndex;
  std::vector<std::vector<std::string_view>> m_values;
  std::vector<const CNameIndex*> m_pValueIndex;
  std::vector<std::string_view> m_classes;
  std::vector<int> m_valueRoom;
  // The copies of the "discrete N" attributes' values and their indexes.
  std::vector<std::vector<std::string>> m_copies;
  std::vector<CNameIndex> m_copyIndex;
};
