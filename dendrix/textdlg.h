#pragma once

#include <string>

#include "gui/platform/dialog.h"

namespace dendrix {

// The modal "Text Result" dialog of Report > Text: a tree's text form in a
// read-only edit that scrolls both ways and wraps no line.
class CTextDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CTextDlg(QWidget* pParent = nullptr);

  // Keeps the text with a carriage return put before every line feed, also
  // one that has one already; the edit shows each line end as one break.
  void SetText(std::string strText);
  const std::string& GetText() const { return m_strEdit; }

 protected:
  void DoDataExchange(DataExchange& dx) override;

 private:
  std::string m_strEdit;
};

}  // namespace dendrix
