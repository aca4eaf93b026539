/*
 * Keeps logins in a text file of LOGIN:HASH lines and answers login checks against it. Every Check
 * and AddUser call reads the whole file again through ReadLines, which trims each line. Check
 * stops at the first parseable line whose login matches. AddUser builds the new text with that
 * user's line replaced or appended, then writes it through QSaveFile, so the old file is swapped
 * for the new one only on commit.
 */
#include "server/userstore.h"

#include <QFile>
#include <QSaveFile>
#include <optional>
#include <vector>

#include "server/passwordhash.h"
#include "server/serverlog.h"

namespace velkor_server {

namespace {

constexpr size_t kMaxLoginLength = 255;

// The login of a line: the text before its first colon (the whole line when
// it has none).
std::string_view LoginOf(std::string_view line) {
  // find returns npos on a line without a colon, so substr takes the whole line as the login.
  return line.substr(0, line.find(':'));
}

// The hash of a line: the text after its first colon, or nothing.
std::optional<CPasswordHash> HashOf(std::string_view line) {
  const size_t nColon = line.find(':');
  if (nColon == std::string_view::npos) {
    return std::nullopt;
  }
  // Parse may still refuse the text after the colon, and then the line has no hash.
  return CPasswordHash::Parse(line.substr(nColon + 1));
}

std::optional<std::vector<std::string>> ReadLines(const std::string& strPath, bool& bExists) {
  QFile file(QString::fromStdString(strPath));
  // Recorded before opening, so the caller can tell a missing file from one that exists but cannot
  // be opened.
  bExists = file.exists();
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  std::vector<std::string> lines;
  for (const QByteArray& line : file.readAll().split('\n')) {
    // trimmed drops surrounding whitespace, including a carriage return. A final newline leaves an
    // empty last element, which callers skip.
    lines.push_back(line.trimmed().toStdString());
  }
  return lines;
}

}  // namespace

bool CUserStore::IsValidLogin(std::string_view login) {
  // The 255 limit counts bytes, so a login of multibyte UTF-8 characters reaches it with fewer
  // characters.
  if (login.empty() || login.size() > kMaxLoginLength) {
    return false;
  }
  for (const char c : login) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 upward pass, so UTF-8 letters are allowed. A colon would split the line, and
    // control bytes such as a newline would break it.
    if (c == ':' || byte < 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

LoginResult CUserStore::Check(const std::string& strLogin, const std::string& strPassword) const {
  bool bExists = false;
  const auto lines = ReadLines(m_strPath, bExists);
  if (!lines) {
    Log("Cannot read the users file " + Quoted(m_strPath));
    // A missing or unreadable file answers UnknownUser for every login, after a log line.
    return LoginResult::UnknownUser;
  }
  // An unknown login is checked against another user's hash all the same,
  // so that its answer takes as long as a known one's.
  std::optional<CPasswordHash> standIn;
  for (size_t i = 0; i < lines->size(); ++i) {
    const std::string_view line = (*lines)[i];
    if (line.empty()) {
      continue;
    }
    const bool bThisUser = LoginOf(line) == strLogin;
    // Once another user's hash is kept, lines of other users are not even parsed.
    if (!bThisUser && standIn.has_value()) {
      continue;
    }
    auto hash = HashOf(line);
    if (!hash) {
      if (bThisUser) {
        // Only the looked-up user's broken lines are logged, with their one-based position in the
        // file; other broken lines are skipped silently.
        Log("Users file " + Quoted(m_strPath) + ": line " + std::to_string(i + 1) +
            " is not a user");
      }
      continue;
    }
    if (bThisUser) {
      // The first line with this login and a parseable hash decides the answer; later lines with
      // the same login are never reached.
      return hash->Matches(strPassword) ? LoginResult::Accepted : LoginResult::InvalidPassword;
    }
    standIn = std::move(hash);
  }
  if (standIn.has_value()) {
    // The result is discarded, because only the time the hashing takes matters. When no other user
    // has a parseable line, nothing is hashed.
    static_cast<void>(standIn->Matches(strPassword));
  }
  return LoginResult::UnknownUser;
}

bool CUserStore::AddUser(const std::string& strLogin, const std::string& strPassword,
                         int nIterations, std::string& strError) const {
  if (!IsValidLogin(strLogin)) {
    strError = "A login is 1 to 255 characters without colons or control characters.";
    return false;
  }
  bool bExists = false;
  auto lines = ReadLines(m_strPath, bExists);
  // A missing file starts empty. A file that exists but cannot be read is refused, so it is never
  // overwritten with the new user alone.
  if (!lines && bExists) {
    strError = "Cannot read " + m_strPath + ".";
    return false;
  }
  const std::string strUser =
      strLogin + ":" + CPasswordHash::Make(strPassword, nIterations).ToText();
  std::string strText;
  bool bReplaced = false;
  for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
    if (line.empty()) {
      continue;
    }
    // Only the first line with this login is replaced, and later duplicates are copied as they
    // are. Empty lines are dropped from the rewritten text.
    const bool bThisUser = !bReplaced && LoginOf(line) == strLogin;
    strText += (bThisUser ? strUser : line) + "\n";
    bReplaced = bReplaced || bThisUser;
  }
  if (!bReplaced) {
    strText += strUser + "\n";
  }
  QSaveFile file(QString::fromStdString(m_strPath));
  // Any failing step returns before commit, and QSaveFile then leaves the old file untouched. The
  // permissions are set before commit, so the new file takes its place already owner-only.
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(strText.data(), static_cast<qint64>(strText.size())) !=
          static_cast<qint64>(strText.size()) ||
      !file.commit()) {
    strError = "Cannot write " + m_strPath + ": " + file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace velkor_server
