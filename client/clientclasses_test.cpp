#include "client/clientclasses.h"

#include <gtest/gtest.h>

#include "client/minedata.h"
#include "core/platform/runtimeclass.h"

namespace velkor {
namespace {

// The client's classes, registered before any test runs as the program
// registers them at start-up.
class ClientClasses : public testing::Environment {
 public:
  void SetUp() override { RegisterClientClasses(); }
};

testing::Environment* const g_pClientClasses = testing::AddGlobalTestEnvironment(new ClientClasses);

TEST(ClientClassesTest, SessionFilesFindTheSessionByName) {
  EXPECT_EQ(CRuntimeClass::FromName("CMineData"), RUNTIME_CLASS(CMineData));
}

}  // namespace
}  // namespace velkor
