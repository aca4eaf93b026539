#include "dendrix/nodedetails.h"

namespace dendrix {

void ShowNodeDetails(CTContour*, int, CSheetList&, QWidget*) {
  // The sheet's classification and gain-and-rule pages are not built yet.
}

}  // namespace dendrix
