/*
 * Builds a fixed-size dialog of three path rows, each a label, an edit and a browse button, above
 * OK and Cancel. DoDataExchange ties edits 1003 to 1005 to the three path members. Each browse
 * handler asks for a file through Browse, stores the choice in its member and calls
 * UpdateData(false) to write the members back into the edits. Picking a names file also rewrites
 * the data and test paths beside it.
 */
#include "client/openfiledlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "client/datasetpaths.h"
#include "client/dialogbuttons.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/filedialog.h"

namespace velkor {

COpenFileDlg::COpenFileDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Open Files"));
  setFixedSize(DialogSizeToPixels(300, 92));
  AddPathRow(0, "Name File:", 1003, 1006, &COpenFileDlg::OnBrowseNames);
  AddPathRow(1, "Train File:", 1004, 1007, &COpenFileDlg::OnBrowseData);
  AddPathRow(2, "Test File:", 1005, 1008, &COpenFileDlg::OnBrowseTest);
  AddOkButton(this, 180, 70, 50, 14);
  AddCancelButton(this, 240, 70, 50, 14);
}

void COpenFileDlg::AddPathRow(int nRow, const char* pszLabel, int nEditID, int nButtonID,
                              void (COpenFileDlg::*onBrowse)()) {
  // Rows lie 18 units apart, so y is 10, 28 and 46 for rows 0 to 2; the label sits 2 units lower
  // to line up with the 12-unit-high edit.
  const int y = 10 + 18 * nRow;
  AddControl<QLabel>(this, 0, 10, y + 2, 44, 8, QString::fromUtf8(pszLabel));
  AddControl<QLineEdit>(this, nEditID, 56, y, 212, 12);
  auto* pButton = AddControl<QPushButton>(this, nButtonID, 272, y, 18, 12, QStringLiteral("..."));
  // Without this a focused browse button could become the default, and Enter would open a file
  // prompt instead of reaching OK.
  pButton->setAutoDefault(false);
  connect(pButton, &QPushButton::clicked, this, onBrowse);
}

void COpenFileDlg::DoDataExchange(DataExchange& dx) {
  ExchangeText(dx, 1003, m_strNamesPath);
  ExchangeText(dx, 1004, m_strDataPath);
  ExchangeText(dx, 1005, m_strTestPath);
}

bool COpenFileDlg::Browse(const char* pszFilter, std::string& strPath) {
  // A cancelled prompt leaves the path as it was and returns false, so the caller skips the
  // refresh.
  std::optional<std::string> chosen = PromptFileName(FileDialogMode::Open, pszFilter);
  if (!chosen) {
    return false;
  }
  strPath = std::move(*chosen);
  return true;
}

void COpenFileDlg::OnBrowseNames() {
  if (Browse("Name File (*.names)|*.names|All Files (*.*)|*.*||", m_strNamesPath)) {
    // The picked names file decides both other paths, overwriting any chosen before;
    // UpdateData(false) then rewrites all three edits from the members.
    m_strTestPath = SiblingPath(m_strNamesPath, ".test");
    m_strDataPath = SiblingPath(m_strNamesPath, ".data");
    UpdateData(false);
  }
}

void COpenFileDlg::OnBrowseData() {
  if (Browse("Train File (*.data)|*.data|All Files (*.*)|*.*||", m_strDataPath)) {
    UpdateData(false);
  }
}

void COpenFileDlg::OnBrowseTest() {
  if (Browse("Test File (*.test)|*.test|All Files (*.*)|*.*||", m_strTestPath)) {
    UpdateData(false);
  }
}

}  // namespace velkor
