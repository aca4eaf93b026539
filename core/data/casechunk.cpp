#include "core/data/casechunk.h"

#include <algorithm>
#include <cstring>

#include "core/data/textreading.h"
#include "core/platform/numbers.h"

namespace {

// Characters that end the plain run of a token or need a closer look.
bool IsSpecial(char c) {
  return CTextReading::IsTokenSpecial(c);
}

enum class Scan { token, end, odd };

// The tokens of a chunk's text in the usual form; odd where the general
// rules are needed.
class CTokenScanner {
 public:
  CTokenScanner(std::string_view text, bool bFileEnd) : m_text(text), m_bFileEnd(bFileEnd) {}

  size_t Position() const { return m_nNext; }

  Scan Next(std::string_view& token) {
    const char* const pText = m_text.data();
    const size_t nEnd = m_text.size();
    size_t i = m_nNext;
    for (;; ++i) {
      if (i == nEnd) {
        m_nNext = i;
        return Scan::end;
      }
      const char c = pText[i];
      if (c == '\r' && i + 1 < nEnd && pText[i + 1] == '\n') {
        ++i;
      } else if (c != ' ' && c != '\t' && c != '\n') {
        break;
      }
    }
    const size_t nStart = i;
    size_t nTokenEnd = 0;
    for (;;) {
      if (m_bFileEnd) {
        while (i < nEnd && !IsSpecial(pText[i])) {
          ++i;
        }
      } else {
        // The text ends with a line end, which stops the run.
        while (!IsSpecial(pText[i])) {
          ++i;
        }
      }
      if (i == nEnd) {
        if (!m_bFileEnd) {
          return Scan::odd;
        }
        nTokenEnd = i;
        break;
      }
      const char c = pText[i];
      if (c == ',' || c == ':' || c == '\n') {
        nTokenEnd = i++;
        break;
      }
      if (c == '\r') {
        if (i + 1 < nEnd && pText[i + 1] == '\n') {
          nTokenEnd = i;
          i += 2;
          break;
        }
        return Scan::odd;
      }
      if (c == ' ') {
        // One blank stays as it is; a run would be cut to one.
        if (i + 1 < nEnd && pText[i + 1] == ' ') {
          return Scan::odd;
        }
        ++i;
        continue;
      }
      if (c != '.') {
        return Scan::odd;
      }
      // A period ends the token before a blank, a tab, a line end or the end.
      if (i + 1 == nEnd) {
        if (!m_bFileEnd) {
          return Scan::odd;
        }
        nTokenEnd = i++;
        break;
      }
      const char next = pText[i + 1];
      if (next == ' ' || next == '\t' || next == '\n') {
        nTokenEnd = i;
        i += 2;
        break;
      }
      if (next == '\r' && i + 2 < nEnd && pText[i + 2] == '\n') {
        nTokenEnd = i;
        i += 3;
        break;
      }
      if (IsSpecial(next)) {
        return Scan::odd;
      }
      i += 2;
    }
    while (nTokenEnd > nStart && (pText[nTokenEnd - 1] == ' ' || pText[nTokenEnd - 1] == '\t')) {
      --nTokenEnd;
    }
    if (nTokenEnd - nStart >= CTextReading::kValueBufferSize) {
      return Scan::odd;
    }
    token = m_text.substr(nStart, nTokenEnd - nStart);
    m_nNext = i;
    return Scan::token;
  }

 private:
  std::string_view m_text;
  bool m_bFileEnd;
  size_t m_nNext = 0;
};

// A name's length and its first seven bytes in one number: names that
// differ there differ in it.
uint64_t ShortKey(std::string_view name) {
  uint64_t nKey = std::min<size_t>(name.size(), 255);
  const size_t nBytes = std::min<size_t>(name.size(), 7);
  for (size_t i = 0; i < nBytes; ++i) {
    nKey |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * (i + 1));
  }
  return nKey;
}

// The first index of a name: a search of a short list, or the index.
class CNameLookup {
 public:
  static constexpr int kNone = -1;

  // names holds the names of the indexes nFirst on.
  CNameLookup(const std::vector<std::string_view>& names, int nFirst, const CNameIndex& index)
      : m_index(index) {
    if (names.size() <= kShortList) {
      for (size_t k = 0; k < names.size(); ++k) {
        m_names.push_back({ShortKey(names[k]), names[k], static_cast<int16_t>(nFirst + k)});
      }
    }
  }

  int Find(std::string_view name) const {
    if (m_names.empty()) {
      const auto found = m_index.find(name);
      return found != m_index.end() ? found->second : kNone;
    }
    const uint64_t nKey = ShortKey(name);
    for (const Entry& entry : m_names) {
      if (entry.nKey == nKey && (name.size() <= 7 || entry.name == name)) {
        return entry.n;
      }
    }
    return kNone;
  }

