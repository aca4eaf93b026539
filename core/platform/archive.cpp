/*
 * Implements the archive format: buffered little-endian reads and writes over a CFile, the length
 * prefixes of strings and counts, and object references numbered by one running index that class
 * records and objects share. Storing runs WriteObject, then WriteClass, then the object's own
 * Serialize, and two maps remember which object or class got which index, so a repeat is written
 * as a back reference. Loading mirrors this through ReadObject and ReadClass, and m_loadEntries is
 * kept so that an entry's position equals that same index. On load a back reference is answered
 * with a deep copy, made by storing and reloading the object read first. Any exception from
 * ReadObject marks the archive failed for good.
 */
#include "core/platform/archive.h"

#include <algorithm>
#include <new>

#include "core/platform/file.h"
#include "core/platform/memfile.h"
#include "core/platform/object.h"
#include "core/platform/runtimeclass.h"

namespace {

// Tag words: 0 is the null reference, FFFF opens a new class record, the 0x8000 bit marks a short
// class reference, and 7FFF says a 32-bit tag follows, in which the top bit marks a class.
constexpr uint16_t wNullTag = 0;
constexpr uint16_t wNewClassTag = 0xFFFF;
constexpr uint16_t wClassTag = 0x8000;
constexpr uint16_t wBigObjectTag = 0x7FFF;
constexpr uint32_t dwBigClassTag = 0x80000000;
// The running index stops below this, so any index fits a 32-bit tag with the class bit clear.
constexpr uint32_t nMaxMapCount = 0x3FFFFFFE;

// Turns UTF-16 code units into UTF-8. A high surrogate followed by a low one is joined: D83D DE00
// gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four bytes. A surrogate without its
// partner becomes U+FFFD. Each code point then takes one to four bytes by its size, so 0xE9, being
// below 0x800, becomes C3 A9.
std::string Utf16ToUtf8(const std::vector<uint16_t>& units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Serializes one object into memory through a fresh store archive. Close must come before the
// bytes are taken, or what is still buffered would be missing.
std::vector<uint8_t> StoreCopy(const CObject& object) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.WriteObject(&object);
  ar.Close();
  return file.TakeBytes();
}

// Reads those bytes back through a fresh load archive that requires the original's class, which
// gives a new object with no link to the first.
std::unique_ptr<CObject> LoadCopy(std::vector<uint8_t> bytes, const CObject& original) {
  CMemFile file(std::move(bytes));
  CArchive ar(&file, CArchive::load);
  return std::unique_ptr<CObject>(ar.ReadObject(original.GetRuntimeClass()));
}

}  // namespace

// The file counts as a stream when it cannot say how many bytes it has left; such an archive
// bounds itself by the load limit instead. The buffer is never smaller than 16 bytes.
CArchive::CArchive(CFile* pFile, Mode mode, size_t nBufSize)
    : m_pFile(pFile),
      m_mode(mode),
      m_bStream(!pFile->GetBytesLeft().has_value()),
      m_buffer(std::max<size_t>(nBufSize, 16)) {
  m_pBufCur = m_buffer.data();
  // A store buffer starts with all of it as room. A load buffer starts empty, so the first read
  // fills it.
  m_pBufMax = mode == store ? m_buffer.data() + m_buffer.size() : m_buffer.data();
  if (mode == load) {
    // Entry 0 stands for the null reference, so each later entry sits at the index NextIndex gives
    // it.
    m_loadEntries.push_back({nullptr, nullptr, false, 0});
    // Bytes that lie in memory are read where they are, as if read ahead.
    const std::span<const uint8_t> bytes = pFile->ReadInPlace();
    if (!bytes.empty()) {
      // Loading never writes to the buffer.
      m_pBufCur = const_cast<uint8_t*>(bytes.data());
      m_pBufMax = m_pBufCur + bytes.size();
      // All the in-place bytes count as consumed at once, so GetBytesRead (consumed minus still
      // buffered) starts at 0 and grows as they are taken.
      m_nConsumed = bytes.size();
    }
  }
}

CArchive::~CArchive() = default;

