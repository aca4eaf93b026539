#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/caseschema.h"
#include "core/data/data.h"
#include "core/data/rowblocks.h"

// The cases of one piece of a data file, read on any thread in the data-file
// reader's usual form: plain tokens up to ',', ':' or a line end (CR LF
// included), single blanks and tabs inside, a period that ends a token before
// a blank or line end, "?" for unknown. The chunk must start where a case may
// start. Whatever else it meets (comments, backslashes, runs of blanks, other
// periods, NUL bytes, long tokens) it leaves unread, from the start of the
// case that holds it, for the reader's general rules.
//
// A value that a "discrete N" attribute does not know yet is not numbered
// here, since numbers follow the file's order: its cells hold -1, -2, ... in
// the order the chunk first met each such value, which NewValue records. The
// first illegal value or class ends the chunk with a Failure, named by the
// chunk's case index; nothing is shown.
class CCaseChunk {
 public:
  enum class End {
    complete,  // every case read; the text ends at a case boundary
    partial,   // the text ends inside a case, which starts at Resume()
    unread,    // the case at Resume() holds what the chunk does not read
    failed,    // the case Failure() names holds an illegal value or class
    full,      // the last NewValue is one more than its attribute can add
  };
  struct NewValue {
    int32_t nCase;
    int nAtt;
    std::string strName;
  };
  struct Failure {
    int32_t nCase = 0;
    int16_t nCode = 0;  // the reader's error code
    std::string strToken;
    int nAtt = 0;
  };

  // bFileEnd: the text ends where the file does; otherwise it ends with a
  // line end.
  CCaseChunk(const CCaseSchema& schema, std::string_view text, bool bFileEnd)
      : m_schema(schema), m_text(text), m_bFileEnd(bFileEnd) {}
  CCaseChunk(const CCaseChunk&) = delete;
  CCaseChunk& operator=(const CCaseChunk&) = delete;

  void Read();

  std::string_view Text() const { return m_text; }
  End GetEnd() const { return m_end; }
  // The cases read, in order; their rows are in Rows().
  const std::vector<AttValue*>& Cases() const { return m_cases; }
  CRowBlocks& Rows() { return m_rows; }
  const std::vector<NewValue>& NewValues() const { return m_newValues; }
  const Failure& GetFailure() const { return m_failure; }
  // Where the first case not read starts in the text.
  size_t Resume() const { return m_nResume; }

 private:
  // Records a value that the attribute does not know yet and gives its
  // number among those the chunk met; false when the attribute cannot add
  // them all.
  bool AddLocalValue(int nAtt, std::string_view token, int& nLocal);
  void Stop(End end);
  void Fail(int16_t nCode, std::string_view token, int nAtt);

  const CCaseSchema& m_schema;
  std::string_view m_text;
  bool m_bFileEnd;
  int32_t m_nCase = 0;
  size_t m_nCaseStart = 0;
  End m_end = End::complete;
  size_t m_nResume = 0;
  std::vector<AttValue*> m_cases;
  CRowBlocks m_rows;
  std::vector<NewValue> m_newValues;
  // Hashes a text and a view of one alike, so that views find texts.
  struct CTextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::vector<std::unordered_map<std::string, int16_t, CTextHash, std::equal_to<>>> m_localValues;
  Failure m_failure;
};
