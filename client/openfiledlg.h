#pragma once

#include <string>

#include "gui/platform/dialog.h"

namespace velkor {

// Asks for the three files of a data set: the names file, the training
// cases and the test cases. Picking the names file fills in the other two
// beside it. The caller sets the paths before running the dialog and reads
// them after it ended with OK; the dialog checks nothing.
class COpenFileDlg : public CDialog {
  Q_OBJECT

 public:
  explicit COpenFileDlg(QWidget* pParent = nullptr);

  void OnBrowseNames();
  void OnBrowseData();
  void OnBrowseTest();

  std::string m_strNamesPath;
  std::string m_strDataPath;
  std::string m_strTestPath;

 protected:
  void DoDataExchange(DataExchange& dx) override;

 private:
  // Asks for a file with the filter; true when the user chose one, whose
  // full path the field then holds.
  static bool Browse(const char* pszFilter, std::string& strPath);
  void AddPathRow(int nRow, const char* pszLabel, int nEditID, int nButtonID,
                  void (COpenFileDlg::*onBrowse)());
};

}  // namespace velkor