void CArchive::Close() {
  if (IsStoring()) {
    Flush();
  } else if (m_bStream && m_pBufCur < m_pBufMax) {
    // What was read past the end belongs to whoever reads the stream next.
    m_pFile->Unread(m_pBufCur, static_cast<size_t>(m_pBufMax - m_pBufCur));
    // Emptying the buffer keeps a second Close from handing the same bytes back twice.
    m_pBufCur = m_pBufMax;
  }
}

void CArchive::Flush() {
  if (IsStoring()) {
    FlushBuffer();
    m_pFile->Flush();
  }
}

// Writes the bytes stored so far, from the start of the buffer up to the cursor, and rewinds the
// cursor. The end pointer stays at the end of the buffer, so all of it is room again.
void CArchive::FlushBuffer() {
  const size_t n = static_cast<size_t>(m_pBufCur - m_buffer.data());
  m_pBufCur = m_buffer.data();
  if (n > 0) {
    m_pFile->Write(m_buffer.data(), n);
  }
}

void CArchive::Fail() {
  m_bFailed = true;
}

// Bytes still buffered plus what the file reports left. A stream reports nothing, so for it the
// answer is what the load limit allows beyond the bytes already read, and 0 once the two meet.
uint64_t CArchive::GetBytesLeft() const {
  const uint64_t nBuffered = static_cast<uint64_t>(m_pBufMax - m_pBufCur);
  if (const auto nLeft = m_pFile->GetBytesLeft()) {
    return nBuffered + *nLeft;
  }
  const uint64_t nRead = GetBytesRead();
  return m_nLoadLimit > nRead ? m_nLoadLimit - nRead : 0;
}

// Consumed bytes minus those still buffered: with 10000 bytes read in place and 999 not yet taken,
// this gives 9001.
uint64_t CArchive::GetBytesRead() const {
  return m_nConsumed - static_cast<uint64_t>(m_pBufMax - m_pBufCur);
}

void CArchive::ReserveMemory(uint64_t nBytes) {
  // The room is the limit minus what is reserved, clamped at 0 so that a limit lowered below the
  // reservations cannot wrap around. With a limit of 248 and 244 reserved, 4 more bytes fit; with
  // 248 reserved, any nonzero request throws.
  if (nBytes > m_nMemoryLimit - std::min(m_nMemoryLimit, m_nReserved)) {
    throw CArchiveException(CArchiveException::tooLarge,
                            "the data need more than the " + std::to_string(m_nMemoryLimit) +
                                " bytes of memory that one load may take");
  }
  m_nReserved += nBytes;
}

void CArchive::CheckAvailable(uint64_t nCount, uint64_t nBytesEach) const {
  const uint64_t nLeft = GetBytesLeft();
  // Compares nCount with nLeft / nBytesEach rather than multiplying, so a huge count cannot
  // overflow. With 100 bytes left, 25 four-byte elements pass and 26 throw. A size of 0 is never
  // refused.
  if (nBytesEach != 0 && nCount > nLeft / nBytesEach) {
    throw CArchiveException(
        CArchiveException::tooLarge,
        "a count of " + std::to_string(nCount) + " is more than the archive can still hold");
  }
}

void CArchive::CheckLoadLimit(uint64_t nCount) const {
  // Only a stream has this limit; a file's own end shows up as a short read that ends in
  // endOfFile.
  if (m_bStream && nCount > GetBytesLeft()) {
    throw CArchiveException(CArchiveException::tooLarge, "the message exceeds the size limit");
  }
}

void CArchive::ReserveWrite(uint64_t nBytes) {
  if (IsStoring()) {
    // The file is also told of the bytes still in the buffer, since they reach it only at the next
    // flush.
    m_pFile->ReserveWrite(static_cast<uint64_t>(m_pBufCur - m_buffer.data()) + nBytes);
  }
}

