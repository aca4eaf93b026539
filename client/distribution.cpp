/*
 * Shows how cases spread over a set of values, as a three-column list of name, case count and
 * percentage, and as a chart drawn over a frame widget. Callers derive captions and percentages
 * from the names and counts, set the list up with its columns, then fill it and show the chart
 * from the same vectors.
 */
#include "client/distribution.h"

#include "core/platform/numbers.h"
#include "gui/platform/imagelist.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/classchart.h"
#include "gui/widgets/rowimages.h"

namespace velkor {

namespace {

// The list width is split into twelve units: six for the name, three each for count and
// percentage.
constexpr int kColumnUnits = 12;

}  // namespace

QString CountText(int n) {
  return ToQString(FormatInt(n));
}

std::vector<const char*> CaptionTexts(const std::vector<std::string>& names) {
  std::vector<const char*> texts;
  for (const std::string& strName : names) {
    // The pointers point into names, so they stay valid only while names lives unchanged.
    texts.push_back(strName.c_str());
  }
  return texts;
}

std::vector<float> Percentages(const std::vector<float>& counts, int nCases) {
  std::vector<float> percentages;
  for (const float fCount : counts) {
    // A count of 3 out of 12 cases gives 25; with no cases each entry is 0 rather than a division
    // by zero.
    percentages.push_back(nCases > 0 ? fCount * 100 / static_cast<float>(nCases) : 0.0f);
  }
  return percentages;
}

void SetUpDistributionList(CListCtrl& list, CImageList& images, const std::string& strHeading) {
  list.SetExtendedStyle(CListCtrl::GridLines);
  CreateRowImages(images);
  list.SetImageList(&images);
  // A client width of 240 gives a unit of 20 and columns 120, 60 and 60 wide.
  const int nUnit = list.GetClientWidth() / kColumnUnits;
  list.InsertColumn(0, strHeading, CListCtrl::ColumnAlign::Left, 6 * nUnit);
  list.InsertColumn(1, "Cases", CListCtrl::ColumnAlign::Left, 3 * nUnit);
  list.InsertColumn(2, "% in data", CListCtrl::ColumnAlign::Left, 3 * nUnit);
}

void FillDistributionList(CListCtrl& list, const std::vector<std::string>& names,
                          const std::vector<float>& counts, const std::vector<float>& percentages) {
  list.DeleteAllItems();
  for (size_t i = 0; i < names.size(); ++i) {
    const int nRow =
        list.InsertItem(static_cast<int>(i), names[i], static_cast<int>(i) % kRowImageCount);
    // Counts show no decimals and percentages two; counts and percentages need at least as many
    // entries as names.
    list.SetItemText(nRow, 1, FormatFixed(counts[i], 0));
    list.SetItemText(nRow, 2, FormatFixed(percentages[i], 2));
  }
  // The columns keep their shares within the width the rows leave.
  constexpr double kShares[] = {6.0 / kColumnUnits, 3.0 / kColumnUnits, 3.0 / kColumnUnits};
  list.FitColumns(kShares);
}

void ShowDistributionChart(CClassChart& chart, const QWidget& frame, int nID, float fTotal,
                           const std::vector<float>& counts,
                           const std::vector<const char*>& captions) {
  CRect rect = FromQRect(frame.geometry());
  // The chart sits one pixel inside the frame on each side.
  rect.DeflateRect(1, 1);
  // The caption count serves as the entry count, so counts must hold at least that many values.
  chart.SetData(rect.Width(), fTotal, counts.data(), captions.data(),
                static_cast<int>(captions.size()));
  // The frame's geometry is in its parent's coordinates, so the chart is created in that same
  // parent to sit over the frame.
  chart.Create(rect, frame.parentWidget(), nID);
}

}  // namespace velkor
