/*
 * Checks the exact bytes that the connection, login and login-result objects store, that loading
 * gives back the same fields, and that loading refuses a class other than the one asked for.
 */
#include <gtest/gtest.h>

#include "core/models/connectionobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/testmodels.h"
#include "core/platform/obarray.h"

using namespace testing_support;

namespace {

TEST(MessageObjectsTest, ConnectionCodeFollowsItsClassRecord) {
  CConnectionObject connection;
  EXPECT_EQ(connection.GetCode(), 0);
  connection.SetCode(555);
  // 555 is 0x22B, stored low byte first after the record that introduces the class.
  EXPECT_EQ(StoreObject(&connection), NewClass("CConnectionObject") + Hex("2B020000"));
}

TEST(MessageObjectsTest, ProbeMessageIsTwentyNineBytes) {
  CConnectionObject probe;
  probe.SetCode(555);
  CObArray message;
  message.Add(&probe);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  message.Serialize(ar);
  ar.Close();
  // 8 header bytes, 17 name bytes and 4 code bytes make the 29.
  const Bytes expected = Hex("0100 FFFF 0100 1100") + Text("CConnectionObject") + Hex("2B020000");
  EXPECT_EQ(expected.size(), 29u);
  EXPECT_EQ(file.GetBytes(), expected);
}

TEST(MessageObjectsTest, LoginCarriesNameAndPasswordAsTyped) {
  CLoginObject login;
  EXPECT_EQ(login.GetLogin(), "");
  EXPECT_EQ(login.GetPassword(), "");
  // The byte E4 checks that the password's bytes pass through unchanged.
  login.Set("anna", "p\xE4ss word");
  const Bytes bytes = NewClass("CLoginObject") + Str("anna") + Str("p\xE4ss word");
  EXPECT_EQ(StoreObject(&login), bytes);
  // Loading the same bytes back must give the original strings.
  const auto loaded = LoadObject<CLoginObject>(bytes);
  EXPECT_EQ(loaded->GetLogin(), "anna");
  EXPECT_EQ(loaded->GetPassword(), "p\xE4ss word");
}

TEST(MessageObjectsTest, LoginResultReadsBackItsValue) {
  const auto loaded = LoadObject<CLoginResultObject>(NewClass("CLoginResultObject") + I32(2));
  EXPECT_EQ(loaded->GetResult(), 2);
  CLoginResultObject result;
  result.SetResult(3);
  EXPECT_EQ(StoreObject(&result), NewClass("CLoginResultObject") + I32(3));
}

TEST(MessageObjectsTest, ReadingAnotherClassIsRefused) {
  CLoginResultObject result;
  // Loading as CConnectionObject what was stored as CLoginResultObject must throw rather than
  // return the wrong type.
  EXPECT_THROW(LoadObject<CConnectionObject>(StoreObject(&result)), CArchiveException);
}

}  // namespace
