#pragma once

class CTContour;
class QWidget;

namespace dendrix {

class CSheetList;

// The kinds of page on a "Node Details" sheet, in the order the drawing
// window's list deletes them.
enum NodeDetailsPageKind { kClassificationPages, kGainPages, kNodeDetailsPageKinds };

// Where an opener's list keeps each kind of page.
struct NodeDetailsKinds {
  int nClassPages = kClassificationPages;
  int nGainPages = kGainPages;
};
// Where the summary pages' lists keep them: gain-and-rule pages as kind 0,
// deleted before the classification pages, kind 1.
inline constexpr NodeDetailsKinds kSummaryDetailsKinds = {.nClassPages = 1, .nGainPages = 0};

// Opens one more modeless "Node Details" sheet for node nNode of the tree (a
// valid index): the "Classification" page, shown first, and the "Gain and
// Rule" page, set up when first shown. The sheet is a window of pOwner (a
// window of its own without one); the opener's list keeps it with its pages.
void ShowNodeDetails(CTContour* pTree, int nNode, CSheetList& sheets, QWidget* pOwner,
                     NodeDetailsKinds kinds = {});

// The window that owns the sheet the page is on, which also owns the sheets
// the page opens; null for a sheet of its own.
QWidget* GetSheetOwner(const QWidget& page);

}  // namespace dendrix
