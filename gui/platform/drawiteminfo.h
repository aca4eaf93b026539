#pragma once

#include "core/platform/rect.h"

// What an owner-drawn list hands its drawing function for one row.
struct DrawItemInfo {
  int nItem = -1;  // the row
  CRect rcItem;    // the row's rectangle in the list's client area, full width
  bool bSelected = false;
  bool bFocused = false;
  bool bDisabled = false;  // the list is disabled
};
