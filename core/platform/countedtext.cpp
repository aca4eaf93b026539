#include "core/platform/countedtext.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/platform/archive.h"

void WriteCountedText(CArchive& ar, const char* pszText) {
  const char* psz = pszText != nullptr ? pszText : "";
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
  if (nLength < 1) {
    throw CArchiveException(CArchiveException::genericException,
                            "a text length of " + std::to_string(nLength));
  }
  ar.CheckAvailable(static_cast<uint64_t>(nLength), 1);
  std::unique_ptr<char, decltype(&std::free)> psz(
      static_cast<char*>(std::malloc(static_cast<size_t>(nLength))), &std::free);
  if (!psz) {
    throw std::bad_alloc();
  }
  ar.Read(psz.get(), static_cast<size_t>(nLength));
  psz.get()[nLength - 1] = '\0';
  return psz.release();
}
