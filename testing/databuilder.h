#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/platform/heapblock.h"
#include "core/platform/numbers.h"

namespace testing_support {

struct AttributeSpec {
  std::string name;
  unsigned char kind;
  std::vector<std::string> values;  // discrete or listed; the keyword otherwise
};

// Builds a data set in memory as the reader would leave it. Each case lists
// one text per attribute and then the class: a value name, a number, or "?".
inline std::unique_ptr<CData> MakeData(const std::vector<std::string>& classes,
                                       const std::vector<AttributeSpec>& attributes,
                                       const std::vector<std::vector<std::string>>& cases) {
  auto data = std::make_unique<CData>();
  const int nClasses = static_cast<int>(classes.size());
  const int nAtts = static_cast<int>(attributes.size());
  data->m_ppszClassName = HeapAlloc<char*>(nClasses);
  data->m_nLastClass = static_cast<int16_t>(nClasses - 1);
  for (int c = 0; c < nClasses; ++c) {
    data->m_ppszClassName[c] = CData::DupString(classes[c].c_str());
  }
  data->m_ppszAttName = HeapAlloc<char*>(nAtts);
  data->m_pAttType = HeapAlloc<unsigned char>(nAtts);
  data->m_pnValueCount = HeapAlloc<int16_t>(nAtts);
  data->m_pppszValueName = HeapAlloc<char**>(nAtts);
  data->m_nLastAtt = static_cast<int16_t>(nAtts - 1);
  for (int a = 0; a < nAtts; ++a) {
    const AttributeSpec& attribute = attributes[a];
    data->m_ppszAttName[a] = CData::DupString(attribute.name.c_str());
    data->m_pAttType[a] = attribute.kind;
    data->m_pppszValueName[a] =
        HeapAlloc<char*>(std::max<size_t>(100, attribute.values.size() + 1));
    const bool bValues = attribute.kind == ATT_DISCRETE || attribute.kind == ATT_LISTED;
    data->m_pnValueCount[a] = bValues ? static_cast<int16_t>(attribute.values.size()) : 0;
    for (size_t v = 0; v < attribute.values.size(); ++v) {
      data->m_pppszValueName[a][v + 1] = CData::DupString(attribute.values[v].c_str());
    }
    if (bValues) {
      data->m_nMaxValues = std::max<int16_t>(data->m_nMaxValues, data->m_pnValueCount[a]);
    }
  }
  const int nItems = static_cast<int>(cases.size());
  data->m_ppItems = HeapAlloc<AttValue*>(nItems);
  for (int i = 0; i < nItems; ++i) {
    AttValue* pRow = data->m_ppItems[i] = data->NewRow(static_cast<size_t>(nAtts) + 1);
    data->m_nLastItem = i;
    for (int a = 0; a < nAtts; ++a) {
      const std::string& text = cases[i][a];
      if (data->m_pAttType[a] == ATT_CONTINUOUS) {
        float f = UNKNOWN_VALUE;
        if (text != "?") {
          ParseFloat(text, f);
        }
        pRow[a].fValue = f;
      } else if (data->m_pAttType[a] != ATT_IGNORE && text != "?") {
        const auto& values = attributes[a].values;
        pRow[a].nValue = static_cast<int16_t>(std::find(values.begin(), values.end(), text) -
                                              values.begin() + 1);
      }
    }
    pRow[nAtts].nValue = static_cast<int16_t>(
        std::find(classes.begin(), classes.end(), cases[i][nAtts]) - classes.begin());
  }
  return data;
}

// nCases cases of one class over nAtts attributes "a0", "a1", ... of the
// values "0" and "1", each drawn at random with a fixed seed: as many items
// as a rule learner can meet in few transactions.
inline std::unique_ptr<CData> RandomBinaryData(int nCases, int nAtts) {
  std::vector<AttributeSpec> attributes;
  for (int a = 0; a < nAtts; ++a) {
    attributes.push_back({"a" + std::to_string(a), ATT_DISCRETE, {"0", "1"}});
  }
  std::mt19937 random(7);
  std::vector<std::vector<std::string>> cases(static_cast<size_t>(nCases));
  for (std::vector<std::string>& row : cases) {
    for (int a = 0; a < nAtts; ++a) {
      row.push_back(random() % 2 == 0 ? "0" : "1");
    }
    row.push_back("x");
  }
  return MakeData({"x"}, attributes, cases);
}

// nCases cases over nAtts continuous attributes "x0", "x1", ... of whole
// numbers below 1000 and the classes "a" and "b", each drawn at random with a
// fixed seed: a tree learns them by heart, in about one node for two cases.
inline std::unique_ptr<CData> RandomNumberData(int nCases, int nAtts) {
  std::vector<AttributeSpec> attributes;
  for (int a = 0; a < nAtts; ++a) {
    attributes.push_back({"x" + std::to_string(a), ATT_CONTINUOUS, {}});
  }
  std::mt19937 random(7);
  std::vector<std::vector<std::string>> cases(static_cast<size_t>(nCases));
  for (std::vector<std::string>& row : cases) {
    for (int a = 0; a < nAtts; ++a) {
      row.push_back(std::to_string(random() % 1000));
    }
    row.push_back(random() % 2 == 0 ? "a" : "b");
  }
  return MakeData({"a", "b"}, attributes, cases);
}

// One attribute of every kind a network's inputs tell apart: colour (four
// values), windy (two), size (a number), single (one value) and note
// (ignored), in three cases: blue, TRUE, 0.5, only; grey, FALSE, -2, ?; and
// all unknown.
inline std::unique_ptr<CData> MakeEveryKind() {
  return MakeData({"yes", "no"},
                  {{"colour", ATT_DISCRETE, {"red", "green", "blue", "grey"}},
                   {"windy", ATT_DISCRETE, {"TRUE", "FALSE"}},
                   {"size", ATT_CONTINUOUS, {"continuous"}},
                   {"single", ATT_DISCRETE, {"only"}},
                   {"note", ATT_IGNORE, {"ignore"}}},
                  {{"blue", "TRUE", "0.5", "only", "", "yes"},
                   {"grey", "FALSE", "-2", "?", "", "no"},
                   {"?", "?", "?", "?", "", "no"}});
}

}  // namespace testing_support
