#pragma once

#include "client/attinfopage.h"

namespace velkor {

// The value distribution of one attribute over the test cases.
class CAttInfoTestPage : public CAttInfoPage {
  Q_OBJECT

 public:
  CAttInfoTestPage();
};

}  // namespace velkor
