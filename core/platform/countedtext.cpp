/*
 * Writes and reads length-prefixed C texts, where the length counts the terminating NUL.
 */
#include "core/platform/countedtext.h"

#include <cstring>
#include <string>

#include "core/platform/archive.h"
#include "core/platform/heapblock.h"

void WriteCountedText(CArchive& ar, const char* pszText) {
  const char* psz = pszText != nullptr ? pszText : "";
  // Adding one counts the NUL, so a null or empty text still writes a length of 1 and a single
  // zero byte.
  const size_t nLength = std::strlen(psz) + 1;
  if (nLength > 0x7FFFFFFF) {
    throw CArchiveException(CArchiveException::tooLarge, "a text is too long to archive");
  }
  ar << static_cast<int32_t>(nLength);
  ar.Write(psz, nLength);
}

char* ReadCountedText(CArchive& ar) {
  int32_t nLength = 0;
  ar >> nLength;
  // WriteCountedText always counts at least the NUL, so it can never produce a length of zero or
  // below.
  if (nLength < 1) {
    throw CArchiveException(CArchiveException::genericException,
                            "a text length of " + std::to_string(nLength));
  }
  ar.CheckAvailable(static_cast<uint64_t>(nLength), 1);
  const std::string bytes = ar.ReadBytes(static_cast<uint64_t>(nLength));
  // The last byte stays the zero HeapAlloc gave it, whatever the archive held.
  char* psz = HeapAlloc<char>(bytes.size());
  std::memcpy(psz, bytes.data(), bytes.size() - 1);
  return psz;
}
