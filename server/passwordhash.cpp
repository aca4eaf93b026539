/*
 * Turns a password into a salted PBKDF2-SHA256 key and keeps that key with its salt and iteration
 * count, so that a later check can derive again and compare. Make draws a 16-byte salt from the
 * system generator. ToText writes the four colon-separated fields, and Parse reads them back,
 * rejecting any text whose count, salt or 32-byte hash is out of range. Matches reruns the
 * derivation with the stored salt and count.
 */
#include "server/passwordhash.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "core/platform/numbers.h"

namespace velkor_server {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Beyond this a check would keep a connection busy for minutes.
constexpr int kMaxIterations = 100000000;

// Always asks for kHashBytes bytes, so every result has the length that Matches compares.
QByteArray Derive(const std::string& strPassword, const QByteArray& salt, int nIterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                            QByteArray::fromStdString(strPassword), salt,
                                            nIterations, kHashBytes);
}

std::optional<QByteArray> FromBase64(const QByteArray& text) {
  const auto decoded =
      QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    return std::nullopt;
  }
  return *decoded;
}

}  // namespace

CPasswordHash::CPasswordHash(int nIterations, QByteArray salt, QByteArray hash)
    : m_nIterations(nIterations), m_salt(std::move(salt)), m_hash(std::move(hash)) {}

CPasswordHash CPasswordHash::Make(const std::string& strPassword, int nIterations) {
  QByteArray salt(kSaltBytes, '\0');
  // Fills the 16 bytes as four 32-bit words, 16 / 4; kSaltBytes must stay a multiple of four, or
  // the tail bytes stay zero.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                        kSaltBytes / sizeof(quint32));
  QByteArray hash = Derive(strPassword, salt, nIterations);
  return CPasswordHash(nIterations, std::move(salt), std::move(hash));
}

std::optional<CPasswordHash> CPasswordHash::Parse(std::string_view text) {
  const QList<QByteArray> fields =
      QByteArray(text.data(), static_cast<qsizetype>(text.size())).split(':');
  int nIterations = 0;
  // The text must have exactly four fields, so a colon inside any field rejects it. A count such
  // as "0", one above kMaxIterations, or another scheme name also rejects it.
  if (fields.size() != 4 || fields[0].toStdString() != kScheme ||
      !ParseInt(fields[1].toStdString(), nIterations) || nIterations < 1 ||
      nIterations > kMaxIterations) {
    return std::nullopt;
  }
  std::optional<QByteArray> salt = FromBase64(fields[2]);
  std::optional<QByteArray> hash = FromBase64(fields[3]);
  // Matches indexes 32 bytes of the hash, so that size is enforced here. Any non-empty salt is
  // accepted, not only one of 16 bytes.
  if (!salt || salt->isEmpty() || !hash || hash->size() != kHashBytes) {
    return std::nullopt;
  }
  return CPasswordHash(nIterations, std::move(*salt), std::move(*hash));
}

std::string CPasswordHash::ToText() const {
  return std::string(kScheme) + ":" + FormatInt(m_nIterations) + ":" +
         m_salt.toBase64().toStdString() + ":" + m_hash.toBase64().toStdString();
}

bool CPasswordHash::Matches(const std::string& strPassword) const {
  const QByteArray candidate = Derive(strPassword, m_salt, m_nIterations);
  unsigned char nDifference = 0;
  // Visits all 32 bytes wherever the first difference lies, ORing each XOR into one byte that
  // stays zero only if every pair is equal.
  for (qsizetype i = 0; i < kHashBytes; ++i) {
    nDifference |= static_cast<unsigned char>(candidate[i] ^ m_hash[i]);
  }
  return nDifference == 0;
}

}  // namespace velkor_server
