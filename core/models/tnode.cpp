/*
 * Writes a decision-tree node to an archive, reads it back, and fills it through setters that keep
 * each per-entry list sized to its count. Storing first checks those lists against their counts,
 * then writes the fields in one fixed order that Load reads back field for field, so changing
 * either side stops stored nodes from loading. Loading parses into a fresh node and refuses
 * negative counts. Before sizing each list it asks the archive for enough bytes, and it copies the
 * result into this node only after everything is read, so a refused archive leaves the node as it
 * was.
 */
#include "core/models/tnode.h"

#include <algorithm>
#include <new>

#include "core/platform/archive.h"
#include "core/platform/sinks.h"

IMPLEMENT_SERIAL(CTNode, CObject, 1)

namespace {

// Each refusal raised here is a generic archive exception whose message starts with the class
// name, followed by the reason text.
[[noreturn]] void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "CTNode: " + strReason);
}

}  // namespace

void CTNode::Set(int32_t nType, int32_t nTag, const std::string& strName, int32_t nLevel,
                 float fRelPos, float fErrors, float fItems, int32_t nBranches) {
  VASSERT(nBranches >= 0);
  m_nType = nType;
  m_nTag = nTag;
  m_strName = strName;
  m_nLevel = nLevel;
  m_fRelPos = fRelPos;
  m_fErrors = fErrors;
  m_fItems = fItems;
  // A negative count that gets past the assertion becomes zero, and each child slot starts at -1,
  // meaning no child yet.
  m_nBranches = std::max(nBranches, 0);
  m_pnChildren.assign(static_cast<size_t>(m_nBranches), -1);
}

void CTNode::SetClassDist(const float* pfClassDist, int16_t nLastClass) {
  // Copies nLastClass + 1 values. For example, a last class of 1 copies 2 entries, and -1 copies
  // none.
  m_pfClassDist.assign(pfClassDist, pfClassDist + nLastClass + 1);
  m_nLastClass = nLastClass;
}

void CTNode::SetGains(const float* pfGain, const int16_t* pnGainAtt, int16_t nLastGain) {
  m_pfGain.assign(pfGain, pfGain + nLastGain + 1);
  m_pnGainAtt.assign(pnGainAtt, pnGainAtt + nLastGain + 1);
  m_nLastGain = nLastGain;
}

void CTNode::AddBranchLabel(const std::string& strLabel) {
  try {
    m_saBranchLabels.Add(strLabel);
  } catch (const std::bad_alloc&) {
    // After the message the label is dropped, so the label count falls behind m_nBranches and a
    // later Store refuses the node.
    ShowMessage("Out of memory", MessageButtons::Ok, MessageIcon::Stop);
  }
}

void CTNode::AddCondition(const std::string& strCondition) {
  m_saConditions.Add(strCondition);
  // Keeps m_nConditions equal to the array size, which CheckLists and Load both rely on.
  ++m_nConditions;
  m_bHasConditions = 1;
}

void CTNode::SetChild(int32_t nBranch, int32_t nNode) {
  // at() throws std::out_of_range for a branch outside 0 to m_nBranches - 1.
  m_pnChildren.at(static_cast<size_t>(nBranch)) = nNode;
  m_bHasChildren = 1;
}

void CTNode::SetParent(int32_t nParent, int32_t nBranch) {
  m_nParent = nParent;
  m_nBranchInParent = nBranch;
  m_bHasParent = 1;
}

void CTNode::CheckLists() const {
  const auto holds = [](size_t nSize, int64_t nCount) {
    // A negative count never matches, and widening to int64_t lets the signed counts be compared
    // with unsigned sizes.
    return nCount >= 0 && nSize == static_cast<uint64_t>(nCount);
  };
  if (!holds(m_pfClassDist.size(), int64_t{m_nLastClass} + 1)) {
    Throw("class distribution of " + std::to_string(m_pfClassDist.size()) +
          " entries for last class " + std::to_string(m_nLastClass));
  }
  // Leaves carry no gains, so their gain lists are neither checked nor stored.
  if (m_nType != kLeaf && (!holds(m_pfGain.size(), int64_t{m_nLastGain} + 1) ||
                           !holds(m_pnGainAtt.size(), int64_t{m_nLastGain} + 1))) {
    Throw("gain lists disagree with last gain " + std::to_string(m_nLastGain));
  }
  if (!holds(m_pnChildren.size(), m_nBranches) ||
      !holds(static_cast<size_t>(m_saBranchLabels.GetSize()), m_nBranches)) {
    Throw(std::to_string(m_nBranches) + " branches but " + std::to_string(m_pnChildren.size()) +
          " children and " + std::to_string(m_saBranchLabels.GetSize()) + " labels");
  }
  if (!holds(static_cast<size_t>(m_saConditions.GetSize()), m_nConditions)) {
    Throw(std::to_string(m_nConditions) + " conditions counted but " +
          std::to_string(m_saConditions.GetSize()) + " held");
  }
}

