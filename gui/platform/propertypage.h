#pragma once

#include <QWidget>
#include <string>

class DataExchange;

// One page of a property sheet (see propertysheet.h): a widget with its
// controls as children, a caption for its tab, and dialog data exchange as in
// CDialog. OnInitDialog runs when the page is first activated in a sheet.
// Whoever creates a page deletes it; a sheet never does.
class CPropertyPage : public QWidget {
  Q_OBJECT

 public:
  explicit CPropertyPage(const std::string& strCaption = {});

  const std::string& GetCaption() const { return m_strCaption; }
  bool UpdateData(bool bSaveAndValidate = true);
  bool IsInitialized() const { return m_bInitialized; }
  // Runs OnInitDialog unless it ran before; the sheet calls it when the page
  // becomes active.
  void Activate();

 protected:
  virtual void DoDataExchange(DataExchange& dx);
  // Runs once, at the first activation; the default loads the fields.
  virtual bool OnInitDialog();

 private:
  std::string m_strCaption;
  bool m_bInitialized = false;
};
