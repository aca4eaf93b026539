/*
 * Reads a names file and a data file into a CData. The names file gives the class names, then each
 * attribute with its listed values or a keyword (continuous, discrete N, ignore); the data file
 * gives cases, each its attribute values then its class. Cases are read token by token (ReadCase)
 * or, from a line start, in windows whose chunks a thread pool parses and MergeChunk takes back in
 * file order; ReadDataFile switches between the two. Both paths share m_valueIndex and
 * m_classIndex from IndexNames, and the value tables of discrete N attributes, which grow as new
 * values are met.
 */
#include "core/data/textreading.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "core/data/casechunk.h"
#include "core/data/textinput.h"
#include "core/platform/diskfile.h"
#include "core/platform/fileexception.h"
#include "core/platform/heapblock.h"
#include "core/platform/numbers.h"
#include "core/platform/parallel.h"
#include "core/platform/sinks.h"
#include "core/platform/threadpool.h"

// Static, so the error limit counts the errors of every reader together.
std::atomic<int> CTextReading::s_nErrorCount{0};

namespace {

// Name and value tables grow by this many entries. The case-row table starts
// with kFirstRows rows and doubles, so a large file is not copied over and over.
constexpr size_t kTableBlock = 100;
constexpr size_t kFirstRows = 2048;
// Stored in m_cDelimiter when a token ends at the end of the file.
constexpr unsigned char kEndDelimiter = 255;
// Files of fewer bytes are read on the calling thread alone.
constexpr uint64_t kThreadedBytes = 256 * 1024;
// Windows read at the same time.
constexpr size_t kWindowsInFlight = 4;

// Leaves the bytes a vector grows by as they are, for bytes that are read
// into at once.
template <typename T>
struct CUninitialized : std::allocator<T> {
  // Default-initializes, so a resize leaves the new bytes unset instead of zeroing them; file.Take
  // then fills them.
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  // Any construction with arguments is done as std::allocator does it.
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    std::construct_at(p, std::forward<Args>(args)...);
  }
};
using CBytes = std::vector<unsigned char, CUninitialized<unsigned char>>;

// A window of a data file, cut at line ends into chunks that a pool reads.
struct CWindow {
  // The carried start of a partial line, then the newly taken bytes, cut back to the last line
  // end.
  CBytes bytes;
  // Windows made while the names and values stay unchanged share one schema.
  std::shared_ptr<const CCaseSchema> pSchema;
  // A deque, so a chunk a pool task refers to stays where it is while more chunks are added.
  std::deque<CCaseChunk> chunks;
  // One future per chunk, in chunk order; get waits for that chunk and rethrows what its task
  // threw.
  std::vector<std::future<void>> read;
};

// A CR is not blank: CTextInput has already folded CR LF, so a lone CR stays part of a token.
bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n';
}

template <typename T>
void Grow(T*& pTable, size_t nOldSize, size_t nNewSize) {
  pTable = HeapGrow(pTable, nOldSize, nNewSize);
}

// Skips blanks, tabs, newlines and comments; returns the character after them.
int SkipSpace(CTextInput& file) {
  // A '|' comment runs to the line end; the LF it stops at counts as blank, so skipping goes on,
  // while kEnd is returned.
  for (;;) {
    int c = file.Get();
    if (c == '|') {
      do {
        c = file.Get();
      } while (c != '\n' && c != CTextInput::kEnd);
    }
    if (!IsBlank(c)) {
      return c;
    }
  }
}

// Consumes through the LF, or to the end of the file.
void SkipLine(CTextInput& file) {
  int c = 0;
  do {
    c = file.Get();
  } while (c != '\n' && c != CTextInput::kEnd);
}

// The N of a "discrete N" keyword from the text after "discrete": leading
// blanks skipped, an optional plus sign, the digits that follow (0 when there
// are none). A negative number or one beyond kMaxCount is refused.
bool ParseValueLimit(const char* psz, int& nLimit) {
  // Space, tab, LF, VT, FF and CR are skipped.
  while (*psz == ' ' || (*psz >= '\t' && *psz <= '\r')) {
    ++psz;
  }
  if (*psz == '-') {
    return false;
  }
  if (*psz == '+') {
    ++psz;
  }
  // Digits stop at the first non-digit: "discrete 20" gives 20, "discrete 5x" gives 5, and plain
  // "discrete" gives 0.
  nLimit = 0;
  for (; *psz >= '0' && *psz <= '9'; ++psz) {
    nLimit = nLimit * 10 + (*psz - '0');
    // Checked after each digit, so the number never grows more than one digit past kMaxCount.
    if (nLimit > CTextReading::kMaxCount) {
      return false;
    }
  }
  return true;
}

