#include "core/data/rowcodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/platform/archive.h"
#include "core/platform/heapblock.h"
#include "core/platform/memfile.h"
#include "core/platform/streamfile.h"
#include "testing/archivebytes.h"

namespace {

using testing_support::Bytes;

// A data set of random kinds, counts and cells. Most cells are in range;
// with bBad, a few discrete values and classes are not, which loading must
// refuse.
std::unique_ptr<CData> RandomData(std::mt19937& random, bool bBad) {
  const auto pick = [&](int nLow, int nHigh) {
    return std::uniform_int_distribution<int>(nLow, nHigh)(random);
  };
  auto pData = std::make_unique<CData>();
  const int nClasses = pick(0, 4);
  pData->m_ppszClassName = HeapAlloc<char*>(static_cast<size_t>(nClasses));
  for (int c = 0; c < nClasses; ++c) {
    pData->m_ppszClassName[c] = CData::DupString(("c" + std::to_string(c)).c_str());
  }
  pData->m_nLastClass = static_cast<int16_t>(nClasses - 1);
  const int nAtts = pick(0, 12);
  pData->m_ppszAttName = HeapAlloc<char*>(static_cast<size_t>(nAtts));
  pData->m_pAttType = HeapAlloc<unsigned char>(static_cast<size_t>(nAtts));
  pData->m_pnValueCount = HeapAlloc<int16_t>(static_cast<size_t>(nAtts));
  pData->m_pppszValueName = HeapAlloc<char**>(static_cast<size_t>(nAtts));
  pData->m_nLastAtt = static_cast<int16_t>(nAtts - 1);
  // Now and then a set whose data file failed, with listed attributes.
  const bool bListed = pick(0, 9) == 0;
  for (int a = 0; a < nAtts; ++a) {
    static const unsigned char kinds[] = {ATT_CONTINUOUS, ATT_DISCRETE, ATT_IGNORE, ATT_LISTED};
    const unsigned char kind = kinds[pick(0, bListed ? 3 : 2)];
    const int nValues = kind == ATT_DISCRETE || kind == ATT_LISTED ? pick(0, 5) : 0;
    pData->m_ppszAttName[a] = CData::DupString(("a" + std::to_string(a)).c_str());
    pData->m_pAttType[a] = kind;
    pData->m_pnValueCount[a] = static_cast<int16_t>(nValues);
    pData->m_pppszValueName[a] = HeapAlloc<char*>(100);
    const int nNames = kind == ATT_DISCRETE ? nValues : 1;
    for (int v = 1; v <= nNames; ++v) {
      pData->m_pppszValueName[a][v] = CData::DupString(("v" + std::to_string(v)).c_str());
    }
  }
  const int nItems = pick(0, 60);
  pData->m_ppItems = HeapAlloc<AttValue*>(static_cast<size_t>(nItems));
  for (int i = 0; i < nItems; ++i) {
    AttValue* pRow = pData->m_ppItems[i] = pData->NewRow(static_cast<size_t>(nAtts) + 1);
    pData->m_nLastItem = i;
    const bool bBadRow = bBad && pick(0, 19) == 0;
    for (int a = 0; a < nAtts; ++a) {
      switch (pData->m_pAttType[a]) {
        case ATT_CONTINUOUS:
          pRow[a].nBits = static_cast<int32_t>(random());  // any bits, NaNs included
          break;
        case ATT_DISCRETE:
          pRow[a].nValue = static_cast<int16_t>(bBadRow ? pick(-3, pData->m_pnValueCount[a] + 3)
                                                        : pick(0, pData->m_pnValueCount[a]));
          break;
        case ATT_IGNORE:
          pRow[a].nValue = static_cast<int16_t>(random());
          break;
        default:
          break;
      }
    }
    pRow[nAtts].nValue = static_cast<int16_t>(bBadRow || nClasses == 0 ? pick(-2, nClasses + 1)
                                                                       : pick(0, nClasses - 1));
  }
  return pData;
}

// What a load gave: the set's archive again, or the error's text.
struct Outcome {
  std::optional<Bytes> stored;
  std::string strError;

