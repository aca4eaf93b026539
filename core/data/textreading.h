#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/caseschema.h"
#include "core/data/data.h"

class CCaseChunk;
class CDiskFile;
class CTextInput;

// Reads one data set in the C4.5 style: a ".names" file declaring the classes
// and attributes, then a ".data" or ".test" file of cases, into an empty CData.
// Every error is shown in a message box.
//
// Cases in the usual form are read in windows, each cut at line ends into
// chunks that a pool of threads reads (CCaseChunk) while this thread takes
// them in file order, so that values are numbered, errors shown and reading
// stopped exactly as reading one case after the other does. Where a chunk
// meets anything else, or a case spans two chunks, reading goes on case by
// case from that case's start, and tries windows again further on.
class CTextReading {
 public:
  // Codes of ReportError, with the texts each one takes.
  enum : int16_t {
    errOpen,            // the path, an empty text
    errColon,           // the token read where a name was expected
    errEndInAttribute,  // the attribute's name
    errOneValue,        // the attribute's name
    errValue,           // the token, the attribute's name
    errClass,           // the token
    errValueLimit,      // the attribute's name, its "discrete" keyword
    errClassCount,      // none
    errAttributeCount,  // none
    errValueCount,      // the attribute's name
    errNameLength,      // the path
    errValueLength,     // none
    errEndInCase,       // the name of the attribute whose value is missing
    errEndBeforeClass,  // none
    errCaseCount,       // none
  };

  // A names-file token holds at most 999 characters, a data-file token 499.
  static constexpr size_t kNameBufferSize = 1000;
  static constexpr size_t kValueBufferSize = 500;
  // The most classes, attributes and values of one attribute.
  static constexpr int kMaxCount = 32767;
  // From this many reported errors on, each error also shows "Error limit exceeded".
  static constexpr int kErrorLimit = 11;

  // Errors reported by every reader of the process; never reset by the reader.
  static std::atomic<int> s_nErrorCount;

  // Whether a data-file character needs more than a plain token's rules: one
  // that ends a token or has a meaning inside one, the carriage return that
  // may start a line end and the NUL byte that cuts a token's text short.
  static bool IsTokenSpecial(char c) { return kTokenSpecial[static_cast<unsigned char>(c)]; }
  // Whether a token stands for an unknown value.
  static bool IsUnknownToken(std::string_view token) { return token == "?"; }

  // Reads the names file, then the data file, into pDataSet. True when both
  // were read without error; listed attributes then become discrete. After an
  // error the data set keeps what was read.
  bool Read(CData* pDataSet);
  // 1 when the names file was read, -1 after an error.
  int ReadNamesFile();
  // 1 when every case of the file was read, -1 after an error.
  int ReadDataFile(const std::string& strPath);
  // The next case as a row of the data set's, or null at the end of the file
  // or after an error (m_nError is then -1).
  AttValue* ReadCase(CTextInput& file);
  // Reads the next token into the buffer; false at the end of the file, which
  // leaves the buffer as it was. The delimiter goes into m_cDelimiter.
  bool ReadToken(CTextInput& file, std::span<char> token);
  // The index of the first of the names nFirst to nLast equal to pszName, or
  // nFirst - 1.
  static int16_t FindName(const char* pszName, const char* const* ppszNames, int16_t nFirst,
                          int16_t nLast);
  static char* DupString(const char* pszText) { return CData::DupString(pszText); }
  void ReportError(int16_t nCode, const std::string& str1 = {}, const std::string& str2 = {});
  // Per-attribute extremes of the known continuous values.
  void ComputeMaxValues();
  void ComputeMinValues();

  // Cases are read in windows of about this many bytes; 0 reads every case
  // on its own, the reference that windows are tested against.
  static constexpr size_t kWindowBytes = size_t{1} << 20;

  std::string m_strNamesPath;
  std::string m_strDataPath;
  size_t m_nWindowBytes = kWindowBytes;
  CData* m_pDataSet = nullptr;
  // The character that ended the last token; 255 at the end of the file.
  unsigned char m_cDelimiter = 0;
  int32_t m_nError = 0;

 private:
  static constexpr std::array<bool, 256> kTokenSpecial = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {':', ',', '\n', '|', '.', '\\', ' ', '\0', '\r'}) {
      table[c] = true;
    }
    return table;
  }();

  enum class Token { read, end, failed };
  enum class Merge { next, over, byCase };
  // An attribute's limit N of "discrete N" (0 for the other kinds) and the
  // entries its value table has room for.
  struct ValueTable {
    int nLimit = 0;
    size_t nSize = 0;
  };

  std::unique_ptr<CDiskFile> OpenFile(const std::string& strPath);
  // The usual token, read straight from the input's block: plain characters
  // up to ',', ':' or a line end, or up to a period that a blank or line end
  // follows. Leaves anything else (comments, escapes, blanks inside, the end of
  // the block) to the general rules of ReadToken and returns false.
  bool ReadPlainToken(CTextInput& file, std::span<char> token);
  // Every token, one character after the other.
  bool ReadTokenByCharacter(CTextInput& file, std::span<char> token);
  Token ReadName(CTextInput& file, std::span<char> token);
  bool ReadClasses(CTextInput& file, std::span<char> token);
  bool ReadAttribute(CTextInput& file, std::span<char> token);
  bool ReadValues(CTextInput& file, std::span<char> token, int nAtt);
  bool SetKeywordKind(int nAtt);
  void GrowAttributeTables();
  void IndexNames();
  // Reads windows of chunks from the input's position, which must be a case
  // start at a line start. True when reading is over (the end of the file or
  // an error); false when the rest must be read case by case from the
  // input's position then. nCase counts the cases read.
  bool ReadChunks(CTextInput& file, int32_t& nCase, size_t& nRows);
  Merge MergeChunk(CCaseChunk& chunk, int32_t& nCase, size_t& nRows);
  void AddCase(AttValue* pRow, int32_t& nCase, size_t& nRows);
  // The text of the data-file token read last.
  std::string_view LastToken() const { return {m_szValue.data(), m_nTokenLength}; }
  bool ReadCell(int nAtt, std::string_view token, AttValue& cell);
  int ValueIndex(int nAtt, std::string_view token);
  int AddValue(int nAtt, std::string_view token);
  bool ReadClass(std::string_view token, AttValue& cell);
  bool CaseError(int16_t nCode, const std::string& str1 = {}, const std::string& str2 = {});
  std::string ErrorText(int16_t nCode, const std::string& str1, const std::string& str2) const;

  bool m_bTokenTooLong = false;
  size_t m_nTokenLength = 0;
  bool m_bErrorLimit = false;
  size_t m_nAttTableSize = 0;
  std::vector<ValueTable> m_valueTables;
  std::vector<CNameIndex> m_valueIndex;
  CNameIndex m_classIndex;
  std::array<char, kValueBufferSize> m_szValue{};
};
