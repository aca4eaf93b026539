/*
 * Gives the attribute page the test captions and chart id 2545.
 */
#include "client/attinfotestpage.h"

namespace velkor {

CAttInfoTestPage::CAttInfoTestPage() : CAttInfoPage("Test Cases", "Cases(Test):", 2545) {}

}  // namespace velkor
