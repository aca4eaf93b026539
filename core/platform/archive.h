#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/platform/archiveexception.h"
#include "core/platform/sinks.h"

class CFile;
class CObject;
struct CRuntimeClass;

static_assert(std::endian::native == std::endian::little, "archives are little-endian");

// The persistent-object format: little-endian primitives, counts, strings and
// object references with their class records, numbered by one running index.
//
// Loading treats every byte as hostile. Counts and lengths are checked against
// what can still be read before anything is allocated (for a stream, against a
// load limit); memory that objects need beyond the bytes they take (a data
// set's case rows, the copies that back references make) is reserved against
// a memory limit first. Any failure throws CArchiveException. A load reads
// ahead through a buffer; over a stream, Close hands the bytes it read past
// its end back to the stream, where they start the next archive. Every object that
// ReadObject returns belongs to its caller: a second reference to an object
// already read yields a deep copy, so no object is ever owned twice. The copy
// is made from the object read first, so callers keep what they read alive
// until the load is over.
class CArchive {
 public:
  enum Mode { store, load };

  static constexpr uint64_t kStreamLoadLimit = uint64_t{1} << 30;
  static constexpr uint64_t kMemoryLimit = uint64_t{4} << 30;

  CArchive(CFile* pFile, Mode mode, size_t nBufSize = 4096);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  ~CArchive();

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }

  // A store archive writes out what it still buffers and flushes the file; a
  // load archive over a stream hands back the bytes it read ahead.
  void Close();
  void Flush();

  // The most bytes a load over a stream may read (kStreamLoadLimit at first);
  // reading past it is an archive error.
  void SetLoadLimit(uint64_t nBytes) { m_nLoadLimit = nBytes; }
  // The most memory a load may reserve (kMemoryLimit at first); a caller
  // that loads for others lowers it.
  void SetMemoryLimit(uint64_t nBytes) { m_nMemoryLimit = nBytes; }
  // Counts nBytes of memory that the load is about to take against the
  // memory limit; throws CArchiveException (tooLarge) beyond it.
  void ReserveMemory(uint64_t nBytes);
  // The bytes a load can still read: what the file has left, or for a stream
  // what the load limit still allows.
  uint64_t GetBytesLeft() const;
  // The bytes a load has read so far.
  uint64_t GetBytesRead() const;
  // Throws CArchiveException unless nCount elements of at least nBytesEach
  // bytes can still be read.
  void CheckAvailable(uint64_t nCount, uint64_t nBytesEach) const;

  // Tells the file that the store is about to write nBytes more.
  void ReserveWrite(uint64_t nBytes);
  void Write(const void* pBuffer, size_t nCount);
  // Reads exactly nCount bytes or throws CArchiveException (endOfFile).
  void Read(void* pBuffer, size_t nCount);
  // Reads exactly nCount bytes into a text that grows as they arrive.
  std::string ReadBytes(uint64_t nCount);

  // The buffer itself, for code that reads or writes many fixed-size records
  // in one go: a load's bytes read ahead and not yet taken, or the room left
  // in a store's buffer (empty while nothing is read ahead, or when the
  // buffer is full). Advance takes the first nBytes of it, as read or as
  // written. What does not fit goes through the operations above and below.
  std::span<const uint8_t> GetReadAhead() const { return {m_pBufCur, m_pBufMax}; }
  std::span<uint8_t> GetWriteRoom() const { return {m_pBufCur, m_pBufMax}; }
  void Advance(size_t nBytes) {
    VASSERT(nBytes <= static_cast<size_t>(m_pBufMax - m_pBufCur));
    m_pBufCur += nBytes;
  }

  template <typename T>
  void WritePrimitive(T value) {
    if (sizeof(T) <= static_cast<size_t>(m_pBufMax - m_pBufCur)) {
      std::memcpy(m_pBufCur, &value, sizeof(T));
      m_pBufCur += sizeof(T);
    } else {
      Write(&value, sizeof(T));
    }
  }
  template <typename T>
  T ReadPrimitive() {
    T value;
    if (sizeof(T) <= static_cast<size_t>(m_pBufMax - m_pBufCur)) {
      std::memcpy(&value, m_pBufCur, sizeof(T));
      m_pBufCur += sizeof(T);
    } else {
      Read(&value, sizeof(T));
    }
    return value;
  }

  CArchive& operator<<(char v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(signed char v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(unsigned char v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(int16_t v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(uint16_t v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(int32_t v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(uint32_t v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(int64_t v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(uint64_t v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(float v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(double v) { return WritePrimitive(v), *this; }
  CArchive& operator<<(bool) = delete;  // say which width a flag has
  CArchive& operator<<(const std::string& str);
  CArchive& operator<<(const CObject* pObject) { return WriteObject(pObject), *this; }

  CArchive& operator>>(char& v) { return v = ReadPrimitive<char>(), *this; }
  CArchive& operator>>(signed char& v) { return v = ReadPrimitive<signed char>(), *this; }
  CArchive& operator>>(unsigned char& v) { return v = ReadPrimitive<unsigned char>(), *this; }
  CArchive& operator>>(int16_t& v) { return v = ReadPrimitive<int16_t>(), *this; }
  CArchive& operator>>(uint16_t& v) { return v = ReadPrimitive<uint16_t>(), *this; }
  CArchive& operator>>(int32_t& v) { return v = ReadPrimitive<int32_t>(), *this; }
  CArchive& operator>>(uint32_t& v) { return v = ReadPrimitive<uint32_t>(), *this; }
  CArchive& operator>>(int64_t& v) { return v = ReadPrimitive<int64_t>(), *this; }
  CArchive& operator>>(uint64_t& v) { return v = ReadPrimitive<uint64_t>(), *this; }
  CArchive& operator>>(float& v) { return v = ReadPrimitive<float>(), *this; }
  CArchive& operator>>(double& v) { return v = ReadPrimitive<double>(), *this; }
  CArchive& operator>>(bool&) = delete;
  // A string in the class library's encoding; a wide string arrives as UTF-8.
  CArchive& operator>>(std::string& str);

  // Element counts: a WORD below 0xFFFF, else FFFF and a DWORD.
  void WriteCount(uint64_t nCount);
  uint32_t ReadCount();

  void WriteObject(const CObject* pObject);
  // Reads an object reference; null for the null reference. With a requested
  // class, an object of any other class is an archive error.
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);

 private:
  struct LoadEntry {
    const CRuntimeClass* pClass;  // set for a class record
    CObject* pObject;             // set for an object
    bool bLoading;                // the object's fields are still being read
    uint64_t nMemory;             // what reading the object took: bytes and reservations
  };

  void FillBuffer(size_t nNeeded);
  // Throws unless a stream's load may read nCount more bytes.
  void CheckLoadLimit(uint64_t nCount) const;
  // Reads exactly nCount bytes from the file, taking what a stream has each time.
  void ReadFromFile(uint8_t* pBuffer, size_t nCount);
  void FlushBuffer();
  void WriteClass(const CRuntimeClass* pClass);
  // The class of the reference that follows, or null for a back reference or
  // the null reference, whose index is then in nObjectIndex.
  const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested, uint32_t& nObjectIndex);
  uint32_t NextIndex();
  void Fail();

  CFile* m_pFile;
  Mode m_mode;
  bool m_bStream;
  bool m_bFailed = false;
  std::vector<uint8_t> m_buffer;
  uint8_t* m_pBufCur = nullptr;
  uint8_t* m_pBufMax = nullptr;
  uint64_t m_nLoadLimit = kStreamLoadLimit;
  uint64_t m_nConsumed = 0;  // bytes taken from the file while loading
  uint64_t m_nMemoryLimit = kMemoryLimit;
  uint64_t m_nReserved = 0;  // memory reserved so far

  uint32_t m_nMapCount = 1;  // index 0 is the null reference
  std::unordered_map<const CObject*, uint32_t> m_storeObjects;
  std::unordered_map<const CRuntimeClass*, uint32_t> m_storeClasses;
  std::vector<LoadEntry> m_loadEntries;
};

// A deep copy made by storing the object and loading the bytes back.
std::unique_ptr<CObject> CopyObject(const CObject& object);
