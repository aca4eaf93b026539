#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

namespace velkor_server {

// A salted PBKDF2-HMAC-SHA256 hash of a password. Its text form, as a users
// file holds it: "pbkdf2-sha256:ITERATIONS:SALT:HASH", salt and hash in
// base64.
class CPasswordHash {
 public:
  static constexpr int kDefaultIterations = 600000;

  // A fresh random salt and the hash of the password with it.
  static CPasswordHash Make(const std::string& strPassword, int nIterations = kDefaultIterations);
  // Nothing when the text is not a hash of this form.
  static std::optional<CPasswordHash> Parse(std::string_view text);

  std::string ToText() const;
  // Compares in a time that does not depend on where the hashes differ.
  bool Matches(const std::string& strPassword) const;

 private:
  CPasswordHash(int nIterations, QByteArray salt, QByteArray hash);

  int m_nIterations;
  QByteArray m_salt;
  QByteArray m_hash;
};

}  // namespace velkor_server