template <typename Better>
void ComputeExtremes(const CData& data, float*& pfExtremes, float fStart, Better better) {
  const int nAtts = data.NumAttributes();
  float* pf = HeapAlloc<float>(static_cast<size_t>(nAtts));
  std::fill(pf, pf + nAtts, fStart);
  for (int i = 0; i < data.NumItems(); ++i) {
    const AttValue* pRow = data.m_ppItems[i];
    for (int a = 0; a < nAtts; ++a) {
      const float f = pRow[a].fValue;
      if (data.m_pAttType[a] == ATT_CONTINUOUS && f != UNKNOWN_VALUE && better(f, pf[a])) {
        pf[a] = f;
      }
    }
  }
  std::free(pfExtremes);
  pfExtremes = pf;
}

}  // namespace

bool CTextReading::Read(CData* pDataSet) {
  m_pDataSet = pDataSet;
  m_bErrorLimit = false;
  if (ReadNamesFile() != 1) {
    // Once the error limit was reached, its message stands and the general one is left out.
    if (!m_bErrorLimit) {
      ShowMessage("Get name error");
    }
    return false;
  }
  if (ReadDataFile(m_strDataPath) != 1) {
    if (!m_bErrorLimit) {
      ShowMessage("Get data error");
    }
    return false;
  }
  // ATT_LISTED only matters while reading: ValueIndex refuses values outside the names file for it
  // but adds new ones for ATT_DISCRETE; afterwards both are discrete.
  for (int a = 0; a < pDataSet->NumAttributes(); ++a) {
    if (pDataSet->m_pAttType[a] == ATT_LISTED) {
      pDataSet->m_pAttType[a] = ATT_DISCRETE;
    }
  }
  return true;
}

// Reports errOpen and returns null when the CDiskFile constructor throws CFileException.
std::unique_ptr<CDiskFile> CTextReading::OpenFile(const std::string& strPath) {
  try {
    return std::make_unique<CDiskFile>(strPath, CDiskFile::modeRead);
  } catch (const CFileException&) {
    ReportError(errOpen, strPath, "");
    return nullptr;
  }
}

// The fast path: reads a token straight from the buffered bytes and returns false, touching
// nothing, whenever it cannot be sure, so that ReadTokenByCharacter reads the same token the
// general way.
bool CTextReading::ReadPlainToken(CTextInput& file, std::span<char> token) {
  const std::string_view block = file.Buffered();
  size_t i = 0;
  while (i < block.size() && IsBlank(block[i])) {
    ++i;
  }
  const size_t nStart = i;
  // One more than the buffer holds: a token that reaches it is left to the general rules.
  const size_t nLimit = std::min(block.size(), nStart + token.size());
  size_t nEnd = 0;
  char delimiter = 0;
  for (;;) {
    while (i < nLimit && !IsTokenSpecial(block[i])) {
      ++i;
    }
    // The stop and the byte after it must both lie inside the limit so a period can be judged by
    // what follows; with a token buffer of 4 and "ab,c" the comma at 2 passes and the length is 2,
    // leaving room for the NUL.
    if (i + 1 >= nLimit) {
      return false;
    }
    if (block[i] != '.') {
      nEnd = i;
      delimiter = block[i];
      // Any other special character, such as an escape or a comment, needs the general rules.
      if (delimiter != ',' && delimiter != ':' && delimiter != '\n') {
        return false;
      }
      i += 1;
      break;
    }
    const char next = block[i + 1];
    if (next == ' ' || next == '\t' || next == '\n') {
      nEnd = i;
      delimiter = next;
      // The period and the blank after it are consumed; the blank becomes the delimiter.
      i += 2;
      break;
    }
    if (IsTokenSpecial(next)) {
      return false;
    }
    // A period followed by an ordinary character, as in "1.5", stays in the token.
    i += 2;
  }
  // Tabs right before the delimiter are not part of the token.
  while (nEnd > nStart && block[nEnd - 1] == '\t') {
    --nEnd;
  }
  const size_t nLength = nEnd - nStart;
  std::memcpy(token.data(), block.data() + nStart, nLength);
  token[nLength] = '\0';
  m_nTokenLength = nLength;
  m_cDelimiter = static_cast<unsigned char>(delimiter);
  // Consumes the token and its delimiter from the buffer.
  file.Skip(i);
  return true;
}

bool CTextReading::ReadToken(CTextInput& file, std::span<char> token) {
  m_bTokenTooLong = false;
  // The fast path never sets m_bTokenTooLong, since it refuses any token that reaches the buffer's
  // size.
  return ReadPlainToken(file, token) || ReadTokenByCharacter(file, token);
}

