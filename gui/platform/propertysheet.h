#pragma once

#include <QDialog>
#include <string>

class CPropertyPage;
class QKeyEvent;
class QDialogButtonBox;
class QTabWidget;

// A property sheet: pages (see propertypage.h) on the tabs of a QTabWidget,
// shown as a modeless window, as a child control or as a modal dialog with OK
// and Cancel. A page is initialised when it first becomes active.
//
// The sheet never owns its pages: destroying it hands every page back to its
// creator, and a page deleted first simply leaves the sheet. Closing the
// sheet's window only hides it.
class CPropertySheet : public QDialog {
  Q_OBJECT

 public:
  explicit CPropertySheet(const std::string& strCaption, QWidget* pParent = nullptr,
                          int nSelectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* pPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  void SetActivePage(int nPage);
  QTabWidget* GetTabControl() const { return m_pTabs; }

  // Shows the sheet as a modeless window, without buttons, owned by pParent
  // or else by the parent given at construction. Without either it is a
  // window of its own that no modal dialog blocks; with one it stays above
  // that window and must be deleted before it.
  void Create(QWidget* pParent = nullptr);
  // Shows the sheet as a child control of pParent, at its top-left corner,
  // sized to its pages.
  void CreateChild(QWidget* pParent);
  // Runs the sheet modally with OK and Cancel (see RunModal); OK takes every
  // initialised page's fields and keeps the sheet open on a refused one.
  int DoModal();

 protected:
  // A child sheet leaves Escape and Enter to the dialog it sits in.
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  void ActivateCurrent();
  void OnOK();

  QTabWidget* m_pTabs;
  QDialogButtonBox* m_pButtons = nullptr;
  int m_nSelectPage;
};
