#include "client/recordspage.h"

namespace velkor {

CRecordsPage::CRecordsPage() : CPropertyPage("Records") {}

void CRecordsPage::SetData(CVelkorDlg*, CData*, CData*) {}

void CRecordsPage::ShowFileNames() {}

void CRecordsPage::ShowCounts() {}

void CRecordsPage::UpdateControls(bool) {}

}  // namespace velkor
