/*
 * Tests CUserStore on a users file in a fresh temporary folder for each test, mostly written
 * through AddUser, and the text form of CPasswordHash. The fixture captures log output so that
 * tests can check what Check logged. The cases cover accepted and refused passwords, replacing a
 * known user's line, owner-only permissions, login validation, malformed lines and a missing file.
 */
#include "server/userstore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/passwordhash.h"
#include "testing/logcapture.h"

namespace velkor_server {
namespace {

// Few iterations keep the tests quick; the program uses the default.
constexpr int kIterations = 1000;

class UserStoreTest : public ::testing::Test {
 protected:
  // A temporary folder that could not be made stops the test before any path is used.
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

  std::string Path() const { return m_folder.filePath("users").toStdString(); }
  void Add(const std::string& strLogin, const std::string& strPassword) const {
    std::string strError;
    // A fatal assertion in a void helper returns only from the helper, so the test itself goes on
    // after a failed add.
    ASSERT_TRUE(CUserStore(Path()).AddUser(strLogin, strPassword, kIterations, strError))
        << strError;
  }
  std::string FileText() const {
    std::ifstream in(Path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  QTemporaryDir m_folder;
  CLogCapture m_log;
};

TEST_F(UserStoreTest, ChecksLoginsAgainstTheFile) {
  Add("anna", "secret");
  Add("bob", "hunter2");
  const CUserStore users(Path());
  EXPECT_EQ(users.Check("anna", "secret"), LoginResult::Accepted);
  EXPECT_EQ(users.Check("bob", "hunter2"), LoginResult::Accepted);
  EXPECT_EQ(users.Check("anna", "hunter2"), LoginResult::InvalidPassword);
  EXPECT_EQ(users.Check("anna", ""), LoginResult::InvalidPassword);
  // Logins are compared byte for byte, so a different letter case is a different user.
  EXPECT_EQ(users.Check("Anna", "secret"), LoginResult::UnknownUser);
  // An empty login matches no line, since every login written by AddUser is non-empty.
  EXPECT_EQ(users.Check("", ""), LoginResult::UnknownUser);
  // The file holds only hashes, never the plain password.
  EXPECT_EQ(FileText().find("secret"), std::string::npos);
}

TEST_F(UserStoreTest, AddingAKnownUserReplacesOnlyItsPassword) {
  Add("anna", "old");
  Add("bob", "bobs");
  Add("anna", "new");
  const CUserStore users(Path());
  EXPECT_EQ(users.Check("anna", "old"), LoginResult::InvalidPassword);
  EXPECT_EQ(users.Check("anna", "new"), LoginResult::Accepted);
  EXPECT_EQ(users.Check("bob", "bobs"), LoginResult::Accepted);
  const std::string strText = FileText();
  // Two newlines mean two users: the third add replaced a line instead of appending one.
  EXPECT_EQ(std::count(strText.begin(), strText.end(), '\n'), 2);
  // The replaced user keeps its place as the first line.
  EXPECT_EQ(strText.rfind("anna:", 0), 0u);
}

TEST_F(UserStoreTest, TheFileIsTheOwnersAlone) {
  Add("anna", "secret");
  const auto permissions = std::filesystem::status(Path()).permissions();
  // Only read and write for the owner, set on the save file before it is committed.
  EXPECT_EQ(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(UserStoreTest, RefusesLoginsTheFileCannotHold) {
  for (const std::string& strLogin : {std::string(), std::string("a:b"), std::string("a\nb"),
                                      std::string("tab\tbed"), std::string(256, 'x')}) {
    std::string strError;
    EXPECT_FALSE(CUserStore(Path()).AddUser(strLogin, "pw", kIterations, strError)) << strLogin;
    EXPECT_FALSE(strError.empty());
  }
  // No refused login creates the file.
  EXPECT_FALSE(std::filesystem::exists(Path()));
  // Spaces, UTF-8 bytes and an at sign are all accepted.
  for (const char* pszLogin : {"anna", "Anna Smith", "j\xC3\xBCrgen", "x@example.org"}) {
    EXPECT_TRUE(CUserStore::IsValidLogin(pszLogin)) << pszLogin;
  }
}

TEST_F(UserStoreTest, SkipsLinesThatAreNotUsers) {
  Add("anna", "secret");
  const std::string strAnna = FileText();
  const std::string strHash = CPasswordHash::Make("pw", kIterations).ToText();
  // Overwrites the file with four broken lines for one login, then an empty line, then the valid
  // user's line. The broken lines are: no colon, a shortened hash, another scheme name, and zero
  // iterations.
  std::ofstream(Path()) << "carl\n"
                        << "carl:" << strHash.substr(0, strHash.size() - 4) << "\n"
                        << "carl:md5:1000:c2FsdA==:AAAA\n"
                        << "carl:pbkdf2-sha256:0:c2FsdA==:"
                        << strHash.substr(strHash.rfind(':') + 1) << "\n"
                        << "\n"
                        << strAnna;
  const CUserStore users(Path());
  // None of that login's lines parses, so the login counts as unknown.
  EXPECT_EQ(users.Check("carl", "pw"), LoginResult::UnknownUser);
  EXPECT_EQ(users.Check("anna", "secret"), LoginResult::Accepted);
  // The zero-iteration entry is the fourth line of the file and is logged with that position.
  EXPECT_TRUE(m_log.Contains("line 4 is not a user")) << m_log.GetText();
}

TEST_F(UserStoreTest, AMissingFileKnowsNobody) {
  // Nothing was written in this test's folder, so the file does not exist.
  EXPECT_EQ(CUserStore(Path()).Check("anna", "secret"), LoginResult::UnknownUser);
  EXPECT_TRUE(m_log.Contains("Cannot read the users file"));
}

TEST(PasswordHashTest, DerivesPbkdf2HmacSha256) {
  // RFC 7914, section 11: P = "passwd", S = "salt", c = 1 (the first 32 bytes).
  const auto hash =
      CPasswordHash::Parse("pbkdf2-sha256:1:c2FsdA==:VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=");
  ASSERT_TRUE(hash);
  EXPECT_TRUE(hash->Matches("passwd"));
  EXPECT_FALSE(hash->Matches("passwe"));
}

TEST(PasswordHashTest, EachHashHasItsOwnSalt) {
  const CPasswordHash first = CPasswordHash::Make("same", kIterations);
  const CPasswordHash second = CPasswordHash::Make("same", kIterations);
  // Two hashes of the same password differ, since each gets its own salt.
  EXPECT_NE(first.ToText(), second.ToText());
  const auto parsed = CPasswordHash::Parse(first.ToText());
  ASSERT_TRUE(parsed);
  // Parsing the text and writing it back gives the same text.
  EXPECT_EQ(parsed->ToText(), first.ToText());
  EXPECT_TRUE(parsed->Matches("same"));
  // The text begins with the scheme name and the iteration count.
  EXPECT_EQ(first.ToText().rfind("pbkdf2-sha256:1000:", 0), 0u);
}

}  // namespace
}  // namespace velkor_server
