#pragma once

#include <cstddef>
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

 private:
  bool Fill();
  int AfterCarriageReturn();

  CFile& m_file;
  std::vector<unsigned char> m_buffer;
  const unsigned char* m_pNext = nullptr;
  const unsigned char* m_pEnd = nullptr;
};