void CArchive::Write(const void* pBuffer, size_t nCount) {
  if (nCount == 0) {
    return;  // an empty text or array may have no buffer at all
  }
  const auto* p = static_cast<const uint8_t*>(pBuffer);
  const size_t nRoom = static_cast<size_t>(m_pBufMax - m_pBufCur);
  if (nCount <= nRoom) {
    std::memcpy(m_pBufCur, p, nCount);
    m_pBufCur += nCount;
    return;
  }
  // When the data do not fit, the buffer is flushed first so the bytes stay in order. Data at
  // least as large as the whole buffer then go straight to the file, and smaller data start the
  // fresh buffer.
  FlushBuffer();
  if (nCount >= m_buffer.size()) {
    m_pFile->Write(p, nCount);
  } else {
    std::memcpy(m_pBufCur, p, nCount);
    m_pBufCur += nCount;
  }
}

void CArchive::FillBuffer(size_t nNeeded) {
  // Keep what is left, then top the buffer up from the file: a stream gives
  // what has arrived, so take from it until the bytes needed are there, but
  // never past its load limit.
  size_t nHave = static_cast<size_t>(m_pBufMax - m_pBufCur);
  // The check comes before anything is read, so a request beyond the limit fails before any byte
  // is taken.
  CheckLoadLimit(nNeeded);
  // A stream's room is capped by what the limit still allows, so read-ahead never takes bytes past
  // it; those bytes stay in the stream for whoever reads next.
  const size_t nRoom =
      m_bStream ? static_cast<size_t>(std::min<uint64_t>(m_buffer.size(), GetBytesLeft()))
                : m_buffer.size();
  if (nHave > 0) {
    // The leftover may overlap the start of the buffer, hence memmove. It may also lie in the
    // file's own memory when the archive reads in place.
    std::memmove(m_buffer.data(), m_pBufCur, nHave);
  }
  m_pBufCur = m_buffer.data();
  m_pBufMax = m_buffer.data() + nHave;
  // Read asks only for fewer bytes than the buffer holds, so nNeeded always fits. Each read may
  // return less than asked, and 0 means the data ended.
  while (nHave < nNeeded) {
    const size_t nRead = m_pFile->Read(m_buffer.data() + nHave, nRoom - nHave);
    if (nRead == 0) {
      throw CArchiveException(CArchiveException::endOfFile, "unexpected end of the data");
    }
    m_nConsumed += nRead;
    nHave += nRead;
    m_pBufMax = m_buffer.data() + nHave;
  }
}

// Used for reads too large for the buffer: it fills the caller's memory directly and loops,
// because a stream may deliver only part of the bytes each time.
void CArchive::ReadFromFile(uint8_t* pBuffer, size_t nCount) {
  CheckLoadLimit(nCount);
  for (size_t nDone = 0; nDone < nCount;) {
    const size_t nRead = m_pFile->Read(pBuffer + nDone, nCount - nDone);
    if (nRead == 0) {
      throw CArchiveException(CArchiveException::endOfFile, "unexpected end of the data");
    }
    m_nConsumed += nRead;
    nDone += nRead;
  }
}

// There are three paths. Bytes already buffered are copied. A request smaller than the buffer
// refills it first. A larger request empties the buffer into the caller and reads the rest from
// the file directly. With 9999 bytes read in place ahead, a 9000-byte read takes the first path
// even though the buffer proper is only 16 bytes.
void CArchive::Read(void* pBuffer, size_t nCount) {
  if (nCount == 0) {
    return;  // an empty text or array may have no buffer at all
  }
  auto* p = static_cast<uint8_t*>(pBuffer);
  const size_t nBuffered = static_cast<size_t>(m_pBufMax - m_pBufCur);
  if (nCount <= nBuffered) {
    std::memcpy(p, m_pBufCur, nCount);
    m_pBufCur += nCount;
    return;
  }
  if (nCount < m_buffer.size()) {
    FillBuffer(nCount);
    std::memcpy(p, m_pBufCur, nCount);
    m_pBufCur += nCount;
    return;
  }
  if (nBuffered > 0) {
    std::memcpy(p, m_pBufCur, nBuffered);
    m_pBufCur = m_pBufMax;
  }
  ReadFromFile(p + nBuffered, nCount - nBuffered);
}

