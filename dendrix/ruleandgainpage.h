#pragma once

#include <array>
#include <string>

#include "dendrix/comparechart.h"
#include "dendrix/gaingraph.h"
#include "gui/platform/propertypage.h"

class CStringArray;
class CTNode;

namespace dendrix {

// The "Gain and Rule" page of a Node Details sheet: the node's name, its
// five best candidate attributes with their gains ("%.4f", "-" for none)
// beside a graph of them, the node's rule, and its Items and Errors against
// the whole tree's. The setters run before the page is first shown.
class CRuleAndGainPage : public CPropertyPage {
  Q_OBJECT

 public:
  CRuleAndGainPage();

  // The node's name and best gains; the attribute names must outlive the
  // page.
  void SetGain(CTNode* pNode, CStringArray* psaAttNames);
  void SetRule(CTNode* pNode);
  void SetItems(CTNode* pNode);
  void SetErrors(CTNode* pNode);

  CCompareChart& GetItemsChart() { return m_chtItems; }
  CCompareChart& GetErrorsChart() { return m_chtErrors; }
  CGainGraph& GetGainGraph() { return m_graph; }

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  std::array<std::string, CGainGraph::kMaxPoints> m_strGainName;
  std::array<std::string, CGainGraph::kMaxPoints> m_strGainValue;
  std::string m_strRule;
  std::string m_strNodeName;
  QWidget* m_stcItemsFrame;
  QWidget* m_stcErrorsFrame;
  QWidget* m_stcGainFrame;
  CCompareChart m_chtItems;
  CCompareChart m_chtErrors;
  CGainGraph m_graph;
};

}  // namespace dendrix
