#include "core/data/rowblocks.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/platform/heapblock.h"

namespace {

// Blocks double from the first size to the largest, so a small data set takes
// little memory and a large one a few dozen blocks at most.
constexpr size_t kFirstBlock = 1024;
constexpr size_t kLargestBlock = size_t{4} << 20;

}  // namespace

void CRowBlocks::NewBlockFor(size_t nCells) {
  NewBlock(std::max({nCells, m_nNextBlock, kFirstBlock}));
  m_nNextBlock = std::min(2 * std::max(m_nNextBlock, kFirstBlock), kLargestBlock);
}

void CRowBlocks::Reserve(size_t nCells) {
  if (nCells > m_nLeft) {
    NewBlock(nCells);
  }
}

void CRowBlocks::NewBlock(size_t nCells) {
  m_blocks.reserve(m_blocks.size() + 1);
  m_pNext = HeapAlloc<AttValue>(nCells);
  m_blocks.push_back(m_pNext);
  m_nLeft = nCells;
}

void CRowBlocks::Adopt(CRowBlocks& other) {
  m_blocks.reserve(m_blocks.size() + other.m_blocks.size());
  m_blocks.insert(m_blocks.end(), other.m_blocks.begin(), other.m_blocks.end());
  other.m_blocks.clear();
  other.m_pNext = nullptr;
  other.m_nLeft = 0;
}

void CRowBlocks::Free() {
  for (AttValue* pBlock : m_blocks) {
    std::free(pBlock);
  }
  m_blocks.clear();
  m_pNext = nullptr;
  m_nLeft = 0;
  m_nNextBlock = 0;
}

void CRowBlocks::Swap(CRowBlocks& other) noexcept {
  std::swap(m_blocks, other.m_blocks);
  std::swap(m_pNext, other.m_pNext);
  std::swap(m_nLeft, other.m_nLeft);
  std::swap(m_nNextBlock, other.m_nNextBlock);
}