void CTNode::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

void CTNode::Store(CArchive& ar) const {
  // Without this check, mismatched lists would write counts that make Load read the wrong number
  // of entries and lose its place in the stream.
  CheckLists();
  ar << m_bHasParent << m_bHasChildren << m_bHasConditions;
  ar << m_nTag << m_nTag2;
  ar << m_fRelPos << m_nLevel << m_fErrors << m_fItems << m_nType << m_nBranches;
  ar << m_strName;
  ar << m_nLastClass;
  for (const float fCount : m_pfClassDist) {
    ar << fCount;
  }
  if (m_nType != kLeaf) {
    ar << m_nLastGain;
    for (size_t g = 0; g < m_pfGain.size(); ++g) {
      // Gains are interleaved: each float is followed by its attribute index.
      ar << m_pfGain[g] << m_pnGainAtt[g];
    }
  }
  ar << m_nConditions;
  for (const std::string& strCondition : m_saConditions) {
    ar << strCondition;
  }
  ar << m_nParent << m_nBranchInParent;
  for (const int32_t nChild : m_pnChildren) {
    ar << nChild;
  }
  ar << m_fRootItems << m_fRootErrors;
  for (const std::string& strLabel : m_saBranchLabels) {
    ar << strLabel;
  }
}

void CTNode::Load(CArchive& ar) {
  CTNode loaded;
  ar >> loaded.m_bHasParent >> loaded.m_bHasChildren >> loaded.m_bHasConditions;
  ar >> loaded.m_nTag >> loaded.m_nTag2;
  ar >> loaded.m_fRelPos >> loaded.m_nLevel >> loaded.m_fErrors >> loaded.m_fItems >>
      loaded.m_nType >> loaded.m_nBranches;
  if (loaded.m_nBranches < 0) {
    Throw("a branch count of " + std::to_string(loaded.m_nBranches));
  }
  ar >> loaded.m_strName;
  ar >> loaded.m_nLastClass;
  if (loaded.m_nLastClass < -1) {
    Throw("last class " + std::to_string(loaded.m_nLastClass));
  }
  // Asks the archive to confirm 4 bytes per class entry before resizing, so a corrupt count cannot
  // force a huge allocation. For example, a last class of 1 needs 8 bytes.
  ar.CheckAvailable(static_cast<uint64_t>(loaded.m_nLastClass + 1), 4);
  loaded.m_pfClassDist.resize(static_cast<size_t>(loaded.m_nLastClass + 1));
  for (float& fCount : loaded.m_pfClassDist) {
    ar >> fCount;
  }
  if (loaded.m_nType != kLeaf) {
    ar >> loaded.m_nLastGain;
    if (loaded.m_nLastGain < -1) {
      Throw("last gain " + std::to_string(loaded.m_nLastGain));
    }
    const size_t nGains = static_cast<size_t>(loaded.m_nLastGain + 1);
    // Each gain pair takes a 4-byte float and a 2-byte attribute index, hence 6 bytes per entry.
    ar.CheckAvailable(nGains, 6);
    loaded.m_pfGain.resize(nGains);
    loaded.m_pnGainAtt.resize(nGains);
    for (size_t g = 0; g < nGains; ++g) {
      ar >> loaded.m_pfGain[g] >> loaded.m_pnGainAtt[g];
    }
  }
  ar >> loaded.m_nConditions;
  if (loaded.m_nConditions < 0) {
    Throw("a condition count of " + std::to_string(loaded.m_nConditions));
  }
  // Each condition string takes at least its length byte.
  ar.CheckAvailable(static_cast<uint64_t>(loaded.m_nConditions), 1);
  for (int32_t c = 0; c < loaded.m_nConditions; ++c) {
    std::string strCondition;
    ar >> strCondition;
    loaded.m_saConditions.Add(std::move(strCondition));
  }
  ar >> loaded.m_nParent >> loaded.m_nBranchInParent;
  // Each branch takes a child index and a label of at least one byte.
  ar.CheckAvailable(static_cast<uint64_t>(loaded.m_nBranches), 5);
  loaded.m_pnChildren.resize(static_cast<size_t>(loaded.m_nBranches));
  for (int32_t& nChild : loaded.m_pnChildren) {
    ar >> nChild;
  }
  ar >> loaded.m_fRootItems >> loaded.m_fRootErrors;
  // Labels come after the root totals, as in Store, and their count is the branch count read
  // earlier rather than a separate stored count.
  for (int32_t b = 0; b < loaded.m_nBranches; ++b) {
    std::string strLabel;
    ar >> strLabel;
    loaded.m_saBranchLabels.Add(std::move(strLabel));
  }
  *this = std::move(loaded);
}
