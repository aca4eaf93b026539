/*
 * Builds a naive Bayes model from a training set and archives it. train reads the sizes from the
 * parser and gives each attribute one extra slot for unknowns. allocate then sizes the tables, the
 * names are copied, and each case is counted into the class-major count matrix, one row of
 * m_nValSlots cells per class. After that come the adjusted counts and one pie per value slot.
 * Serialize writes the counts and then the tables. Loading fills a separate model: it checks the
 * counts against the bytes left, allocates, reads the tables and validates them, and only then
 * moves the result into *this. If loading throws at any step, the current model stays as it was.
 */
#include "core/naivebayes/bayesdata.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/naivebayes/archivefields.h"
#include "core/naivebayes/chartdata.h"
#include "core/naivebayes/parserinterface.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"

IMPLEMENT_SERIAL(CBayesData, CObject, 1)

namespace {

// Entries of a table sized by a count that is -1 in an empty model.
size_t Entries(int nCount) {
  // An empty model's -1 counts give zero entries.
  return static_cast<size_t>(std::max(nCount, 0));
}

// A sum of counts, which a loaded model may make larger than an int holds.
int ClampedSum(int64_t nSum) {
  // Sums are added up in 64 bits and clamped here, so two cells of INT_MAX give INT_MAX instead of
  // overflowing.
  return static_cast<int>(
      std::clamp<int64_t>(nSum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The fewest bytes an archived value slot takes: an empty name and a pie
// without slices (point, count, rectangle, percentage, empty title,
// rectangle, radius, flag, rectangle, title height, four empty arrays).
constexpr uint64_t kMinSlotBytes = 1 + 8 + 4 + 16 + 4 + 1 + 16 + 4 + 1 + 16 + 4 + 4 * 2;

void Throw(const std::string& strReason) {
  // Every load error carries this prefix and is thrown as an archive exception, so the callers of
  // Serialize see a single exception type.
  throw CArchiveException(CArchiveException::genericException, "naive Bayes model: " + strReason);
}

}  // namespace

// Resets everything to the default state: all counts -1, untrained, every table empty.
void CBayesData::freeAll() {
  *this = CBayesData();
}

// Sizes every table from the current counts and zeroes it, discarding what it held. The counts
// must be set first. The count matrices are classes × slots and the confusion matrix is classes ×
// classes.
void CBayesData::allocate() {
  const size_t nAtts = Entries(scNumAtt);
  const size_t nClasses = Entries(scNumClass);
  const size_t nSlots = Entries(m_nValSlots);
  m_pValOffset.assign(nAtts, 0);
  scNumAttVal.assign(nAtts, 0);
  m_pAttName.assign(nAtts, {});
  m_pbContinuous.assign(nAtts, false);
  m_pValName.assign(nSlots, {});
  m_pPies.assign(nSlots, {});
  m_pClassName.assign(nClasses, {});
  m_pClassCount.assign(nClasses, 0);
  m_matCount.assign(nClasses * nSlots, 0);
  m_matAdjCount.assign(nClasses * nSlots, 0);
  m_matCF.assign(nClasses * nClasses, 0);
}

void CBayesData::train(CParserInterface* parser) {
  // Clearing first also resets m_nMaxValAtt to -1, which the loop below relies on to pick its
  // first candidate.
  freeAll();
  scNumClass = parser->classCount();
  scNumAtt = parser->attrCount();
  m_nItems = parser->itemCount();
  std::vector<int> slotCounts;
  m_nValSlots = 0;
  for (int a = 0; a < scNumAtt; ++a) {
    // One extra slot for the unknown value: an attribute with the values red, green and blue gets
    // 4 slots.
    slotCounts.push_back(parser->nominCount(a) + 1);
    m_nValSlots += slotCounts.back();
    // Only a strictly larger count moves the pick, so on a tie the earlier attribute stays.
    if (m_nMaxValAtt < 0 || slotCounts.back() > slotCounts[static_cast<size_t>(m_nMaxValAtt)]) {
      m_nMaxValAtt = a;
    }
  }
  allocate();
  // allocate has just zeroed scNumAttVal, so the real slot counts go in after it, not before.
  scNumAttVal = std::move(slotCounts);
  for (int a = 1; a < scNumAtt; ++a) {
    // Offsets are running sums: slot counts of 4 and 3 give offsets 0 and 4.
    m_pValOffset[a] = m_pValOffset[a - 1] + scNumAttVal[a - 1];
  }
  for (int c = 0; c < scNumClass; ++c) {
    m_pClassName[c] = parser->className(c);
  }
  for (int a = 0; a < scNumAtt; ++a) {
    m_pAttName[a] = parser->attrName(a);
    m_pbContinuous[a] = parser->isContinuous(a);
    // The continuity flag is read before setDiscrete, so the model keeps whether the attribute was
    // continuous.
    parser->setDiscrete(a);
    for (int v = 0; v < scNumAttVal[a]; ++v) {
      m_pValName[slot(a, v)] = parser->valueName(a, v);
    }
  }
  // Set before makePies, whose getCount and getValueTotal calls assert a trained model.
  m_bTrained = true;

  for (int i = 0; i < m_nItems; ++i) {
    const int c = parser->classOf(i);
    VASSERT(c >= 0 && c < scNumClass);
    // A class index out of range skips the case when the assertion does not stop the run.
    if (c < 0 || c >= scNumClass) {
      continue;
    }
    ++m_pClassCount[c];
    // The start of class c's row in the class-major count matrix.
    int* pRow = m_matCount.data() + static_cast<size_t>(c) * m_nValSlots;
    for (int a = 0; a < scNumAtt; ++a) {
      int v = parser->discreteValue(i, a);
      VASSERT(v >= 0 && v < scNumAttVal[a]);
      // A value out of range is counted as unknown, in slot 0.
      if (v < 0 || v >= scNumAttVal[a]) {
        v = 0;
      }
      ++pRow[slot(a, v)];
    }
  }
  redistributeUnknowns();
  makePies();
}

// Spreads each class's unknown values of an attribute over its known values
// in proportion to their counts.
void CBayesData::redistributeUnknowns() {
  for (int c = 0; c < scNumClass; ++c) {
    // Example from the tests: class "no" has 4 cases, 2 of them with an unknown colour. Red (1)
    // becomes trunc(2×1/2)+1 = 2, blue (1) becomes 2 and green (0) stays 0.
    const size_t nRow = static_cast<size_t>(c) * m_nValSlots;
    for (int a = 0; a < scNumAtt; ++a) {
      const int nUnknown = m_matCount[nRow + slot(a, 0)];
      const int nKnown = m_pClassCount[c] - nUnknown;
      // If a class has no unknowns for an attribute, that attribute's adjusted cells stay 0 from
      // allocate; they are not copies of the raw counts. Slot 0 is never adjusted.
      if (nUnknown <= 0) {
        continue;
      }
      for (int v = 1; v < scNumAttVal[a]; ++v) {
        const int nCount = m_matCount[nRow + slot(a, v)];
        // When every case of the class has the value unknown, there is nothing to spread onto, so
        // the known slots get 0.
        m_matAdjCount[nRow + slot(a, v)] =
            nKnown == 0
                ? 0
                : static_cast<int>(std::trunc(static_cast<double>(nUnknown) * nCount / nKnown)) +
                      nCount;
      }
    }
  }
}

// Every slot gets a pie titled with its value name, with one slice per class built from the raw
// counts. The percentage is the floor of the slot's share of all cases: 3 of 8 gives 37.
void CBayesData::makePies() {
  CChartData chart;
  CPie pie;
  for (int a = 0; a < scNumAtt; ++a) {
    for (int v = 0; v < scNumAttVal[a]; ++v) {
      chart.SetTitle(m_pValName[slot(a, v)]);
      for (int c = 0; c < scNumClass; ++c) {
        chart.AddSlice(CSliceData(m_pClassName[c], getCount(c, a, v, false), c));
      }
      const int nTotal = getValueTotal(a, v, false);
      const int nPercent =
          nTotal == 0 ? -1
                      : static_cast<int>(std::floor(static_cast<double>(nTotal) / m_nItems * 100));
      pie.SetData(chart, nPercent);
      // The pie is copied into its slot, then the scratch pie and chart are cleared for the next
      // slot.
      m_pPies[slot(a, v)].Copy(pie);
      pie.Reset();
      chart.Clear();
    }
  }
}

int CBayesData::numClass() const {
  VASSERT(m_bTrained);
  return scNumClass;
}

int CBayesData::numAtt() const {
  VASSERT(m_bTrained);
  return scNumAtt;
}

int CBayesData::numAttVal(int aId) const {
  VASSERT(m_bTrained);
  VASSERT(aId < scNumAtt);
  return scNumAttVal[aId];
}

int CBayesData::maxNumAttVal() const {
  VASSERT(m_bTrained);
  // 0 when there are no attributes, since m_nMaxValAtt is then -1.
  return m_nMaxValAtt >= 0 ? scNumAttVal[m_nMaxValAtt] : 0;
}

std::string CBayesData::className(int cId) const {
  VASSERT(m_bTrained);
  VASSERT(cId < scNumClass);
  return m_pClassName[cId];
}

std::string CBayesData::attName(int aId) const {
  VASSERT(m_bTrained);
  VASSERT(aId < scNumAtt);
  return m_pAttName[aId];
}

std::string CBayesData::valueName(int aId, int nId) const {
  VASSERT(m_bTrained);
  VASSERT(aId < scNumAtt);
  VASSERT(nId < scNumAttVal[aId]);
  // Slot 0 always reads as "?", whatever name is stored for it.
  return nId == 0 ? "?" : m_pValName[slot(aId, nId)];
}

bool CBayesData::isContinuous(int aId) const {
  VASSERT(m_bTrained);
  return m_pbContinuous[aId];
}

int CBayesData::classTotal(int cId) const {
  VASSERT(m_bTrained);
  VASSERT(cId < scNumClass);
  return m_pClassCount[cId];
}

int CBayesData::numItem() const {
  VASSERT(m_bTrained);
  return m_nItems;
}

void CBayesData::addCF(int actual, int predicted) {
  VASSERT(!m_matCF.empty());
  VASSERT(actual >= 0 && actual < scNumClass && predicted >= 0 && predicted < scNumClass);
  // The confusion matrix has one row per actual class and one column per predicted class. A pair
  // out of range is ignored once the assertion lets it through.
  if (actual >= 0 && actual < scNumClass && predicted >= 0 && predicted < scNumClass) {
    ++m_matCF[static_cast<size_t>(actual) * scNumClass + predicted];
  }
}

int CBayesData::getCF(int actual, int predicted) const {
  VASSERT(!m_matCF.empty());
  VASSERT(actual >= 0 && actual < scNumClass && predicted >= 0 && predicted < scNumClass);
  return m_matCF[static_cast<size_t>(actual) * scNumClass + predicted];
}

void CBayesData::assertSlot([[maybe_unused]] int aId, [[maybe_unused]] int nId) const {
  VASSERT(m_bTrained);
  VASSERT(aId < scNumAtt && nId < scNumAttVal[aId]);
}

int CBayesData::getValueTotal(int aId, int nId, bool adjusted) const {
  assertSlot(aId, nId);
  const std::vector<int>& counts = adjusted ? m_matAdjCount : m_matCount;
  // Adds the slot's cell from each class row of the chosen matrix.
  int64_t nTotal = 0;
  for (int c = 0; c < scNumClass; ++c) {
    nTotal += counts[static_cast<size_t>(c) * m_nValSlots + slot(aId, nId)];
  }
  return ClampedSum(nTotal);
}

int CBayesData::getCount(int cId, int aId, int nId, bool adjusted) const {
  VASSERT(m_bTrained);
  VASSERT(cId < scNumClass && aId < scNumAtt && nId < scNumAttVal[aId]);
  const std::vector<int>& counts = adjusted ? m_matAdjCount : m_matCount;
  // Index = class row start + attribute offset + value.
  return counts[static_cast<size_t>(cId) * m_nValSlots + slot(aId, nId)];
}

CPie* CBayesData::getPie(int aId, int nId) {
  assertSlot(aId, nId);
  return &m_pPies[slot(aId, nId)];
}

int CBayesData::getCorrectCount() const {
  VASSERT(!m_matCF.empty());
  int64_t nCorrect = 0;
  for (int c = 0; c < scNumClass; ++c) {
    // Adds up the diagonal cells, where the actual class equals the predicted one.
    nCorrect += m_matCF[static_cast<size_t>(c) * scNumClass + c];
  }
  return ClampedSum(nCorrect);
}

int CBayesData::findInterval(int aId, double x) const {
  // n is the number of intervals, not counting the unknown slot. An attribute with no intervals
  // gives 0.
  const int n = numAttVal(aId) - 1;
  if (n <= 0) {
    return 0;
  }
  int i = 1;
  // Moves on from interval i while x is above the next interval's lower bound. With labels
  // starting at 1.000, 2.010 and 3.010: 2.005 stays in 1, 2.05 goes to 2 and 9.0 to 3. Values
  // below the first bound, and NaN (which never compares greater), land in interval 1.
  while (i < n && x > lowerBound(m_pValName[slot(aId, i + 1)])) {
    ++i;
  }
  return i;
}

double CBayesData::lowerBound(const std::string& label) {
  // Skips leading spaces and takes the text up to the next space: "  -5.500 - 3.000" gives
  // "-5.500".
  const size_t nStart = label.find_first_not_of(' ');
  if (nStart == std::string::npos) {
    return 0;
  }
  const size_t nEnd = label.find(' ', nStart);
  double dBound = 0;
  // With no later space, nEnd is npos and substr takes the rest of the label. Text that does not
  // parse gives 0.
  return ParseDouble(std::string_view(label).substr(nStart, nEnd - nStart), dBound) ? dBound : 0;
}

void CBayesData::serializeCounts(CArchive& ar) {
  // Five ints and a one-byte flag, 21 bytes in all, which is all an empty model writes.
  SerializeFields(ar,
                  std::tie(scNumClass, scNumAtt, m_nItems, m_nValSlots, m_nMaxValAtt, m_bTrained));
}

void CBayesData::serializeTables(CArchive& ar) {
  for (size_t a = 0; a < Entries(scNumAtt); ++a) {
    // m_pbContinuous is a vector<bool>, whose elements cannot bind to bool&, so the value goes
    // through a local and is written back.
    bool bContinuous = m_pbContinuous[a];
    SerializeFields(ar, std::tie(m_pValOffset[a], scNumAttVal[a], m_pAttName[a], bContinuous));
    m_pbContinuous[a] = bContinuous;
  }
  for (size_t s = 0; s < Entries(m_nValSlots); ++s) {
    SerializeField(ar, m_pValName[s]);
    m_pPies[s].Serialize(ar);
  }
  for (size_t c = 0; c < Entries(scNumClass); ++c) {
    SerializeFields(ar, std::tie(m_pClassName[c], m_pClassCount[c]));
  }
  for (size_t k = 0; k < m_matCount.size(); ++k) {
    // The raw and adjusted counts alternate cell by cell rather than being written as two blocks.
    SerializeFields(ar, std::tie(m_matCount[k], m_matAdjCount[k]));
  }
  for (int& nCell : m_matCF) {
    SerializeField(ar, nCell);
  }
}

void CBayesData::Serialize(CArchive& ar) {
  // The base class part is archived first, in both directions.
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    serializeCounts(ar);
    serializeTables(ar);
    return;
  }
  // Loading into a separate model keeps *this intact if any step throws. checkCounts runs before
  // allocate so that implausible sizes are refused before any table is sized.
  CBayesData loaded;
  loaded.serializeCounts(ar);
  loaded.checkCounts(ar);
  loaded.allocate();
  loaded.serializeTables(ar);
  loaded.validate();
  *this = std::move(loaded);
}

void CBayesData::checkCounts(const CArchive& ar) const {
  // Empty means every count is still at its default of -1.
  const bool bEmpty = scNumClass == -1 && scNumAtt == -1 && m_nItems == -1 && m_nValSlots == -1 &&
                      m_nMaxValAtt == -1;
  if (!m_bTrained) {
    if (!bEmpty) {
      Throw("an untrained model that is not empty");
    }
    return;
  }
  // A model counted from no cases, or from no attributes (the class priors
  // alone), is a model all the same.
  if (scNumClass < 1 || scNumAtt < 0 || m_nItems < 0 || m_nValSlots < scNumAtt) {
    Throw("a trained model of " + std::to_string(scNumClass) + " classes, " +
          std::to_string(scNumAtt) + " attributes, " + std::to_string(m_nValSlots) +
          " value slots and " + std::to_string(m_nItems) + " cases");
  }
  // With no attributes there is no attribute with the most values, so the index must be -1;
  // otherwise it must name an attribute.
  if (scNumAtt == 0 ? m_nMaxValAtt != -1 : m_nMaxValAtt < 0 || m_nMaxValAtt >= scNumAtt) {
    Throw("attribute " + std::to_string(m_nMaxValAtt) + " as the one with the most values");
  }
  const uint64_t nClasses = static_cast<uint64_t>(scNumClass);
  // The smallest archived entry per attribute: offset 4, slot count 4, empty name 1, flag 1. These
  // checks work in 64 bits, so classes × slots cannot overflow, and the tables only get sized once
  // the remaining bytes could hold them.
  ar.CheckAvailable(static_cast<uint64_t>(scNumAtt), 4 + 4 + 1 + 1);
  ar.CheckAvailable(static_cast<uint64_t>(m_nValSlots), kMinSlotBytes);
  // Class name of at least 1 byte plus a 4-byte count; each matrix cell is a raw and an adjusted
  // int; each confusion cell is one int.
  ar.CheckAvailable(nClasses, 1 + 4);
  ar.CheckAvailable(nClasses * static_cast<uint64_t>(m_nValSlots), 4 + 4);
  ar.CheckAvailable(nClasses * nClasses, 4);
}

void CBayesData::validate() const {
  int64_t nOffset = 0;
  for (int a = 0; a < std::max(scNumAtt, 0); ++a) {
    // Offsets must be the running sums of the slot counts, and every attribute needs at least one
    // slot.
    if (scNumAttVal[a] < 1 || m_pValOffset[a] != nOffset) {
      Throw("attribute " + std::to_string(a) + " with " + std::to_string(scNumAttVal[a]) +
            " value slots from slot " + std::to_string(m_pValOffset[a]));
    }
    nOffset += scNumAttVal[a];
  }
  if (nOffset != std::max(m_nValSlots, 0)) {
    Throw("attributes with " + std::to_string(nOffset) + " value slots in a model of " +
          std::to_string(m_nValSlots));
  }
  for (const CPie& pie : m_pPies) {
    // Counting gives a pie one slice for each class that has the value.
    if (pie.GetSliceCount() > scNumClass) {
      Throw("a pie of " + std::to_string(pie.GetSliceCount()) + " slices for " +
            std::to_string(scNumClass) + " classes");
    }
    // Slices are numbered from 1.
    for (int k = 1; k <= pie.GetSliceCount(); ++k) {
      if (pie.GetSliceClass(k) >= scNumClass) {
        Throw("a pie slice of class " + std::to_string(pie.GetSliceClass(k)));
      }
    }
  }
  const auto negative = [](int n) { return n < 0; };
  // Negative raw counts or class totals are refused.
  if (std::any_of(m_pClassCount.begin(), m_pClassCount.end(), negative) ||
      std::any_of(m_matCount.begin(), m_matCount.end(), negative)) {
    Throw("a negative count");
  }
}