bool CTextReading::ReadTokenByCharacter(CTextInput& file, std::span<char> token) {
  int c = SkipSpace(file);
  // Only blanks and comments were left before the end: no token, and the delimiter marks the end.
  if (c == CTextInput::kEnd) {
    m_cDelimiter = kEndDelimiter;
    return false;
  }
  // Characters beyond the buffer only count when something but blanks follows
  // them, since trailing blanks are dropped anyway.
  const size_t nCapacity = token.size() - 1;
  size_t n = 0;
  size_t nText = std::string_view::npos;  // where a NUL byte cuts the text short
  const auto store = [&](int ch) {
    if (n < nCapacity) {
      token[n++] = static_cast<char>(ch);
    } else if (!IsBlank(ch)) {
      m_bTokenTooLong = true;
    }
  };
  for (;;) {
    // A '|' here ends the token and starts a comment.
    if (c == ':' || c == ',' || c == '\n' || c == '|' || c == CTextInput::kEnd) {
      break;
    }
    if (c == '.') {
      // A period ends the token when a blank, a comment or the end follows.
      const int next = file.Get();
      // "a. b" gives the token "a" with the blank as delimiter; "a.|x" ends at the comment.
      if (next == '|' || IsBlank(next) || next == CTextInput::kEnd) {
        c = next;
        break;
      }
      store('.');
      c = next;
    }
    // An escaped character is stored as it is; an escaped blank starts no run.
    const bool bEscaped = c == '\\';
    if (bEscaped) {
      c = file.Get();
      if (c == CTextInput::kEnd) {
        break;
      }
    }
    // The first NUL byte fixes the token's length below, though later characters are still stored.
    if (c == '\0') {
      nText = std::min(nText, n);
    }
    const int stored = c;
    store(stored);
    c = file.Get();
    // A run of unescaped spaces is stored as one: "a   b" gives "a b".
    if (stored == ' ' && !bEscaped) {
      while (c == ' ') {
        c = file.Get();
      }
    }
  }
  // A comment ends its line, so the token's delimiter is a line end.
  if (c == '|') {
    SkipLine(file);
    c = '\n';
  }
  // Trailing blanks are dropped, escaped ones too.
  while (n > 0 && IsBlank(token[n - 1])) {
    --n;
  }
  token[n] = '\0';
  m_nTokenLength = std::min(nText, n);
  m_cDelimiter = c == CTextInput::kEnd ? kEndDelimiter : static_cast<unsigned char>(c);
  return true;
}

// Token::end only when no token was left; a name too long for the buffer is an error in the names
// file.
CTextReading::Token CTextReading::ReadName(CTextInput& file, std::span<char> token) {
  if (!ReadToken(file, token)) {
    return Token::end;
  }
  if (m_bTokenTooLong) {
    ReportError(errNameLength, m_strNamesPath);
    return Token::failed;
  }
  return Token::read;
}

// Returns 1 when the names file reads through to its end, -1 on any error. The classes come first,
// then one "name: values" entry per attribute.
int CTextReading::ReadNamesFile() {
  VASSERT(m_pDataSet != nullptr);
  CData& data = *m_pDataSet;
  data.FreeSchema();
  data.FreeItems();
  data.m_nMaxValues = -1;
  m_valueTables.clear();
  const auto pFile = OpenFile(m_strNamesPath);
  if (!pFile) {
    return -1;
  }
  CTextInput file(*pFile);
  std::array<char, kNameBufferSize> token{};
  if (!ReadClasses(file, token)) {
    return -1;
  }
  // Starting from 0 gives every attribute table kTableBlock entries.
  m_nAttTableSize = 0;
  GrowAttributeTables();
  for (;;) {
    const Token result = ReadName(file, token);
    if (result != Token::read) {
      // Running out of names is the normal end of the names file.
      return result == Token::end ? 1 : -1;
    }
    if (m_cDelimiter != ':') {
      ReportError(errColon, token.data());
      return -1;
    }
    if (!ReadAttribute(file, token)) {
      return -1;
    }
  }
}

// Class names go at m_nLastClass + 1 onward; a ',' delimiter means another name follows and any
// other delimiter ends the list.
bool CTextReading::ReadClasses(CTextInput& file, std::span<char> token) {
  CData& data = *m_pDataSet;
  size_t nTableSize = kTableBlock;
  data.m_ppszClassName = HeapAlloc<char*>(nTableSize);
  do {
    // At the end of the file the last token read is taken as it stands.
    if (ReadName(file, token) == Token::failed) {
      return false;
    }
    const int nNext = data.m_nLastClass + 1;
    if (nNext == kMaxCount) {
      ReportError(errClassCount);
      return false;
    }
    // The table grows by kTableBlock once the next index reaches its size.
    if (static_cast<size_t>(nNext) == nTableSize) {
      Grow(data.m_ppszClassName, nTableSize, nTableSize + kTableBlock);
      nTableSize += kTableBlock;
    }
    data.m_ppszClassName[nNext] = DupString(token.data());
    data.m_nLastClass = static_cast<int16_t>(nNext);
  } while (m_cDelimiter == ',');
  return true;
}

// The four per-attribute tables grow together, so one attribute index is valid in all of them.
void CTextReading::GrowAttributeTables() {
  CData& data = *m_pDataSet;
  const size_t nNewSize = m_nAttTableSize + kTableBlock;
  Grow(data.m_ppszAttName, m_nAttTableSize, nNewSize);
  Grow(data.m_pnValueCount, m_nAttTableSize, nNewSize);
  Grow(data.m_pAttType, m_nAttTableSize, nNewSize);
  Grow(data.m_pppszValueName, m_nAttTableSize, nNewSize);
  m_nAttTableSize = nNewSize;
}

