#pragma once

#include "client/attinfopage.h"

namespace velkor {

// The value distribution of one attribute over the training cases.
class CAttInfoTrainPage : public CAttInfoPage {
  Q_OBJECT

 public:
  CAttInfoTrainPage();
};

}  // namespace velkor
