#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/obarray.h"
#include "core/platform/object.h"
#include "core/platform/stringarray.h"

class CARData;
class CAROption;
class CBayesData;
class CData;
class CDTOption;
class CNBOption;
class CNNData;
class CNNOption;
class CTContour;

namespace velkor {

class CSessionHook;

// The mining session: the training and test sets as read, the selection of
// attributes that take part in learning and both sets projected onto it (what
// the server is sent), the four option objects, the learned models with their
// list entries and kind tags, the paths of the data files and the log text.
// It owns all of them. A session file (.msf) is one archive holding it.
//
// The three result arrays always have one entry per model; the option
// objects always exist; the mask has one entry per attribute of the training
// set once data are read.
class CMineData : public CObject {
  DECLARE_SERIAL(CMineData)

 public:
  CMineData();
  CMineData(const CMineData&) = delete;
  CMineData& operator=(const CMineData&) = delete;
  ~CMineData() override;

  // Storing writes the session's fields in file order; a session that would
  // not load back (see Check) throws CArchiveException before anything is
  // written. Loading reads the fields into new objects, checks that they make
  // a whole session and only then replaces what this object holds; otherwise
  // it throws CArchiveException and this object stays as it was. The
  // projected sets are not stored.
  void Serialize(CArchive& ar) override;

  // The hook told before a model is deleted or the data sets are replaced;
  // null for none.
  void SetHook(const CSessionHook* pHook) { m_pHook = pHook; }

  void FreeData();
  void FreeResults();
  // Drops the data, the mask and every model, and takes the two sets read.
  void NewData(std::unique_ptr<CData> pTrain, std::unique_ptr<CData> pTest);

  // Every attribute of the training set selected.
  void InitSelection();
  void SetSelected(int nAtt, int nFlag);
  int IsSelected(int nAtt) const;
  // Rebuilds both projected sets from the mask; needs both data sets.
  void BuildSelectedData();

  void AddResult(std::unique_ptr<CTContour> pTree);
  void AddResult(std::unique_ptr<CNNData> pNetwork);
  void AddResult(std::unique_ptr<CBayesData> pBayes);
  void AddResult(std::unique_ptr<CARData> pRules);
  void AddLabel(const std::string& strLabel) { m_arrLabels.Add(strLabel); }
  void AddTag(const std::string& strTag) { m_arrTags.Add(strTag); }
  // Deletes model i with its list entry and tag.
  void RemoveResult(int nIndex);
  int GetResultCount() const { return m_arrResults.GetSize(); }
  CObject* GetResult(int nIndex) const { return m_arrResults.GetAt(nIndex); }
  std::string GetLabel(int nIndex) const { return m_arrLabels.GetAt(nIndex); }
  std::string GetTag(int nIndex) const { return m_arrTags.GetAt(nIndex); }

  CData* GetTrain() const { return m_pTrain.get(); }
  CData* GetTest() const { return m_pTest.get(); }
  CData* GetSelTrain() const { return m_pSelTrain.get(); }
  CData* GetSelTest() const { return m_pSelTest.get(); }
  bool HasData() const { return m_pTrain != nullptr; }

  CNBOption* GetNBOption() const { return m_pNBOption.get(); }
  CNNOption* GetNNOption() const { return m_pNNOption.get(); }
  CDTOption* GetDTOption() const { return m_pDTOption.get(); }
  CAROption* GetAROption() const { return m_pAROption.get(); }

  void SetLog(const std::string& strLog) { m_strLog = strLog; }
  const std::string& GetLog() const { return m_strLog; }

  // The data files; the main dialog reads and writes them.
  std::string m_strNamesFile;
  std::string m_strDataFile;
  std::string m_strTestFile;
  // Never set, but kept in session files.
  std::string m_strExtraFile;

 private:
  void AddModel(std::unique_ptr<CObject> pModel);
  // Throws CArchiveException unless the session is whole: both data sets, of
  // as many attributes as the mask has entries, the option objects, and an
  // entry and a tag per model that name its kind.
  void Check() const;
  void Store(CArchive& ar);
  void Load(CArchive& ar);

  std::unique_ptr<CData> m_pTrain;
  std::unique_ptr<CData> m_pTest;
  std::unique_ptr<CData> m_pSelTrain;
  std::unique_ptr<CData> m_pSelTest;
  std::unique_ptr<CNBOption> m_pNBOption;
  std::unique_ptr<CNNOption> m_pNNOption;
  std::unique_ptr<CDTOption> m_pDTOption;
  std::unique_ptr<CAROption> m_pAROption;
  std::string m_strLog;
  std::vector<int32_t> m_pnSelected;
  CObArray m_arrResults;
  CStringArray m_arrLabels;
  CStringArray m_arrTags;
  const CSessionHook* m_pHook = nullptr;
};

}  // namespace velkor