std::string CArchive::ReadBytes(uint64_t nCount) {
  // A stream's length is checked only against its load limit: the text grows
  // with the bytes that arrive.
  constexpr size_t kChunk = size_t{1} << 16;
  std::string bytes;
  // Reads at most 64 KiB at a time and grows the text only by that much, so a length prefix larger
  // than the data ends in endOfFile after at most one chunk beyond the bytes that exist.
  while (bytes.size() < nCount) {
    const size_t nDone = bytes.size();
    const size_t nTake = static_cast<size_t>(std::min<uint64_t>(nCount - nDone, kChunk));
    bytes.resize(nDone + nTake);
    Read(bytes.data() + nDone, nTake);
  }
  return bytes;
}

CArchive& CArchive::operator<<(const std::string& str) {
  const uint64_t nLength = str.size();
  // Length prefix: below 255, one byte; otherwise FF and a word below 0xFFFE; otherwise FF, FFFF
  // and a dword. The word values FFFE and FFFF are kept out because on load they mark a wide
  // string and a dword length. So 300 is written FF 2C01, and 65534 is written FF FFFF FEFF0000.
  if (nLength < 0xFF) {
    WritePrimitive(static_cast<uint8_t>(nLength));
  } else if (nLength < 0xFFFE) {
    WritePrimitive(uint8_t{0xFF});
    WritePrimitive(static_cast<uint16_t>(nLength));
  } else if (nLength < 0xFFFFFFFF) {
    WritePrimitive(uint8_t{0xFF});
    WritePrimitive(uint16_t{0xFFFF});
    WritePrimitive(static_cast<uint32_t>(nLength));
  } else {
    throw CArchiveException(CArchiveException::tooLarge, "a string is too long to archive");
  }
  Write(str.data(), str.size());
  return *this;
}

CArchive& CArchive::operator>>(std::string& str) {
  bool bWide = false;
  // Undoes the prefix above and also reads the wide form: FF, FFFE, then a second prefix that
  // counts UTF-16 units. For FF FEFF 03, the marker sets bWide and 03 gives three units, which is
  // six bytes.
  uint32_t nLength = ReadPrimitive<uint8_t>();
  if (nLength == 0xFF) {
    nLength = ReadPrimitive<uint16_t>();
    if (nLength == 0xFFFE) {
      bWide = true;
      nLength = ReadPrimitive<uint8_t>();
      if (nLength == 0xFF) {
        nLength = ReadPrimitive<uint16_t>();
      }
    }
    // FFFF in either word means a dword length follows; a dword of FFFFFFFF is refused.
    if (nLength == 0xFFFF) {
      nLength = ReadPrimitive<uint32_t>();
      if (nLength == 0xFFFFFFFF) {
        throw CArchiveException(CArchiveException::tooLarge, "a string is too long");
      }
    }
  }
  if (bWide) {
    // Lengths are checked against the bytes left before anything is allocated, so a claim of 2^31
    // units backed by a few bytes of data throws tooLarge here.
    CheckAvailable(nLength, 2);
    const std::string bytes = ReadBytes(uint64_t{nLength} * 2);
    std::vector<uint16_t> units(nLength);
    // A zero length reads nothing and the vector may have no storage, so the copy is skipped. The
    // copy relies on the little-endian byte order that the header requires.
    if (!bytes.empty()) {
      std::memcpy(units.data(), bytes.data(), bytes.size());
    }
    str = Utf16ToUtf8(units);
  } else {
    CheckAvailable(nLength, 1);
    str = ReadBytes(nLength);
  }
  return *this;
}

void CArchive::WriteCount(uint64_t nCount) {
  // A count below 0xFFFF is a single word. FFFF itself is the escape, so 0xFFFF is written FFFF
  // FFFF0000.
  if (nCount < 0xFFFF) {
    WritePrimitive(static_cast<uint16_t>(nCount));
  } else if (nCount <= 0xFFFFFFFF) {
    WritePrimitive(uint16_t{0xFFFF});
    WritePrimitive(static_cast<uint32_t>(nCount));
  } else {
    throw CArchiveException(CArchiveException::tooLarge, "a count is too large to archive");
  }
}

uint32_t CArchive::ReadCount() {
  const uint16_t wCount = ReadPrimitive<uint16_t>();
  // Mirrors WriteCount: only the word FFFF is followed by a dword.
  return wCount != 0xFFFF ? wCount : ReadPrimitive<uint32_t>();
}

