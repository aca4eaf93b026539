#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CNNData;

namespace synaptra {

// The network's input nodes stand for its schema's attributes in order: a
// discrete attribute of more than two values takes one node per value, every
// other attribute (two values, one value, continuous, ignored) one node. This
// is how the classifier encodes a case.

// The input nodes the attribute takes.
int NodesOfAttribute(const CNNData& network, int nAttribute);
// The input nodes the whole schema takes.
int64_t CountInputNodes(const CNNData& network);

// What input node nNode (1-based) stands for: the attribute and, for one of
// more than two values, the 1-based value; 1 for the others.
struct InputSource {
  int nAttribute = 0;
  int nValue = 1;
};
// Nothing when the schema has no such node.
std::optional<InputSource> FindInputNode(const CNNData& network, int nNode);

// The name of the attribute, and the text of one of its values (entry nValue
// of its value table, 1-based); "?" where the schema holds none.
std::string AttributeName(const CNNData& network, int nAttribute);
std::string ValueName(const CNNData& network, int nAttribute, int nValue);
// The name of class nClass (0-based); "?" beyond the schema's classes.
std::string ClassName(const CNNData& network, int nClass);

// The four fields of the network dialog's panel for a node.
struct NodeTexts {
  std::string strNode;   // "Input Node", "Hidden Node" or "Output Node"
  std::string strName;   // attribute, hidden node number or class
  std::string strValue;  // the value(s) an input node stands for
  std::string strType;   // "Attribute" or "Class"

  bool operator==(const NodeTexts&) const = default;
};
// Node nNode (1-based) of the layer (1 input, 2 hidden, 3 output); empty
// fields when bOnNode is false.
NodeTexts DescribeNode(const CNNData& network, bool bOnNode, int nLayer, int nNode);

// Why the network cannot be drawn, or an empty text: its input count must be
// what its schema takes, and its weights must hold its input and output counts.
std::string CheckNetwork(const CNNData& network);

}  // namespace synaptra
