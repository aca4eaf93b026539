/*
 * Maps network nodes to the schema names stored in CNNData. Input node numbers are walked
 * attribute by attribute: a discrete attribute with more than two values takes one node per value,
 * any other attribute one node. DescribeNode turns a layer and node number into the dialog's four
 * panel texts, with "?" for any index out of range or null name. CheckNetwork compares the
 * network's input count with that walk, and its two weight tables with its counts, before the
 * dialog draws it.
 */
#include "synaptra/nodewalk.h"

#include <algorithm>

#include "core/data/data.h"
#include "core/models/nndata.h"
#include "core/platform/numbers.h"

namespace synaptra {

namespace {

constexpr char kUnknown[] = "?";

// A null name shows as "?".
std::string TextOr(const char* pszText) {
  return pszText != nullptr ? std::string(pszText) : std::string(kUnknown);
}

// True only for exactly nRows rows, each of exactly nColumns entries.
bool HoldsRows(const std::vector<std::vector<double>>& matrix, int32_t nRows, int32_t nColumns) {
  if (matrix.size() != static_cast<size_t>(nRows)) {
    return false;
  }
  for (const std::vector<double>& row : matrix) {
    if (row.size() != static_cast<size_t>(nColumns)) {
      return false;
    }
  }
  return true;
}

// The values of a discrete attribute; 0 for the other kinds, whatever count
// they carry.
int ValuesOf(const CNNData& network, int nAttribute) {
  return network.m_pAttType[nAttribute] == ATT_DISCRETE ? network.m_pnValueCount[nAttribute] : 0;
}

}  // namespace

// For example, 4 values take 4 nodes, while 2 values, 1 value or a continuous attribute take 1.
int NodesOfAttribute(const CNNData& network, int nAttribute) {
  const int nValues = ValuesOf(network, nAttribute);
  return nValues > 2 ? nValues : 1;
}

int64_t CountInputNodes(const CNNData& network) {
  int64_t nNodes = 0;
  // m_nLastAtt is the last index, so the loop includes it. The sum is kept in 64 bits.
  for (int a = 0; a <= network.m_nLastAtt; ++a) {
    nNodes += NodesOfAttribute(network, a);
  }
  return nNodes;
}

// For windy (1 node) and sky (4 nodes), node 3: windy's 1 is passed, 3 <= 1 + 4, so the result is
// attribute 1, value 2.
std::optional<InputSource> FindInputNode(const CNNData& network, int nNode) {
  if (nNode < 1) {
    return std::nullopt;
  }
  int64_t nBefore = 0;
  for (int a = 0; a <= network.m_nLastAtt; ++a) {
    const int nNodes = NodesOfAttribute(network, a);
    if (nNode <= nBefore + nNodes) {
      return InputSource{a, static_cast<int>(nNode - nBefore)};
    }
    nBefore += nNodes;
  }
  return std::nullopt;
}

std::string AttributeName(const CNNData& network, int nAttribute) {
  if (nAttribute < 0 || nAttribute > network.m_nLastAtt) {
    return kUnknown;
  }
  return TextOr(network.m_ppszAttName[nAttribute]);
}

std::string ValueName(const CNNData& network, int nAttribute, int nValue) {
  if (nAttribute < 0 || nAttribute > network.m_nLastAtt || nValue < 1) {
    return kUnknown;
  }
  // Entry 1 exists in every table; a discrete attribute's go up to its count.
  if (nValue > std::max(ValuesOf(network, nAttribute), 1)) {
    return kUnknown;
  }
  return TextOr(network.m_pppszValueName[nAttribute][nValue]);
}

std::string ClassName(const CNNData& network, int nClass) {
  if (nClass < 0 || nClass > network.m_nLastClass) {
    return kUnknown;
  }
  return TextOr(network.m_ppszClassName[nClass]);
}

NodeTexts DescribeNode(const CNNData& network, bool bOnNode, int nLayer, int nNode) {
  if (!bOnNode) {
    return {};
  }
  switch (nLayer) {
    case 1: {
      const std::optional<InputSource> source = FindInputNode(network, nNode);
      if (!source) {
        return {"Input Node", kUnknown, kUnknown, "Attribute"};
      }
      const int a = source->nAttribute;
      std::string strValue = ValueName(network, a, source->nValue);
      // Value 1 and value 2 join as, for instance, "TRUE/FALSE".
      if (ValuesOf(network, a) == 2) {
        // The one node stands for both values.
        strValue += "/" + ValueName(network, a, source->nValue + 1);
      }
      return {"Input Node", AttributeName(network, a), strValue, "Attribute"};
    }
    case 2:
      // The hidden node number is shown as given, 1-based.
      return {"Hidden Node", "Hidden No." + FormatInt(nNode), "", ""};
    case 3:
      // Output nodes count from 1 and classes from 0.
      return {"Output Node", ClassName(network, nNode - 1), "", "Class"};
    default:
      return {};
  }
}

std::string CheckNetwork(const CNNData& network) {
  const int64_t nSchemaInputs = CountInputNodes(network);
  // Counts are compared first, since the weight checks below size against m_nInputs.
  if (network.m_nInputs != nSchemaInputs) {
    return "This network cannot be shown: it has " + FormatInt(network.m_nInputs) +
           " input nodes, but the attributes it was learned from make " + FormatInt(nSchemaInputs) +
           ".";
  }
  // W1 must be inputs by inputs and W2 inputs by outputs.
  if (network.m_nOutputs < 0 || !HoldsRows(network.m_ppdW1, network.m_nInputs, network.m_nInputs) ||
      !HoldsRows(network.m_ppdW2, network.m_nInputs, network.m_nOutputs)) {
    return "This network cannot be shown: its weights do not match its " +
           FormatInt(network.m_nInputs) + " input nodes and " + FormatInt(network.m_nOutputs) +
           " output nodes.";
  }
  return {};
}

}  // namespace synaptra
