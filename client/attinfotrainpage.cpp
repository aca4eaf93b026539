/*
 * Gives the attribute page the training captions and chart id 2546.
 */
#include "client/attinfotrainpage.h"

namespace velkor {

CAttInfoTrainPage::CAttInfoTrainPage() : CAttInfoPage("Train Cases", "Cases(Train):", 2546) {}

}  // namespace velkor