// Value names go from entry 1 on; ValueIndex gives 0 for an unknown value.
bool CTextReading::ReadAttribute(CTextInput& file, std::span<char> token) {
  CData& data = *m_pDataSet;
  const int a = data.m_nLastAtt + 1;
  if (a == kMaxCount) {
    ReportError(errAttributeCount);
    return false;
  }
  if (static_cast<size_t>(a) == m_nAttTableSize) {
    GrowAttributeTables();
  }
  data.m_ppszAttName[a] = DupString(token.data());
  // Provisional: SetKeywordKind replaces it when only one value is given.
  data.m_pAttType[a] = ATT_LISTED;
  data.m_pnValueCount[a] = 0;
  data.m_nLastAtt = static_cast<int16_t>(a);
  data.m_pppszValueName[a] = HeapAlloc<char*>(kTableBlock);
  // Limit 0 until a "discrete N" keyword sets one.
  m_valueTables.push_back({0, kTableBlock});
  if (!ReadValues(file, token, a)) {
    return false;
  }
  // "colour: red, green." lists two values; "size: continuous." gives one, which is read as a
  // keyword.
  if (data.m_pnValueCount[a] > 1) {
    data.m_nMaxValues = std::max(data.m_nMaxValues, data.m_pnValueCount[a]);
    return true;
  }
  return SetKeywordKind(a);
}

// Reads comma-separated values into entries 1 onward; the end of the file before the list ends is
// an error.
bool CTextReading::ReadValues(CTextInput& file, std::span<char> token, int nAtt) {
  CData& data = *m_pDataSet;
  const char* pszName = data.m_ppszAttName[nAtt];
  size_t nTableSize = kTableBlock;
  do {
    const Token result = ReadName(file, token);
    if (result != Token::read) {
      if (result == Token::end) {
        ReportError(errEndInAttribute, pszName);
      }
      return false;
    }
    const int nNext = data.m_pnValueCount[nAtt] + 1;
    if (nNext > kMaxCount) {
      ReportError(errValueCount, pszName);
      return false;
    }
    // Grows by kTableBlock once the next index reaches the table's size.
    if (static_cast<size_t>(nNext) == nTableSize) {
      Grow(data.m_pppszValueName[nAtt], nTableSize, nTableSize + kTableBlock);
      nTableSize += kTableBlock;
    }
    data.m_pppszValueName[nAtt][nNext] = DupString(token.data());
    data.m_pnValueCount[nAtt] = static_cast<int16_t>(nNext);
  } while (m_cDelimiter == ',');
  return true;
}

bool CTextReading::SetKeywordKind(int nAtt) {
  CData& data = *m_pDataSet;
  // The single value, read from the names file, is the keyword.
  const char* pszKeyword = data.m_pppszValueName[nAtt][1];
  if (std::strcmp(pszKeyword, "continuous") == 0) {
    data.m_pAttType[nAtt] = ATT_CONTINUOUS;
  } else if (std::strncmp(pszKeyword, "discrete", 8) == 0) {
    int nLimit = 0;
    if (!ParseValueLimit(pszKeyword + 8, nLimit)) {
      ReportError(errValueLimit, data.m_ppszAttName[nAtt], pszKeyword);
      return false;
    }
    // Room for values 1 to N, and the keyword at entry 1 until the first value
    // replaces it. A large N gets its room as values arrive, so a short names
    // file cannot claim memory that no data file fills.
    const size_t nTableSize = std::min(kTableBlock, static_cast<size_t>(nLimit) + 2);
    // Shrinks the table as well: "discrete 5" leaves 7 entries, while "discrete 1000" keeps 100
    // and AddValue doubles it up to 1002.
    Grow(data.m_pppszValueName[nAtt], kTableBlock, nTableSize);
    data.m_pAttType[nAtt] = ATT_DISCRETE;
    m_valueTables[nAtt] = {nLimit, nTableSize};
    data.m_nMaxValues = std::max<int16_t>(data.m_nMaxValues, static_cast<int16_t>(nLimit));
  } else if (std::strcmp(pszKeyword, "ignore") == 0) {
    data.m_pAttType[nAtt] = ATT_IGNORE;
  } else {
    ReportError(errOneValue, data.m_ppszAttName[nAtt]);
    return false;
  }
  // The keyword at entry 1 is not counted as a value.
  data.m_pnValueCount[nAtt] = 0;
  return true;
}

