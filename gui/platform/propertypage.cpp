/*
 * UpdateData runs the subclass's DoDataExchange in the given direction and reports whether any
 * field failed, and Activate calls OnInitDialog only on a page's first activation.
 */
#include "gui/platform/propertypage.h"

#include "gui/platform/dataexchange.h"

CPropertyPage::CPropertyPage(const std::string& strCaption) : m_strCaption(strCaption) {}

bool CPropertyPage::UpdateData(bool bSaveAndValidate) {
  DataExchange dx(this, bSaveAndValidate);
  DoDataExchange(dx);
  return !dx.HasFailed();
}

void CPropertyPage::Activate() {
  if (!m_bInitialized) {
    m_bInitialized = true;
    OnInitDialog();
  }
}

void CPropertyPage::DoDataExchange(DataExchange&) {}

bool CPropertyPage::OnInitDialog() {
  UpdateData(false);
  return true;
}
