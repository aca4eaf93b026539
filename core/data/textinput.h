#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class CFile;

// The characters of a text file, read in large blocks. A carriage return right
// before a line feed is dropped, so CR LF line ends read like LF ends.
class CTextInput {
 public:
  // What Get returns once every character has been read.
  static constexpr int kEnd = -1;

  explicit CTextInput(CFile& file, size_t nBlockSize = 64 * 1024);

  // The next character as 0 to 255, or kEnd.
  int Get() {
    if (m_pNext == m_pEnd && !Fill()) {
      return kEnd;
    }
    const unsigned char c = *m_pNext++;
    return c == '\r' ? AfterCarriageReturn() : c;
  }

  // The bytes read ahead and not taken yet, as they are in the file (carriage
  // returns included), and taking the first n of them.
  std::string_view Buffered() const {
    return {reinterpret_cast<const char*>(m_pNext), static_cast<size_t>(m_pEnd - m_pNext)};
  }
  void Skip(size_t n) { m_pNext += n; }
  // Takes up to nCount bytes, the buffered ones first, as they are in the
  // file; fewer only at the end of the file. Returns how many.
  size_t Take(unsigned char* pBytes, size_t nCount);
  // Puts taken bytes back, the last ones taken: they are read again next.
  void PutBack(std::vector<unsigned char> bytes);
  // The bytes that can still be taken, when the file knows.
  std::optional<uint64_t> BytesLeft() const;
  // The bytes taken since the start of the file.
  uint64_t Offset() const { return m_nTaken + static_cast<uint64_t>(m_pNext - m_buffer.data()); }

 private:
  bool Fill();
  int AfterCarriageReturn();

  CFile& m_file;
  const size_t m_nBlockSize;
  std::vector<unsigned char> m_buffer;
  const unsigned char* m_pNext = nullptr;
  const unsigned char* m_pEnd = nullptr;
  bool m_bEnd = false;    // the file has no more bytes
  uint64_t m_nTaken = 0;  // bytes taken before the buffer's first
};