// Returns 1 when all cases are read without errors, -1 otherwise. Windows are only started at a
// line start, and only when m_nWindowBytes is not 0.
int CTextReading::ReadDataFile(const std::string& strPath) {
  VASSERT(m_pDataSet != nullptr);
  CData& data = *m_pDataSet;
  m_nError = 0;
  data.FreeItems();
  const auto pFile = OpenFile(strPath);
  if (!pFile) {
    return -1;
  }
  CTextInput file(*pFile);
  IndexNames();
  size_t nRows = kFirstRows;
  data.m_ppItems = HeapAlloc<AttValue*>(nRows);
  int32_t i = 0;
  // After a window falls back to reading case by case, windows start again
  // a sixteenth of a window further on, twice as far each time a window falls
  // back before its end, up to eight windows.
  const uint64_t nFirstStretch = std::max<uint64_t>(m_nWindowBytes / 16, 1);
  uint64_t nWindowsFrom = 0;
  uint64_t nStretch = nFirstStretch;
  bool bLineStart = m_nWindowBytes > 0;
  for (;;) {
    if (bLineStart && file.Offset() >= nWindowsFrom) {
      const uint64_t nFrom = file.Offset();
      // True means nothing is left to read, or reading had to stop; false leaves the file at the
      // case to read next.
      if (ReadChunks(file, i, nRows)) {
        break;
      }
      // A window's worth of progress before the fall back sets the stretch back to its first
      // length.
      const bool bProgress = file.Offset() - nFrom >= m_nWindowBytes;
      nStretch = bProgress ? nFirstStretch : std::min<uint64_t>(2 * nStretch, 8 * m_nWindowBytes);
      nWindowsFrom = file.Offset() + nStretch;
    }
    if (i == std::numeric_limits<int32_t>::max()) {
      CaseError(errCaseCount);
      break;
    }
    // Error messages name case i + 1.
    data.m_nLastItem = i;
    AttValue* pRow = ReadCase(file);
    if (pRow == nullptr) {
      break;
    }
    AddCase(pRow, i, nRows);
    // A case that ends on an LF leaves the file at a line start.
    bLineStart = m_nWindowBytes > 0 && m_cDelimiter == '\n';
  }
  data.m_nLastItem = i - 1;
  // The indexes only serve reading and are cleared once it ends.
  m_valueIndex.clear();
  m_classIndex.clear();
  return m_nError == 0 ? 1 : -1;
}

// Doubles the row table when it is full: 2048 rows become 4096.
void CTextReading::AddCase(AttValue* pRow, int32_t& nCase, size_t& nRows) {
  CData& data = *m_pDataSet;
  if (static_cast<size_t>(nCase) == nRows) {
    Grow(data.m_ppItems, nRows, nRows * 2);
    nRows *= 2;
  }
  data.m_ppItems[nCase++] = pRow;
}

// Reads whole windows of lines through the pool. Returns true when the file is done or reading has
// to stop, false after putting back everything from the first case that needs case by case
// reading, so ReadCase goes on from there.
bool CTextReading::ReadChunks(CTextInput& file, int32_t& nCase, size_t& nRows) {
  const CData& data = *m_pDataSet;
  std::vector<int> limits(static_cast<size_t>(data.NumAttributes()));
  for (int a = 0; a < data.NumAttributes(); ++a) {
    limits[a] = m_valueTables[a].nLimit;
  }
  // Windows start small and grow, so that the values of "discrete N"
  // attributes are mostly numbered before the large windows are made. The
  // pool reads the chunks of the windows in flight while this thread takes
  // them in order and reads more of the file.
  std::deque<CWindow> windows;
  CBytes carry;              // the bytes after the last window's last line end
  std::vector<CBytes> used;  // buffers of windows read, for the next ones
  bool bEnd = false;         // the last window ends where the file does
  bool bLongLine = false;    // a line longer than a window follows
  // With a 64 MiB window the first is 1 MiB, then 2, 4 and so on up to 64.
  size_t nWindow = std::max<size_t>(m_nWindowBytes / 64, 1);
  std::shared_ptr<const CCaseSchema> pSchema;
  const std::optional<uint64_t> nLeft = file.BytesLeft();
  // Small files of known size get no threads.
  const size_t nThreads = nLeft && *nLeft < kThreadedBytes ? 0 : ParallelThreads();
  CThreadPool pool(nThreads);
  // A chunk for each thread; without threads, the window whole.
  const size_t nChunks = std::max<size_t>(nThreads, 1);
  const auto addWindow = [&] {
    CWindow& window = windows.emplace_back();
    CBytes& bytes = window.bytes;
    // Reuses the buffer of a window already read.
    if (!used.empty()) {
      bytes.swap(used.back());
      used.pop_back();
    }
    bytes.assign(carry.begin(), carry.end());
    carry.clear();
    const size_t nHave = bytes.size();
    bytes.resize(nHave + nWindow);
    const size_t nTaken = file.Take(bytes.data() + nHave, nWindow);
    bytes.resize(nHave + nTaken);
    // Take returns fewer bytes only at the end of the file.
    bEnd = nTaken < nWindow;
    nWindow = std::min(2 * nWindow, m_nWindowBytes);
    if (!bEnd) {
      // The partial last line is carried to the next window.
      const auto lastLine = std::find(bytes.rbegin(), bytes.rend(), '\n').base();
      carry.assign(lastLine, bytes.end());
      bytes.erase(lastLine, bytes.end());
      // No line end in the window, and the carried line is already as long as the largest window.
      bLongLine = bytes.empty() && carry.size() >= m_nWindowBytes;
    }
    // A new schema only when IsCurrent finds the old one no longer matches the data set.
    if (!pSchema || !pSchema->IsCurrent(data)) {
      pSchema = std::make_shared<const CCaseSchema>(data, m_valueIndex, m_classIndex, limits);
    }
    window.pSchema = pSchema;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (size_t nStart = 0; nStart < text.size();) {
      // Up to the line end at or after an equal share of the window.
      const size_t nLineEnd =
          text.find('\n', std::max(nStart, (window.chunks.size() + 1) * text.size() / nChunks));
      const size_t nStop = nLineEnd != std::string_view::npos ? nLineEnd + 1 : text.size();
      CCaseChunk& chunk = window.chunks.emplace_back(
          *window.pSchema, text.substr(nStart, nStop - nStart), bEnd && nStop == text.size());
      window.read.push_back(pool.Submit([&chunk] { chunk.Read(); }));
      nStart = nStop;
    }
  };
  // Everything taken from the file from a window's byte on goes back.
  const auto putBack = [&](size_t nFrom) {
    std::vector<unsigned char> bytes(windows.front().bytes.begin() + nFrom,
                                     windows.front().bytes.end());
    for (size_t w = 1; w < windows.size(); ++w) {
      bytes.insert(bytes.end(), windows[w].bytes.begin(), windows[w].bytes.end());
    }
    bytes.insert(bytes.end(), carry.begin(), carry.end());
    file.PutBack(std::move(bytes));
  };
  while (windows.size() < kWindowsInFlight && !bEnd && !bLongLine) {
    addWindow();
  }
  while (!windows.empty()) {
    CWindow& window = windows.front();
    size_t nOffset = 0;
    for (size_t k = 0; k < window.chunks.size(); ++k) {
      window.read[k].get();
      CCaseChunk& chunk = window.chunks[k];
      const Merge merge = MergeChunk(chunk, nCase, nRows);
      if (merge == Merge::over) {
        return true;
      }
      if (merge == Merge::byCase) {
        // Resume gives where in the chunk case by case reading has to start; adding nOffset makes
        // it a window byte.
        putBack(nOffset + chunk.Resume());
        return false;
      }
      // The chunks cover the window's bytes one after another, so the sum is the next chunk's
      // start.
      nOffset += chunk.Text().size();
    }
    // The last window is drained and a line too long for any window follows; it goes back for case
    // by case reading.
    if (windows.size() == 1 && bLongLine) {
      putBack(window.bytes.size());
      return false;
    }
    used.push_back(std::move(window.bytes));
    windows.pop_front();
    if (!bEnd && !bLongLine) {
      addWindow();
    }
  }
  return true;
}