 private:
  static constexpr size_t kShortList = 16;
  struct Entry {
    uint64_t nKey;
    std::string_view name;
    int16_t n;
  };

  const CNameIndex& m_index;
  std::vector<Entry> m_names;
};

}  // namespace

void CCaseChunk::Read() {
  const CData& data = m_schema.Data();
  const int nAtts = data.NumAttributes();
  const size_t nCells = static_cast<size_t>(nAtts) + 1;
  std::vector<CNameLookup> lookups;
  for (int a = 0; a < nAtts; ++a) {
    lookups.emplace_back(m_schema.Values(a), 1, m_schema.ValueIndex(a));
  }
  const CNameLookup classes(m_schema.Classes(), 0, m_schema.ClassIndex());
  // Usually one case per line: room for them in one block.
  size_t nLines = 1;
  for (const char* p = m_text.data(); const auto* pLine = static_cast<const char*>(std::memchr(
                                          p, '\n', m_text.size() - (p - m_text.data())));
       p = pLine + 1) {
    ++nLines;
  }
  m_rows.Reserve(nLines * nCells);
  m_cases.reserve(nLines);
  CTokenScanner scanner(m_text, m_bFileEnd);
  std::string_view token;
  for (;; ++m_nCase) {
    m_nCaseStart = scanner.Position();
    Scan scan = scanner.Next(token);
    if (scan != Scan::token) {
      Stop(scan == Scan::end ? End::complete : End::unread);
      return;
    }
    AttValue* const pRow = m_rows.NewRow(nCells);
    for (int a = 0; a < nAtts; ++a) {
      AttValue& cell = pRow[a];
      switch (data.m_pAttType[a]) {
        case ATT_CONTINUOUS: {
          double value = 0;
          if (CTextReading::IsUnknownToken(token)) {
            cell.fValue = UNKNOWN_VALUE;
          } else if (ParseShortDecimal(token, value)) {
            cell.fValue = static_cast<float>(value);
          } else if (!ParseFloat(token, cell.fValue)) {
            Fail(CTextReading::errValue, token, a);
            return;
          }
          break;
        }
        case ATT_LISTED:
        case ATT_DISCRETE: {
          if (CTextReading::IsUnknownToken(token)) {
            break;
          }
          const int n = lookups[a].Find(token);
          if (n != CNameLookup::kNone) {
            cell.nValue = static_cast<int16_t>(n);
          } else if (data.m_pAttType[a] == ATT_LISTED) {
            Fail(CTextReading::errValue, token, a);
            return;
          } else {
            int nLocal = 0;
            const bool bRoom = AddLocalValue(a, token, nLocal);
            cell.nValue = static_cast<int16_t>(-1 - nLocal);
            if (!bRoom) {
              m_end = End::full;
              m_nResume = m_nCaseStart;
              return;
            }
          }
          break;
        }
        default:
          break;
      }
      scan = scanner.Next(token);
      if (scan != Scan::token) {
        Stop(scan == Scan::end ? End::partial : End::unread);
        return;
      }
    }
    const int c = classes.Find(token);
    if (c == CNameLookup::kNone) {
      Fail(CTextReading::errClass, token, nAtts);
      return;
    }
    pRow[nAtts].nValue = static_cast<int16_t>(c);
    m_cases.push_back(pRow);
  }
}

bool CCaseChunk::AddLocalValue(int nAtt, std::string_view token, int& nLocal) {
  if (m_localValues.empty()) {
    m_localValues.resize(static_cast<size_t>(m_schema.Data().NumAttributes()));
  }
  auto& local = m_localValues[nAtt];
  auto found = local.find(token);
  if (found == local.end()) {
    found = local.emplace(token, static_cast<int16_t>(local.size())).first;
    m_newValues.push_back({m_nCase, nAtt, found->first});
  }
  nLocal = found->second;
  // Adding every value met so far must not pass the attribute's limit.
  return nLocal < m_schema.ValueRoom(nAtt);
}

void CCaseChunk::Stop(End end) {
  m_end = end;
  m_nResume = m_nCaseStart;
  if (end != End::complete) {
    // The case is read again from its start: it adds its values then.
    while (!m_newValues.empty() && m_newValues.back().nCase == m_nCase) {
      m_newValues.pop_back();
    }
  }
}

void CCaseChunk::Fail(int16_t nCode, std::string_view token, int nAtt) {
  m_end = End::failed;
  m_nResume = m_nCaseStart;
  m_failure = {m_nCase, nCode, std::string(token), nAtt};
}
