#pragma once

#include <cstdint>
#include <memory>

#include "core/data/attvalue.h"
#include "core/data/rowblocks.h"
#include "core/platform/object.h"

struct CAttributeTables;

// Attribute kinds.
constexpr unsigned char ATT_CONTINUOUS = 0;
constexpr unsigned char ATT_IGNORE = 1;
constexpr unsigned char ATT_DISCRETE = 2;
// Values listed in the names file; only until the data file has been read.
constexpr unsigned char ATT_LISTED = 254;

// A continuous cell's value when the data file gave "?".
constexpr float UNKNOWN_VALUE = -999.0f;

// A classification data set in the C4.5 layout. Counts are kept as last
// indices (-1 when empty). Every table and text is a block of the C heap,
// because other code replaces texts in place with the same allocator. Case
// rows are not: they come from a few large blocks that the data set owns, so
// rows are made only by NewRow and freed only by FreeItems; a copy makes its
// own.
class CData : public CObject {
  DECLARE_SERIAL(CData)

 public:
  CData() = default;
  CData(const CData& other);
  CData& operator=(const CData&) = delete;
  ~CData() override;

  void Serialize(CArchive& ar) override;

  // A copy of the classes and attributes with no case.
  static std::unique_ptr<CData> CopySchema(const CData& other);

  void FreeSchema();
  // Frees the row table and every row.
  void FreeItems();
  // A row of nCells zeroed cells that lives until FreeItems; the caller puts
  // it into m_ppItems. Throws std::bad_alloc.
  AttValue* NewRow(size_t nCells) { return m_rows.NewRow(nCells); }
  // Takes over rows made elsewhere, until FreeItems.
  void AdoptRows(CRowBlocks& rows) { m_rows.Adopt(rows); }

  // A copy of the text in a block of its length + 1 bytes.
  static char* DupString(const char* pszText);

  int NumAttributes() const { return m_nLastAtt + 1; }
  int NumClasses() const { return m_nLastClass + 1; }
  int NumItems() const { return m_nLastItem + 1; }

  int16_t m_nLastAtt = -1;
  int16_t m_nLastClass = -1;
  int16_t m_nMaxValues = -1;
  int32_t m_nLastItem = -1;
  AttValue** m_ppItems = nullptr;
  int16_t* m_pnValueCount = nullptr;
  unsigned char* m_pAttType = nullptr;
  char** m_ppszClassName = nullptr;
  char** m_ppszAttName = nullptr;
  char*** m_pppszValueName = nullptr;
  float* m_pfMaxValue = nullptr;
  float* m_pfMinValue = nullptr;

 private:
  struct SchemaOnly {};
  CData(const CData& other, SchemaOnly);

  CAttributeTables Tables();
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);
  void Swap(CData& other) noexcept;

  CRowBlocks m_rows;
};
