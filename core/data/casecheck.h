#pragma once

#include <string>
#include <vector>

class CInstance;

// What a model takes for one attribute of a case to classify.
struct CaseAttribute {
  enum Kind { Continuous, Discrete, Ignored };

  std::string strName;
  Kind kind = Continuous;
  int nValues = 0;  // a discrete attribute's values, numbered 1 to nValues
};

// Whether a case fits the attributes a model was learned from: one cell per
// attribute, a number for a continuous attribute and one of the values for a
// discrete one. An unknown cell fits every attribute, and an ignored
// attribute takes any cell. Empty when the case fits; otherwise the message
// that tells the user why it does not.
std::string CheckCase(const CInstance& inst, const std::vector<CaseAttribute>& attributes);
