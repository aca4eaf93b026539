#pragma once

#include <string>
#include <vector>

class CClassChart;
class CImageList;
class CListCtrl;
class QString;
class QWidget;

namespace velkor {

// What the class and value distribution pages share: a list with one row
// per class or value (its small image, its number of cases and its share of
// them) and a class chart of the same counts inside a frame.

// A count for one of the pages' number fields ("%d").
QString CountText(int n);

// The texts of the names, for the chart's captions; valid while the names
// are unchanged.
std::vector<const char*> CaptionTexts(const std::vector<std::string>& names);

// Each count's share of nCases, in percent (single precision); zeros when
// there are no cases.
std::vector<float> Percentages(const std::vector<float>& counts, int nCases);

// Gives the list grid lines, the eight small images (one per colour of the
// charts' bars) and three columns: the first heading, "Cases" and
// "% in data", 6, 3 and 3 twelfths of its width.
void SetUpDistributionList(CListCtrl& list, CImageList& images, const std::string& strHeading);

// Fills the list: row i shows name i with image i mod 8, count i ("%.0f")
// and percentage i ("%.2f").
void FillDistributionList(CListCtrl& list, const std::vector<std::string>& names,
                          const std::vector<float>& counts, const std::vector<float>& percentages);

// Shows the chart inside the frame, one pixel in from each side, as a child
// of the frame's parent. The chart keeps pointers to the arrays.
void ShowDistributionChart(CClassChart& chart, const QWidget& frame, int nID, float fTotal,
                           const std::vector<float>& counts,
                           const std::vector<const char*>& captions);

}  // namespace velkor