// One counter numbers classes and objects alike, starting at 1 because 0 is the null reference. On
// load, each entry pushed is paired with a call here, which keeps the counter equal to the number
// of entries.
uint32_t CArchive::NextIndex() {
  if (m_nMapCount >= nMaxMapCount) {
    throw CArchiveException(CArchiveException::tooLarge, "too many objects in one archive");
  }
  return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* pClass) {
  if (pClass->m_wSchema == CRuntimeClass::kNotSerializable) {
    throw CArchiveException(
        CArchiveException::badClass,
        std::string("class ") + pClass->m_lpszClassName + " cannot be archived");
  }
  // A class already written is referred to by its index with the class bit. A new class writes
  // FFFF, its schema, the length of its name and the name, and only then takes an index, just as
  // ReadClass pushes its entry after reading the record.
  if (const auto found = m_storeClasses.find(pClass); found != m_storeClasses.end()) {
    // Index 1 becomes the word 8001. From 0x7FFF on, the big form is needed, so index 0x8000 goes
    // out as 7FFF followed by the dword 0x80008000.
    if (found->second < wBigObjectTag) {
      WritePrimitive(static_cast<uint16_t>(wClassTag | found->second));
    } else {
      WritePrimitive(wBigObjectTag);
      WritePrimitive(dwBigClassTag | found->second);
    }
    return;
  }
  const std::string_view name = pClass->m_lpszClassName;
  WritePrimitive(wNewClassTag);
  WritePrimitive(pClass->m_wSchema);
  WritePrimitive(static_cast<uint16_t>(name.size()));
  Write(name.data(), name.size());
  m_storeClasses.emplace(pClass, NextIndex());
}

