#pragma once

#include <string>
#include <vector>

#include "core/naivebayes/pie.h"
#include "core/platform/object.h"

class CParserInterface;

// A learned naive Bayes model: training cases per class, per class and value
// the training cases having that value, an adjusted copy of those counts in
// which unknown values are spread over the known ones, the confusion matrix
// of the test pass, the names of classes, attributes and values, and one pie
// per value for the visualizer.
//
// Every attribute a owns numAttVal(a) consecutive value slots of a flat slot
// space, starting at m_pValOffset[a]. Slot 0 of an attribute is the unknown
// value "?"; slot v is value v as the data set numbers it (for a discretized
// attribute, interval v).
//
// The accessors expect a trained model (hasTrained). A loaded model is
// checked: a trained one has classes, attributes and cases and consistent
// slots; an untrained one is empty.
class CBayesData : public CObject {
  DECLARE_SERIAL(CBayesData)

 public:
  CBayesData() = default;

  void Serialize(CArchive& ar) override;

  // Counts the model from a training set whose continuous attributes have been
  // discretized; marks every attribute of the set discrete.
  void train(CParserInterface* parser);
  void freeAll();
  void reset() { freeAll(); }

  int numClass() const;
  int numAtt() const;
  int numAttVal(int aId) const;
  // The value slots of the attribute with the most; 0 in a model without
  // attributes.
  int maxNumAttVal() const;
  std::string className(int cId) const;
  std::string attName(int aId) const;
  std::string valueName(int aId, int nId) const;
  bool isContinuous(int aId) const;
  int classTotal(int cId) const;
  int numItem() const;
  bool hasTrained() const { return m_bTrained; }
  // Counts one test case of the actual class that was predicted as the other.
  void addCF(int actual, int predicted);
  // The confusion matrix cell: test cases of the actual class predicted as the other.
  int getCF(int actual, int predicted) const;

  int getValueTotal(int aId, int nId, bool adjusted) const;
  int getCount(int cId, int aId, int nId, bool adjusted) const;
  CPie* getPie(int aId, int nId);
  // Test cases classified correctly: the diagonal of the confusion matrix.
  int getCorrectCount() const;
  // The interval (value slot) of a continuous value of a discretized
  // attribute, found by the lower bounds of the interval labels.
  int findInterval(int aId, double x) const;
  // The number that begins a label, or 0 when it begins with none.
  static double lowerBound(const std::string& label);

 private:
  void assertSlot(int aId, int nId) const;
  int slot(int aId, int nId) const { return m_pValOffset[aId] + nId; }
  void allocate();
  void redistributeUnknowns();
  void makePies();
  void serializeCounts(CArchive& ar);
  void serializeTables(CArchive& ar);
  // Loading: counts that a model can have and that the archive can still hold.
  void checkCounts(const CArchive& ar) const;
  // Loading: value slots that add up, pies of no more slices than classes and
  // with classes in range, no negative counts.
  void validate() const;

  std::vector<int> m_pValOffset;
  int m_nValSlots = -1;
  std::vector<std::string> m_pClassName;
  std::vector<std::string> m_pAttName;
  std::vector<std::string> m_pValName;
  int scNumClass = -1;
  int scNumAtt = -1;
  std::vector<int> scNumAttVal;
  std::vector<bool> m_pbContinuous;
  int m_nItems = -1;
  std::vector<int> m_pClassCount;
  std::vector<int> m_matCount;
  std::vector<int> m_matAdjCount;
  int m_nMaxValAtt = -1;
  std::vector<int> m_matCF;
  std::vector<CPie> m_pPies;
  bool m_bTrained = false;
};
