#pragma once

// One training case as the automatic split sees an attribute: its class and
// its value.
struct CValueClassPair {
  int nClass = 0;
  double dValue = 0;
};