void CArchive::WriteObject(const CObject* pObject) {
  if (pObject == nullptr) {
    WritePrimitive(wNullTag);
    return;
  }
  if (const auto found = m_storeObjects.find(pObject); found != m_storeObjects.end()) {
    // Object indices have no class bit, so a small one is the bare word (object 2 is the bytes
    // 0200), and one from 0x7FFF on is 7FFF followed by the dword.
    if (found->second < wBigObjectTag) {
      WritePrimitive(static_cast<uint16_t>(found->second));
    } else {
      WritePrimitive(wBigObjectTag);
      WritePrimitive(found->second);
    }
    return;
  }
  // A new object has its class written first and its own index taken after it, before its fields
  // are serialized. A reference to it from within its own fields therefore becomes a back
  // reference instead of endless nesting.
  WriteClass(pObject->GetRuntimeClass());
  m_storeObjects.emplace(pObject, NextIndex());
  // Storing leaves the object as it is.
  const_cast<CObject*>(pObject)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested,
                                         uint32_t& nObjectIndex) {
  const uint16_t wTag = ReadPrimitive<uint16_t>();
  const CRuntimeClass* pClass = nullptr;
  // A new class record must name a registered class that can create objects and must carry exactly
  // its current schema. The name's length is checked against the bytes left before the name is
  // allocated, so a claimed 255-byte name backed by five bytes fails as tooLarge.
  if (wTag == wNewClassTag) {
    const uint16_t wSchema = ReadPrimitive<uint16_t>();
    const uint16_t nLength = ReadPrimitive<uint16_t>();
    CheckAvailable(nLength, 1);
    std::string name(nLength, '\0');
    Read(name.data(), nLength);
    pClass = CRuntimeClass::FromName(name);
    if (pClass == nullptr || pClass->m_pfnCreateObject == nullptr) {
      throw CArchiveException(CArchiveException::badClass, "unknown class \"" + name + "\"");
    }
    if (pClass->m_wSchema != wSchema) {
      throw CArchiveException(CArchiveException::badSchema,
                              "class " + name + " with schema " + std::to_string(wSchema));
    }
    m_loadEntries.push_back({pClass, nullptr, false, 0});
    NextIndex();
  } else {
    // The small form moves the class bit to the top of 32 bits, so the word 8001 becomes
    // 0x80000001, which is class 1. The word 2 stays 2: an object index that is handed back for
    // ReadObject to resolve.
    const uint32_t nTag = wTag == wBigObjectTag ? ReadPrimitive<uint32_t>()
                                                : (static_cast<uint32_t>(wTag & wClassTag) << 16) |
                                                      (wTag & ~wClassTag);
    if ((nTag & dwBigClassTag) == 0) {
      nObjectIndex = nTag;
      return nullptr;
    }
    const uint32_t nIndex = nTag & ~dwBigClassTag;
    // Index 0, entries that hold an object rather than a class, and any index not read yet are all
    // refused.
    if (nIndex == 0 || nIndex >= m_loadEntries.size() || m_loadEntries[nIndex].pClass == nullptr) {
      throw CArchiveException(CArchiveException::badIndex,
                              "class index " + std::to_string(nIndex) + " was never written");
    }
    pClass = m_loadEntries[nIndex].pClass;
  }
  // A class derived from the requested one is accepted.
  if (pClassRefRequested != nullptr && !pClass->IsDerivedFrom(pClassRefRequested)) {
    throw CArchiveException(CArchiveException::badClass, std::string("expected ") +
                                                             pClassRefRequested->m_lpszClassName +
                                                             ", found " + pClass->m_lpszClassName);
  }
  return pClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  // A failed archive stays failed, since its entries may point at objects freed when the failed
  // load unwound, and no later reference may resolve to them.
  if (m_bFailed) {
    throw CArchiveException(CArchiveException::genericException, "the archive already failed");
  }
  try {
    uint32_t nIndex = 0;
    const CRuntimeClass* pClass = ReadClass(pClassRefRequested, nIndex);
    if (pClass == nullptr) {
      if (nIndex == 0) {
        return nullptr;
      }
      if (nIndex >= m_loadEntries.size() || m_loadEntries[nIndex].pObject == nullptr) {
        throw CArchiveException(CArchiveException::badIndex,
                                "object index " + std::to_string(nIndex) + " was never written");
      }
      const LoadEntry& entry = m_loadEntries[nIndex];
      // The object is still inside its own Serialize, so no copy of it can be made.
      if (entry.bLoading) {
        throw CArchiveException(CArchiveException::genericException,
                                "an object refers to itself while it is being read");
      }
      if (pClassRefRequested != nullptr && !entry.pObject->IsKindOf(pClassRefRequested)) {
        throw CArchiveException(CArchiveException::badClass,
                                std::string("expected ") + pClassRefRequested->m_lpszClassName +
                                    ", found " + entry.pObject->GetRuntimeClass()->m_lpszClassName);
      }
      // Each copy needs what the object took again, so many short references
      // to one large object cannot multiply it beyond the memory limit.
      ReserveMemory(entry.nMemory);
      // The copy goes through its own store and load archives, whose reads count neither against
      // this archive's limits nor toward its bytes read.
      return LoadCopy(StoreCopy(*entry.pObject), *entry.pObject).release();
    }
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    const size_t nEntry = m_loadEntries.size();
    // The entry goes in before the fields are read and is marked as loading, so a reference to
    // this object from inside its own fields is caught above.
    m_loadEntries.push_back({nullptr, pObject.get(), true, 0});
    NextIndex();
    // What the object takes is measured as the bytes read plus the memory reserved during its
    // Serialize, nested objects included. A four-byte item measures 4, and each later back
    // reference to it reserves those 4 again.
    const uint64_t nBefore = GetBytesRead() + m_nReserved;
    pObject->Serialize(*this);
    m_loadEntries[nEntry].bLoading = false;
    m_loadEntries[nEntry].nMemory = GetBytesRead() + m_nReserved - nBefore;
    return pObject.release();
  } catch (const std::bad_alloc&) {
    Fail();
    throw CArchiveException(CArchiveException::tooLarge, "not enough memory to read the data");
  } catch (...) {
    Fail();
    throw;
  }
}

// Stores the object into memory and reloads it, the same round trip that back references use.
std::unique_ptr<CObject> CopyObject(const CObject& object) {
  return LoadCopy(StoreCopy(object), object);
}
