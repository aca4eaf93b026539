#pragma once

// Data sets as large as the windows must show whole: many classes, long
// class and value names, and counts in the millions.

#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/platform/heapblock.h"
#include "testing/databuilder.h"

namespace testing_support {

// nClasses classes named from the stem ("processed window class 1", ...).
inline std::vector<std::string> ClassNames(int nClasses,
                                           const std::string& strStem = "processed window class ") {
  std::vector<std::string> names;
  for (int c = 1; c <= nClasses; ++c) {
    names.push_back(strStem + std::to_string(c));
  }
  return names;
}

// Seven classes of long names that differ late.
inline std::vector<std::string> SevenClasses() {
  return {"building windows float processed",
          "building windows non float processed",
          "vehicle windows float processed",
          "vehicle windows non float processed",
          "containers",
          "tableware",
          "headlamps"};
}

// Discrete attributes with the value names of credit-g's longest, and one
// continuous attribute of large amounts.
inline std::vector<AttributeSpec> LongValueAttributes() {
  return {{"checking_status", ATT_DISCRETE, {"<0", "0<=X<200", ">=200", "no checking"}},
          {"purpose",
           ATT_DISCRETE,
           {"new car", "used car", "furniture/equipment", "radio/tv", "domestic appliance",
            "repairs", "education", "vacation", "retraining", "business", "other"}},
          {"credit_amount", ATT_CONTINUOUS, {"continuous"}},
          {"savings_status",
           ATT_DISCRETE,
           {"<100", "100<=X<500", "500<=X<1000", ">=1000", "no known savings"}}};
}

// nAtts attributes of long names ("measurement_of_a_long_named_quantity_0",
// ...), as wide data sets have them by the thousand: every third continuous,
// the others discrete with two values.
inline std::vector<AttributeSpec> ManyAttributes(int nAtts) {
  std::vector<AttributeSpec> attributes;
  for (int a = 0; a < nAtts; ++a) {
    const std::string strName = "measurement_of_a_long_named_quantity_" + std::to_string(a);
    attributes.push_back(a % 3 == 0 ? AttributeSpec{strName, ATT_CONTINUOUS, {"continuous"}}
                                    : AttributeSpec{strName, ATT_DISCRETE, {"present", "absent"}});
  }
  return attributes;
}

// nCases cases of the classes over the attributes: case i has class
// i mod classes and, for every discrete attribute a, value 1 + (i / classes
// + a) mod its value count, so that each class meets each value; a
// continuous attribute holds amounts up to a few millions.
inline std::unique_ptr<CData> LargeData(const std::vector<std::string>& classes,
                                        const std::vector<AttributeSpec>& attributes, int nCases) {
  std::unique_ptr<CData> pData = MakeData(classes, attributes, {});
  const int nClasses = static_cast<int>(classes.size());
  const int nAtts = static_cast<int>(attributes.size());
  std::free(pData->m_ppItems);
  pData->m_ppItems = HeapAlloc<AttValue*>(static_cast<size_t>(nCases));
  for (int i = 0; i < nCases; ++i) {
    AttValue* pRow = pData->NewRow(static_cast<size_t>(nAtts) + 1);
    for (int a = 0; a < nAtts; ++a) {
      if (attributes[a].kind == ATT_CONTINUOUS) {
        pRow[a].fValue = static_cast<float>(i % 997) * 4013.25f;
      } else {
        const int nValues = static_cast<int>(attributes[a].values.size());
        pRow[a].nValue = static_cast<int16_t>(1 + (i / nClasses + a) % nValues);
      }
    }
    pRow[nAtts].nValue = static_cast<int16_t>(i % nClasses);
    pData->m_ppItems[i] = pRow;
    pData->m_nLastItem = i;
  }
  return pData;
}

}  // namespace testing_support