CTextReading::Merge CTextReading::MergeChunk(CCaseChunk& chunk, int32_t& nCase, size_t& nRows) {
  CData& data = *m_pDataSet;
  const std::vector<AttValue*>& cases = chunk.Cases();
  // Taking the whole chunk would reach the case limit.
  if (cases.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max() - nCase)) {
    return Merge::byCase;  // the case by case reading reports the limit
  }
  // Values new to "discrete N" attributes, numbered in file order.
  std::vector<std::vector<int16_t>> numbers(static_cast<size_t>(data.NumAttributes()));
  size_t nGood = cases.size();
  bool bFull = false;
  for (const CCaseChunk::NewValue& value : chunk.NewValues()) {
    // Errors that ValueIndex reports name the case that holds the value.
    data.m_nLastItem = nCase + value.nCase;
    const int nNumber = ValueIndex(value.nAtt, value.strName);
    if (nNumber < 0) {
      // The value limit is exceeded: only the cases before this one are kept, and reading stops.
      nGood = static_cast<size_t>(value.nCase);
      bFull = true;
      break;
    }
    numbers[value.nAtt].push_back(static_cast<int16_t>(nNumber));
  }
  std::vector<int> renumbered;
  for (int a = 0; a < data.NumAttributes(); ++a) {
    if (!numbers[a].empty()) {
      renumbered.push_back(a);
    }
  }
  for (size_t c = 0; c < nGood && !renumbered.empty(); ++c) {
    AttValue* pRow = cases[c];
    for (const int a : renumbered) {
      if (pRow[a].nValue < 0) {
        // A chunk numbers its new values -1, -2 and so on per attribute, in file order: -2 becomes
        // numbers[a][1], the second new value's number.
        pRow[a].nValue = numbers[a][static_cast<size_t>(-1 - pRow[a].nValue)];
      }
    }
  }
  const size_t nNeeded = static_cast<size_t>(nCase) + nGood;
  if (nNeeded > nRows) {
    // Grows to at least the rows needed, else doubles.
    const size_t nGrown = std::max(nNeeded, 2 * nRows);
    Grow(data.m_ppItems, nRows, nGrown);
    nRows = nGrown;
  }
  std::copy_n(cases.begin(), nGood, data.m_ppItems + nCase);
  nCase += static_cast<int32_t>(nGood);
  // The data set takes over the rows of the chunk's cases.
  data.AdoptRows(chunk.Rows());
  if (bFull) {
    return Merge::over;
  }
  switch (chunk.GetEnd()) {
    case CCaseChunk::End::complete:
      return Merge::next;
    case CCaseChunk::End::failed: {
      const CCaseChunk::Failure& failure = chunk.GetFailure();
      // The failing case comes right after the ones kept.
      data.m_nLastItem = nCase;
      if (failure.nCode == errClass) {
        CaseError(errClass, failure.strToken);
      } else {
        CaseError(failure.nCode, failure.strToken, data.m_ppszAttName[failure.nAtt]);
      }
      return Merge::over;
    }
    default:
      // Any other end leaves the rest to case by case reading.
      return Merge::byCase;
  }
}

