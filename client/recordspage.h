#pragma once

#include "gui/platform/propertypage.h"

class CData;

namespace velkor {

class CVelkorDlg;

// The "Records" tab: the data set's files and counts, its classes, and its
// attributes with the selection of those that take part in learning.
class CRecordsPage : public CPropertyPage {
 public:
  CRecordsPage();

  // Takes the session's data sets as read.
  void SetData(CVelkorDlg* pOwner, CData* pTrain, CData* pTest);
  void ShowFileNames();
  void ShowCounts();
  // Enables the tab's controls when on and data are present, else disables them.
  void UpdateControls(bool bOn);
};

}  // namespace velkor
