/*
 * Holds property pages on the tabs of a QTabWidget inside a QDialog, shown as a modeless window, a
 * child widget or a modal dialog with OK and Cancel. Each way of showing, and every tab change
 * while visible, activates the current page, so pages initialise lazily. OnOK takes fields from
 * every initialised page and stops on the first that refuses. The destructor detaches pages
 * instead of deleting them.
 */
#include "gui/platform/propertysheet.h"

#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/platform/modal.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/qttext.h"

CPropertySheet::CPropertySheet(const std::string& strCaption, QWidget* pParent, int nSelectPage)
    : QDialog(pParent), m_pTabs(new QTabWidget(this)), m_nSelectPage(nSelectPage) {
  setWindowTitle(ToQString(strCaption));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setSizeConstraint(QLayout::SetFixedSize);
  pLayout->addWidget(m_pTabs);
  // The isVisible guard means tab changes made while pages are added before showing initialise
  // nothing; the show methods activate the current page themselves.
  connect(m_pTabs, &QTabWidget::currentChanged, this, [this] {
    if (isVisible()) {
      ActivateCurrent();
    }
  });
}

CPropertySheet::~CPropertySheet() {
  // Taking pages out activates no other page.
  const QSignalBlocker blocker(m_pTabs);
  while (m_pTabs->count() > 0) {
    QWidget* pPage = m_pTabs->widget(0);
    m_pTabs->removeTab(0);
    pPage->hide();
    // Clearing the parent keeps the tab widget's destruction from deleting pages their creator
    // owns.
    pPage->setParent(nullptr);
  }
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  const int nPage = m_pTabs->addTab(pPage, ToQString(pPage->GetCaption()));
  // The requested start page is selected as soon as it is added; once the sheet is shown, adding
  // leaves the current tab alone, and with nSelectPage out of range the first page added stays
  // current.
  if (nPage == m_nSelectPage && !isVisible()) {
    m_pTabs->setCurrentIndex(nPage);
  }
}

int CPropertySheet::GetPageCount() const {
  return m_pTabs->count();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return qobject_cast<CPropertyPage*>(m_pTabs->widget(nPage));
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  return qobject_cast<CPropertyPage*>(m_pTabs->currentWidget());
}

int CPropertySheet::GetActiveIndex() const {
  return m_pTabs->currentIndex();
}

void CPropertySheet::SetActivePage(int nPage) {
  m_pTabs->setCurrentIndex(nPage);
  if (isVisible()) {
    ActivateCurrent();
  }
}

void CPropertySheet::Create(QWidget* pParent) {
  setParent(pParent != nullptr ? pParent : parentWidget(), Qt::Window);
  ActivateCurrent();
  show();
}

void CPropertySheet::CreateChild(QWidget* pParent) {
  setParent(pParent, Qt::Widget);
  layout()->setContentsMargins(0, 0, 0, 0);
  ActivateCurrent();
  show();
}

int CPropertySheet::DoModal() {
  // The button box is made once, so a second DoModal reuses it.
  if (m_pButtons == nullptr) {
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout()->addWidget(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CPropertySheet::OnOK);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }
  ActivateCurrent();
  return RunModal(*this);
}

void CPropertySheet::keyPressEvent(QKeyEvent* pEvent) {
  if (isWindow()) {
    QDialog::keyPressEvent(pEvent);
  } else {
    QWidget::keyPressEvent(pEvent);
  }
}

void CPropertySheet::ActivateCurrent() {
  if (CPropertyPage* pPage = GetActivePage()) {
    pPage->Activate();
  }
}

void CPropertySheet::OnOK() {
  for (int nPage = 0; nPage < GetPageCount(); ++nPage) {
    CPropertyPage* pPage = GetPage(nPage);
    // Pages never activated are skipped, since their controls were never loaded.
    if (pPage != nullptr && pPage->IsInitialized() && !pPage->UpdateData(true)) {
      m_pTabs->setCurrentIndex(nPage);
      return;
    }
  }
  accept();
}