// Maps value and class names to their numbers, values from 1, for both the window and the case by
// case paths.
void CTextReading::IndexNames() {
  const CData& data = *m_pDataSet;
  const int nAtts = data.NumAttributes();
  m_valueTables.resize(static_cast<size_t>(nAtts));
  m_valueIndex.assign(static_cast<size_t>(nAtts), {});
  for (int a = 0; a < nAtts; ++a) {
    if (data.m_pAttType[a] == ATT_LISTED || data.m_pAttType[a] == ATT_DISCRETE) {
      for (int v = 1; v <= data.m_pnValueCount[a]; ++v) {
        m_valueIndex[a].emplace(data.m_pppszValueName[a][v], static_cast<int16_t>(v));
      }
    }
  }
  m_classIndex.clear();
  for (int c = 0; c < data.NumClasses(); ++c) {
    m_classIndex.emplace(data.m_ppszClassName[c], static_cast<int16_t>(c));
  }
}

AttValue* CTextReading::ReadCase(CTextInput& file) {
  const std::span<char> token(m_szValue);
  if (!ReadToken(file, token)) {
    return nullptr;
  }
  const CData& data = *m_pDataSet;
  const int nAtts = data.NumAttributes();
  // A case that fails leaves its row unused in the data set's blocks.
  AttValue* const pRow = m_pDataSet->NewRow(static_cast<size_t>(nAtts) + 1);
  for (int a = 0;; ++a) {
    // Checked before each cell and before the class, so an overlong class token is refused too.
    if (m_bTokenTooLong) {
      CaseError(errValueLength);
      return nullptr;
    }
    if (a == nAtts) {
      break;
    }
    if (!ReadCell(a, LastToken(), pRow[a])) {
      return nullptr;
    }
    // Every token but the class must be followed by another one.
    if (!ReadToken(file, token)) {
      // The file ends inside the case.
      if (a + 1 < nAtts) {
        CaseError(errEndInCase, data.m_ppszAttName[a + 1]);
      } else {
        CaseError(errEndBeforeClass);
      }
      return nullptr;
    }
  }
  if (!ReadClass(LastToken(), pRow[nAtts])) {
    return nullptr;
  }
  return pRow;
}

bool CTextReading::ReadCell(int nAtt, std::string_view token, AttValue& cell) {
  // Cells of other kinds, ignored ones among them, are left as they are.
  switch (m_pDataSet->m_pAttType[nAtt]) {
    case ATT_CONTINUOUS:
      if (IsUnknownToken(token)) {
        cell.fValue = UNKNOWN_VALUE;
      } else if (!ParseFloat(token, cell.fValue)) {
        return CaseError(errValue, std::string(token), m_pDataSet->m_ppszAttName[nAtt]);
      }
      return true;
    case ATT_LISTED:
    case ATT_DISCRETE: {
      const int nIndex = ValueIndex(nAtt, token);
      cell.nValue = static_cast<int16_t>(nIndex);
      // ValueIndex has already reported any failure.
      return nIndex >= 0;
    }
    default:
      return true;
  }
}

// 0 for an unknown value, -1 after an error is reported, else the value's number.
int CTextReading::ValueIndex(int nAtt, std::string_view token) {
  if (IsUnknownToken(token)) {
    return 0;
  }
  const CNameIndex& index = m_valueIndex[nAtt];
  if (const auto found = index.find(token); found != index.end()) {
    return found->second;
  }
  // Listed attributes only take the values of the names file.
  if (m_pDataSet->m_pAttType[nAtt] == ATT_LISTED) {
    CaseError(errValue, std::string(token), m_pDataSet->m_ppszAttName[nAtt]);
    return -1;
  }
  return AddValue(nAtt, token);
}

int CTextReading::AddValue(int nAtt, std::string_view token) {
  CData& data = *m_pDataSet;
  ValueTable& table = m_valueTables[nAtt];
  const int nNext = data.m_pnValueCount[nAtt] + 1;
  // With "discrete 5" the sixth new value is refused.
  if (nNext > table.nLimit) {
    // Not counted among the reported errors.
    ShowMessage(std::string("ERROR: Too many values for ") + data.m_ppszAttName[nAtt] + " (max " +
                FormatInt(table.nLimit) + ")\n");
    m_nError = -1;
    return -1;
  }
  if (static_cast<size_t>(nNext) == table.nSize) {
    // Doubles, up to room for values 1 to nLimit: with limit 1000, 100 entries become 200, 400,
    // 800, then 1002.
    const size_t nNewSize = std::min(table.nSize * 2, static_cast<size_t>(table.nLimit) + 2);
    Grow(data.m_pppszValueName[nAtt], table.nSize, nNewSize);
    table.nSize = nNewSize;
  }
  char** ppszValues = data.m_pppszValueName[nAtt];
  char* pszValue = DupString(token.data());
  if (nNext == 1) {
    // The first value takes the place of the "discrete N" keyword.
    std::free(ppszValues[1]);
  }
  ppszValues[nNext] = pszValue;
  data.m_pnValueCount[nAtt] = static_cast<int16_t>(nNext);
  // The index keys on the copy the table holds.
  m_valueIndex[nAtt].emplace(pszValue, static_cast<int16_t>(nNext));
  return nNext;
}

