#pragma once

#include "dendrix/classificationchart.h"
#include "dendrix/nodechart.h"
#include "gui/platform/propertypage.h"

class CTContour;
class CTNode;

namespace dendrix {

// The "Classification" page of a Node Details sheet: the node between its
// parent and its children, and the class distribution of the node and of
// each child. (The workbench's "Mine Data" tab is another class of this
// name.)
class CClassificationPage : public CPropertyPage {
  Q_OBJECT

 public:
  CClassificationPage();

  // The tree and the node shown; both must outlive the page. Called before
  // the page is first shown.
  void SetNode(CTContour* pContour, CTNode* pNode);

  CNodeChart& GetNodeChart() { return m_chtNode; }
  CClassificationChart& GetClassChart() { return m_chtClass; }

 protected:
  bool OnInitDialog() override;

 private:
  QWidget* m_stcNodeFrame;
  QWidget* m_stcClassFrame;
  CNodeChart m_chtNode;
  CClassificationChart m_chtClass;
  CTNode* m_pNode = nullptr;
  CTContour* m_pContour = nullptr;
};

}  // namespace dendrix