  bool operator==(const Outcome&) const = default;
};

Outcome Load(CFile& file, size_t nBufSize) {
  try {
    CArchive ar(&file, CArchive::load, nBufSize);
    const std::unique_ptr<CObject> pObject(ar.ReadObject(RUNTIME_CLASS(CData)));
    return {testing_support::StoreObject(pObject.get()), {}};
  } catch (const CArchiveException& e) {
    return {std::nullopt, e.GetErrorMessage()};
  }
}

// Over a stream that hands out the bytes in pieces of at most nPiece, or of
// random sizes for nPiece 0.
Outcome LoadStream(const Bytes& bytes, size_t nPiece, std::mt19937& random, size_t nBufSize) {
  size_t nPosition = 0;
  CStreamFile stream([&](void* pBuffer, size_t nCount) {
    const size_t nMost =
        nPiece > 0 ? nPiece : std::uniform_int_distribution<size_t>(1, 300)(random);
    const size_t n = std::min({nCount, nMost, bytes.size() - nPosition});
    if (n > 0) {
      std::memcpy(pBuffer, bytes.data() + nPosition, n);
      nPosition += n;
    }
    return n;
  });
  return Load(stream, nBufSize);
}

// Rows go straight between buffer and row when they fit, cell by cell when
// they do not: a stream that hands out one byte at a time never holds a
// whole row of more than one cell, memory always does.
TEST(RowCodecTest, WholeRowsAndCellByCellLoadAlike) {
  std::mt19937 random(2545);
  int nRefused = 0;
  for (int nTrial = 0; nTrial < 400; ++nTrial) {
    const bool bBad = nTrial % 3 == 0;
    const Bytes bytes = testing_support::StoreObject(RandomData(random, bBad).get());
    CMemFile memory(bytes);
    const Outcome whole = Load(memory, 4096);
    EXPECT_EQ(whole, LoadStream(bytes, 1, random, 4096)) << "trial " << nTrial;
    EXPECT_EQ(whole, LoadStream(bytes, 0, random, 64)) << "trial " << nTrial;
    if (whole.stored.has_value()) {
      EXPECT_EQ(*whole.stored, bytes) << "trial " << nTrial;
    } else {
      ++nRefused;
    }
    // Cut short, a stream says what it met first: a bad value or the end.
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(random() % bytes.size()));
    EXPECT_EQ(LoadStream(cut, 1, random, 4096), LoadStream(cut, 0, random, 64 << 10))
        << "trial " << nTrial;
  }
  // The bad sets are refused with the reason of their first bad cell.
  EXPECT_GT(nRefused, 40);
}

// Storing writes whole rows into the buffer where they fit, cell by cell
// where they do not, whatever the buffer's size.
TEST(RowCodecTest, WholeRowsAndCellByCellStoreAlike) {
  std::mt19937 random(1055);
  for (int nTrial = 0; nTrial < 200; ++nTrial) {
    const auto pData = RandomData(random, nTrial % 2 == 0);
    const Bytes bytes = testing_support::StoreObject(pData.get());
    for (const size_t nBufSize : {16, 37, 4096}) {
      CMemFile file;
      CArchive ar(&file, CArchive::store, nBufSize);
      ar.WriteObject(pData.get());
      ar.Close();
      EXPECT_EQ(file.GetBytes(), bytes) << "trial " << nTrial << ", buffer " << nBufSize;
    }
  }
}

// The codec alone: what Encode writes is what Store writes, and Decode takes
// what Load takes and refuses what Load refuses.
TEST(RowCodecTest, DirectFormsMatchTheCellByCellForms) {
  std::mt19937 random(1056);
  for (int nTrial = 0; nTrial < 200; ++nTrial) {
    const auto pData = RandomData(random, true);
    const CRowCodec codec(*pData);
    const size_t nCells = static_cast<size_t>(pData->NumAttributes()) + 1;
    for (int i = 0; i < pData->NumItems(); ++i) {
      const AttValue* pRow = pData->m_ppItems[i];
      CMemFile file;
      CArchive ar(&file, CArchive::store);
      codec.Store(ar, pRow);
      ar.Close();
      const Bytes& stored = file.GetBytes();
      ASSERT_EQ(stored.size(), codec.GetArchivedSize());
      Bytes encoded(stored.size() + 3, 0xAA);
      ASSERT_TRUE(codec.Encode(pRow, encoded));
      EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + static_cast<long>(stored.size())), stored);
      EXPECT_EQ(Bytes(encoded.begin() + static_cast<long>(stored.size()), encoded.end()),
                Bytes(3, 0xAA));
      EXPECT_FALSE(codec.Encode(pRow, std::span(encoded).first(stored.size() - 1)));
      std::vector<AttValue> decoded(nCells, AttValue{0});
      EXPECT_FALSE(codec.Decode(std::span(stored).first(stored.size() - 1), decoded.data()));
      decoded.assign(nCells, AttValue{0});
      std::vector<AttValue> loaded(nCells, AttValue{0});
      const bool bDecoded = codec.Decode(stored, decoded.data());
      CMemFile in(stored);
      CArchive arIn(&in, CArchive::load);
      bool bLoaded = true;
      try {
        codec.Load(arIn, loaded.data(), i);
      } catch (const CArchiveException&) {
        bLoaded = false;
      }
      ASSERT_EQ(bDecoded, bLoaded) << "trial " << nTrial << ", case " << i;
      if (bDecoded) {
        for (size_t c = 0; c < nCells; ++c) {
          EXPECT_EQ(decoded[c].nBits, loaded[c].nBits) << "trial " << nTrial << ", cell " << c;
        }
      }
    }
  }
}

}  // namespace
