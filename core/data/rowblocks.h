#pragma once

#include <cstddef>
#include <vector>

#include "core/data/attvalue.h"

// Case rows carved out of a few large blocks of the C heap instead of one
// block each. A row lives until Free, which releases every block at once; the
// blocks are never moved, so rows stay where they were made.
class CRowBlocks {
 public:
  CRowBlocks() = default;
  CRowBlocks(const CRowBlocks&) = delete;
  CRowBlocks& operator=(const CRowBlocks&) = delete;
  ~CRowBlocks() { Free(); }

  // A row of nCells zeroed cells. Throws std::bad_alloc.
  AttValue* NewRow(size_t nCells) {
    if (nCells > m_nLeft) {
      NewBlockFor(nCells);
    }
    AttValue* pRow = m_pNext;
    m_pNext += nCells;
    m_nLeft -= nCells;
    return pRow;
  }
  // Makes the next nCells cells come from one block.
  void Reserve(size_t nCells);
  // Takes over the other's blocks, and with them its rows.
  void Adopt(CRowBlocks& other);
  void Free();
  void Swap(CRowBlocks& other) noexcept;

 private:
  void NewBlock(size_t nCells);
  // A block of the next size, or of nCells when that is more.
  void NewBlockFor(size_t nCells);

  std::vector<AttValue*> m_blocks;
  AttValue* m_pNext = nullptr;
  size_t m_nLeft = 0;
  size_t m_nNextBlock = 0;  // cells of the next block
};