bool CTextReading::ReadClass(std::string_view token, AttValue& cell) {
  const auto found = m_classIndex.find(token);
  if (found == m_classIndex.end()) {
    return CaseError(errClass, std::string(token));
  }
  cell.nValue = found->second;
  return true;
}

// Returns false so that a caller can return its result.
bool CTextReading::CaseError(int16_t nCode, const std::string& str1, const std::string& str2) {
  ReportError(nCode, str1, str2);
  m_nError = -1;
  return false;
}

// Linear search over entries nFirst to nLast; nFirst - 1 means not found.
int16_t CTextReading::FindName(const char* pszName, const char* const* ppszNames, int16_t nFirst,
                               int16_t nLast) {
  for (int i = nFirst; i <= nLast; ++i) {
    if (std::strcmp(pszName, ppszNames[i]) == 0) {
      return static_cast<int16_t>(i);
    }
  }
  return static_cast<int16_t>(nFirst - 1);
}

void CTextReading::ReportError(int16_t nCode, const std::string& str1, const std::string& str2) {
  ShowMessage(ErrorText(nCode, str1, str2));
  // From the error that reaches kErrorLimit on, each report also shows the limit message and sets
  // m_bErrorLimit.
  if (s_nErrorCount.fetch_add(1) + 1 >= kErrorLimit) {
    ShowMessage("Error limit exceeded");
    m_bErrorLimit = true;
  }
}

std::string CTextReading::ErrorText(int16_t nCode, const std::string& str1,
                                    const std::string& str2) const {
  // Counted in 64 bits, so case numbers up to the int32_t limit print without overflow.
  const auto strCase = [this] { return FormatInt(int64_t{m_pDataSet->m_nLastItem} + 1); };
  const std::string strMax = FormatInt(kMaxCount);
  switch (nCode) {
    case errOpen:
      return "ERROR: cannot open file " + str1 + str2 + "\n";
    case errColon:
      return "ERROR: colon expected after attribute name " + str1 + "\n";
    case errEndInAttribute:
      return "ERROR: unexpected eof while reading attribute " + str1 + "\n";
    case errOneValue:
      return "ERROR: attribute " + str1 + " has only one value\n";
    case errValue:
      return "ERROR: case " + strCase() + "'s value of '" + str1 + "' for attribute " + str2 +
             " is illegal\n";
    case errClass:
      return "ERROR: case " + strCase() + "'s class of '" + str1 + "' is illegal\n";
    case errValueLimit:
      return "ERROR: attribute " + str1 + " has an illegal value limit '" + str2 + "' (0 to " +
             strMax + ")\n";
    case errClassCount:
      return "ERROR: too many classes (max " + strMax + ")\n";
    case errAttributeCount:
      return "ERROR: too many attributes (max " + strMax + ")\n";
    case errValueCount:
      return "ERROR: too many values listed for attribute " + str1 + " (max " + strMax + ")\n";
    case errNameLength:
      return "ERROR: name longer than " + FormatInt(kNameBufferSize - 1) + " characters in file " +
             str1 + "\n";
    case errValueLength:
      return "ERROR: case " + strCase() + " holds a value longer than " +
             FormatInt(kValueBufferSize - 1) + " characters\n";
    case errEndInCase:
      return "ERROR: unexpected eof in case " + strCase() + " while reading attribute " + str1 +
             "\n";
    case errEndBeforeClass:
      return "ERROR: unexpected eof in case " + strCase() + " while reading its class\n";
    case errCaseCount:
      return "ERROR: too many cases (max " + FormatInt(std::numeric_limits<int32_t>::max()) + ")\n";
    default:
      return "ERROR: error " + FormatInt(nCode) + "\n";
  }
}

void CTextReading::ComputeMaxValues() {
  VASSERT(m_pDataSet != nullptr);
  // Starts each attribute at the lowest float, so any known value replaces it.
  ComputeExtremes(*m_pDataSet, m_pDataSet->m_pfMaxValue, std::numeric_limits<float>::lowest(),
                  std::greater<float>());
}

void CTextReading::ComputeMinValues() {
  VASSERT(m_pDataSet != nullptr);
  // Starts each attribute at the largest float, so any known value replaces it.
  ComputeExtremes(*m_pDataSet, m_pDataSet->m_pfMinValue, std::numeric_limits<float>::max(),
                  std::less<float>());
}
