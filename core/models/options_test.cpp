/*
 * Checks that each option class archives its default fields in order and survives a store and load
 * with changed values. It also checks that copies carry every field and that short input fails.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/models/aroption.h"
#include "core/models/dtoption.h"
#include "core/models/nboption.h"
#include "core/models/nnoption.h"
#include "core/models/testmodels.h"

using namespace testing_support;

namespace {

// A class name, a factory for its defaults, and the bytes those defaults are expected to produce
// after the class record.
struct OptionCase {
  const char* pszName;
  std::function<std::unique_ptr<CObject>()> makeDefault;
  Bytes defaultFields;
  // An object with every field set away from its default, through Set.
  std::function<std::unique_ptr<CObject>()> makeSet;
};

std::vector<OptionCase> OptionCases() {
  return {
      {"CDTOption", [] { return std::make_unique<CDTOption>(); },
       Hex("0000C841 02000000 00000000 01000000 01000000"),
       [] {
         auto p = std::make_unique<CDTOption>();
         p->Set(12.5f, 7, 3, 0, 0);
         return p;
       }},
      {"CNNOption", [] { return std::make_unique<CNNOption>(); },
       F64(0.05) + F64(0.8) + F64(0.3) + F64(20.0),
       [] {
         auto p = std::make_unique<CNNOption>();
         p->Set(0.1, 0.2, 0.3000000001, 99.5);
         return p;
       }},
      {"CNBOption", [] { return std::make_unique<CNBOption>(); }, Hex("00000000 0A000000"),
       [] {
         auto p = std::make_unique<CNBOption>();
         p->Set(1, 50);
         return p;
       }},
      {"CAROption", [] { return std::make_unique<CAROption>(); }, F64(0.5) + F64(0.7),
       [] {
         auto p = std::make_unique<CAROption>();
         p->Set(0.125, 1.0);
         return p;
       }},
  };
}

// The stored bytes must be the class record followed by exactly the default fields.
TEST(OptionsTest, DefaultsArchiveAsTheirFieldsInOrder) {
  for (const OptionCase& c : OptionCases()) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(StoreObject(c.makeDefault().get()), NewClass(c.pszName) + c.defaultFields);
  }
}

TEST(OptionsTest, SetFieldsSurviveStoreAndLoadBitForBit) {
  for (const OptionCase& c : OptionCases()) {
    SCOPED_TRACE(c.pszName);
    const Bytes stored = StoreObject(c.makeSet().get());
    // The set values must differ from the defaults, so the round trip proves the fields are really
    // read and not merely defaulted.
    EXPECT_NE(stored, NewClass(c.pszName) + c.defaultFields);
    CMemFile file(stored);
    CArchive ar(&file, CArchive::load);
    // Reading with no expected class accepts any class, so the loaded class is checked by its
    // name.
    const std::unique_ptr<CObject> loaded(ar.ReadObject(nullptr));
    EXPECT_STREQ(loaded->GetRuntimeClass()->m_lpszClassName, c.pszName);
    EXPECT_EQ(StoreObject(loaded.get()), stored);
  }
}

TEST(OptionsTest, CopiesCarryEveryField) {
  CDTOption dt;
  dt.Set(1.5f, 4, 2, 0, 0);
  const CDTOption dtCopy(dt);
  // Copies are compared by their archived bytes, which cover every field.
  EXPECT_EQ(StoreObject(&dtCopy), StoreObject(&dt));
  CNNOption nn;
  nn.Set(1, 2, 3, 4);
  const CNNOption nnCopy(nn);
  EXPECT_EQ(StoreObject(&nnCopy), StoreObject(&nn));
  CNBOption nb;
  nb.Set(1, 3);
  const CNBOption nbCopy(nb);
  EXPECT_EQ(StoreObject(&nbCopy), StoreObject(&nb));
  CAROption ar;
  ar.Set(0.2, 0.9);
  const CAROption arCopy(ar);
  EXPECT_EQ(StoreObject(&arCopy), StoreObject(&ar));
}

TEST(OptionsTest, ShortInputIsAnArchiveError) {
  // Only 8 of the 20 field bytes are present, so a read runs off the end.
  const Bytes bytes = NewClass("CDTOption") + Hex("0000C841 02000000");
  EXPECT_THROW(LoadObject<CDTOption>(bytes), CArchiveException);
}

}  // namespace
