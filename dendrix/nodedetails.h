#pragma once

class CTContour;
class QWidget;

namespace dendrix {

class CSheetList;

// The kinds of page on a "Node Details" sheet, in the order an opener's list
// deletes them.
enum NodeDetailsPageKind { kClassificationPages, kGainPages, kNodeDetailsPageKinds };

// Opens one more modeless "Node Details" sheet for node nNode of the tree (a
// valid index), a window of pOwner that the opener's list keeps with its pages.
void ShowNodeDetails(CTContour* pTree, int nNode, CSheetList& sheets, QWidget* pOwner);

}  // namespace dendrix
