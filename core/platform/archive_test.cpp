/*
 * Tests the archive's byte layout and its loading rules: the exact bytes for class records, back
 * references, big indices and string and count prefixes; the error cause each kind of malformed
 * input yields; and the limits on stream reads and memory. The small archivable classes in
 * archive_test are registered once for the suite, because loading finds a class only by its
 * registered name. Stored runs a lambda against a store archive over memory and returns the bytes
 * after Close. The tests then read those bytes back through an archive over a memory file or a
 * stream.
 */
#include "core/platform/archive.h"

#include <gtest/gtest.h>

#include "core/platform/memfile.h"
#include "core/platform/obarray.h"
#include "core/platform/object.h"
#include "core/platform/streamfile.h"
#include "core/platform/stringarray.h"
#include "testing/archivebytes.h"

using namespace testing_support;

namespace archive_test {

// Small archivable classes for the encoding's own tests.
class CTestItem : public CObject {
  DECLARE_SERIAL(CTestItem)

 public:
  CTestItem() = default;
  explicit CTestItem(int32_t n) : m_n(n) {}
  // The item's whole serialized form is its four-byte number, which the memory-limit test counts
  // on.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_n;
    } else {
      ar >> m_n;
    }
  }
  int32_t m_n = 0;
};
IMPLEMENT_SERIAL(CTestItem, CObject, 1)

class CTestOther : public CObject {
  // With no fields, its object is just a class record or class reference, which makes it handy for
  // filling indices.
  DECLARE_SERIAL(CTestOther)
};
IMPLEMENT_SERIAL(CTestOther, CObject, 1)

// A holder of two item references, like a result that carries two models.
class CTestPair : public CObject {
  DECLARE_SERIAL(CTestPair)

 public:
  // A stored pair may share one item, so the item is freed once; a loaded pair never shares,
  // because back references load as copies.
  ~CTestPair() override {
    delete m_pFirst;
    if (m_pSecond != m_pFirst) {
      delete m_pSecond;
    }
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_pFirst << m_pSecond;
    } else {
      ar >> m_pFirst >> m_pSecond;
    }
  }
  CTestItem* m_pFirst = nullptr;
  CTestItem* m_pSecond = nullptr;
};
IMPLEMENT_SERIAL(CTestPair, CObject, 1)

// A holder that refers to itself.
class CTestSelf : public CObject {
  DECLARE_SERIAL(CTestSelf)

 public:
  // Storing writes the object as its own field; WriteObject has already given it an index, so this
  // becomes a back reference. Loading meets that back reference while the object is still loading,
  // which is refused.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << this;
    } else {
      std::unique_ptr<CObject>(ar.ReadObject(RUNTIME_CLASS(CTestSelf)));
    }
  }
};
IMPLEMENT_SERIAL(CTestSelf, CObject, 1)

}  // namespace archive_test

namespace {

using namespace archive_test;

class ArchiveTest : public testing::Test {
 protected:
  // Loading resolves class records through FromName, which knows only registered classes.
  static void SetUpTestSuite() {
    CRuntimeClass::Register(RUNTIME_CLASS(CTestItem));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestOther));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestPair));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestSelf));
  }
};

// Close flushes the buffer before the bytes are taken.
template <typename Write>
Bytes Stored(Write write) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  ar.Close();
  return file.GetBytes();
}

Bytes Repeat(size_t n, char c) {
  return Bytes(n, static_cast<uint8_t>(c));
}

TEST_F(ArchiveTest, NewClassRecordThenClassAndObjectBackReferences) {
  CTestItem first(7);
  CTestItem second(8);
  // Schema 1 and the nine-byte name follow the FFFF tag, and each item's field is its four bytes.
  const Bytes bytes = Stored([&](CArchive& ar) { ar << &first << &second << &first; });
  // class 1, object 2; class 1 again as 8001, object 3; object 2 again.
  EXPECT_EQ(bytes, Hex("FFFF 0100 0900") + Text("CTestItem") + Hex("07000000") + Hex("0180") +
                       Hex("08000000") + Hex("0200"));
}

TEST_F(ArchiveTest, NullReferenceIsOneZeroWord) {
  EXPECT_EQ(Stored([](CArchive& ar) { ar << static_cast<const CObject*>(nullptr); }), Hex("0000"));
  CMemFile file(Hex("0000"));
  CArchive ar(&file, CArchive::load);
  // A null reference loads as null whatever class is requested.
  EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestItem)), nullptr);
}

TEST_F(ArchiveTest, IndicesFrom7FFFUseTheBigForms) {
  // Class 1 and objects 2..0x7FFF leave 0x8000 as the next index.
  std::vector<std::unique_ptr<CTestItem>> items;
  for (int i = 0; i < 0x7FFE; ++i) {
    items.push_back(std::make_unique<CTestItem>(i));
  }
  CTestOther other;
  CTestOther other2;
  const Bytes bytes = Stored([&](CArchive& ar) {
    for (const auto& item : items) {
      ar << item.get();
    }
    // other and other2 share class 0x8000 and take the indices 0x8001 and 0x8002; then other and
    // the first item go out again as back references.
    ar << &other << &other2 << &other << items.front().get();
  });
  const Bytes tail = Hex("FFFF 0100 0A00") + Text("CTestOther") +  // class 0x8000, object 0x8001
                     Hex("FF7F 00800080") +                        // class 0x8000 again
                     Hex("FF7F 01800000") +                        // object 0x8001 again
                     Hex("0200");                                  // the first item
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  std::vector<std::unique_ptr<CObject>> loaded;
  for (int i = 0; i < 0x7FFE; ++i) {
    loaded.emplace_back(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    ASSERT_EQ(static_cast<CTestItem*>(loaded.back().get())->m_n, i);
  }
  std::vector<std::unique_ptr<CObject>> others;
  for (int i = 0; i < 3; ++i) {
    others.emplace_back(ar.ReadObject(RUNTIME_CLASS(CTestOther)));
    EXPECT_TRUE(others.back()->IsKindOf(RUNTIME_CLASS(CTestOther)));
  }
  // The back reference to other loads as a separate copy.
  EXPECT_NE(others[0], others[2]);
  std::unique_ptr<CObject> pFirst(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
  EXPECT_EQ(static_cast<CTestItem*>(pFirst.get())->m_n, 0);
  // Every byte was consumed.
  EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

TEST_F(ArchiveTest, SecondReferenceToOneObjectLoadsAsItsOwnCopy) {
  CTestPair pair;
  pair.m_pFirst = pair.m_pSecond = new CTestItem(42);
  const Bytes bytes = StoreObject(&pair);
  // Class CTestPair takes index 1, the pair 2, class CTestItem 3 and the item 4, so the second
  // field is the back reference 0400.
  EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), Hex("0400"));  // back reference to object 4

  const auto loaded = LoadObject<CTestPair>(bytes);
  ASSERT_NE(loaded->m_pFirst, nullptr);
  ASSERT_NE(loaded->m_pSecond, nullptr);
  EXPECT_NE(loaded->m_pFirst, loaded->m_pSecond);
  EXPECT_EQ(loaded->m_pSecond->m_n, 42);
}

TEST_F(ArchiveTest, StringLengthForms) {
  // The cases sit on each boundary: 254 is the last one-byte length, 65533 is the last word, and
  // 65534 and 65535 need the dword because FFFE and FFFF are markers.
  const struct {
    size_t nLength;
    Bytes prefix;
  } cases[] = {
      {0, Hex("00")},
      {254, Hex("FE")},
      {255, Hex("FF FF00")},
      {65533, Hex("FF FDFF")},
      {65534, Hex("FF FFFF FEFF0000")},
      {65535, Hex("FF FFFF FFFF0000")},
      {300, Hex("FF 2C01")},
  };
  for (const auto& c : cases) {
    const std::string text(c.nLength, 'x');
    const Bytes bytes = Stored([&](CArchive& ar) { ar << text; });
    EXPECT_EQ(bytes, c.prefix + Repeat(c.nLength, 'x')) << c.nLength;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::string back;
    ar >> back;
    EXPECT_EQ(back, text);
  }
}

TEST_F(ArchiveTest, WideStringArrivesAsUtf8) {
  // FF and FFFE mark a wide string, and 03 counts three UTF-16 units: 0x68 takes one UTF-8 byte,
  // 0xE9 takes two and 0x20AC takes three.
  CMemFile file(Hex("FF FEFF 03 6800 E900 AC20"));
  CArchive ar(&file, CArchive::load);
  std::string text;
  ar >> text;
  EXPECT_EQ(text, "h\xC3\xA9\xE2\x82\xAC");
}

TEST_F(ArchiveTest, EmptyWideStringArrivesEmpty) {
  // A zero-unit wide string reads nothing more, which leaves the trailing byte for the next read.
  CMemFile file(Hex("FF FEFF 00 01"));
  CArchive ar(&file, CArchive::load);
  std::string text = "x";
  ar >> text;
  EXPECT_EQ(text, "");
  EXPECT_EQ(ar.GetBytesLeft(), 1u);
}

TEST_F(ArchiveTest, CountForms) {
  const struct {
    uint32_t nCount;
    Bytes bytes;
  } cases[] = {
      {0, Hex("0000")},
      {0xFFFE, Hex("FEFF")},
      {0xFFFF, Hex("FFFF FFFF0000")},
      {0x12345678, Hex("FFFF 78563412")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteCount(c.nCount); }), c.bytes);
    CMemFile file(c.bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), c.nCount);
  }
}

TEST_F(ArchiveTest, ObjectAndStringArraysRoundTrip) {
  CObArray objects;
  CTestItem a(1);
  CTestItem b(2);
  objects.Add(&a);
  objects.Add(&b);
  CStringArray strings;
  strings.Add("Tree");
  strings.Add("");
  const Bytes bytes = Stored([&](CArchive& ar) {
    objects.Serialize(ar);
    strings.Serialize(ar);
  });
  // The object array writes its count 0200 before its elements, and the second item reuses class 1
  // as 0180. The string array's count follows, then Tree with a one-byte length, then the empty
  // string as 00.
  EXPECT_EQ(bytes, Hex("0200 FFFF 0100 0900") + Text("CTestItem") + Hex("01000000 0180 02000000") +
                       Hex("0200 04") + Text("Tree") + Hex("00"));

  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  CObArray loadedObjects;
  CStringArray loadedStrings;
  loadedObjects.Serialize(ar);
  loadedStrings.Serialize(ar);
  ASSERT_EQ(loadedObjects.GetSize(), 2);
  EXPECT_EQ(static_cast<CTestItem*>(loadedObjects[1])->m_n, 2);
  EXPECT_EQ(loadedStrings.GetAt(0), "Tree");
  EXPECT_EQ(loadedStrings.GetAt(1), "");
  // Loaded objects belong to the caller, so the test frees them.
  for (CObject* pObject : loadedObjects) {
    delete pObject;
  }
}

TEST_F(ArchiveTest, MalformedReferencesAreArchiveErrors) {
  const struct {
    const char* what;
    Bytes bytes;
    CArchiveException::Cause cause;
  } cases[] = {
      {"unknown class", Hex("FFFF 0100 0500") + Text("CNope"), CArchiveException::badClass},
      {"unregistered-looking name", Hex("FFFF 0100 0700") + Text("CObject"),
       CArchiveException::badClass},
      {"other schema", Hex("FFFF 0200 0900") + Text("CTestItem") + Hex("01000000"),
       CArchiveException::badSchema},
      {"not the class requested", Hex("FFFF 0100 0A00") + Text("CTestOther"),
       CArchiveException::badClass},
      {"object index never written", Hex("0500"), CArchiveException::badIndex},
      {"class index never written", Hex("0380"), CArchiveException::badIndex},
      {"big class index never written", Hex("FF7F 05000080"), CArchiveException::badIndex},
      {"class name longer than the data", Hex("FFFF 0100 FF00") + Text("CTest"),
       CArchiveException::tooLarge},
      {"truncated fields", Hex("FFFF 0100 0900") + Text("CTestItem") + Hex("0100"),
       CArchiveException::endOfFile},
      {"empty", Bytes{}, CArchiveException::endOfFile},
  };
  // Each case asks for CTestItem. A bare tag 5 lacks the class bit and so names object 5, while
  // 8003 names class 3, and neither was ever read. A 255-byte name with five bytes behind it fails
  // its length check, and a four-byte field with two bytes behind it hits the end.
  for (const auto& c : cases) {
    CMemFile file(c.bytes);
    CArchive ar(&file, CArchive::load);
    try {
      std::unique_ptr<CObject>(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.what << ": " << e.what();
    }
  }
}

TEST_F(ArchiveTest, ObjectThatRefersToItselfIsRefused) {
  CTestSelf self;
  const Bytes bytes = StoreObject(&self);
  // The object writes itself as its own field, and loading must refuse it rather than copy a
  // half-read object.
  EXPECT_THROW(LoadObject<CTestSelf>(bytes), CArchiveException);
}

TEST_F(ArchiveTest, ClassReferenceToAnObjectIsRefused) {
  // The pair is object 2; its first field names index 2 as a class.
  const Bytes bytes = Hex("FFFF 0100 0900") + Text("CTestPair") + Hex("0280");
  try {
    LoadObject<CTestPair>(bytes);
    ADD_FAILURE() << "no error";
  } catch (const CArchiveException& e) {
    // ReadClass finds an object's entry at index 2 rather than a class, and reports badIndex.
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << e.what();
  }
}

TEST_F(ArchiveTest, AbsurdLengthsFailBeforeAllocating) {
  // Each length is far beyond the few bytes present, so CheckAvailable throws before a buffer of
  // that size is made. The first prefix ends in the dword 0x7FFFFFFE, and the second counts
  // 0x80000000 UTF-16 units.
  const Bytes strings[] = {
      Hex("FF FFFF FEFFFF7F"),          // a string of 2 GiB
      Hex("FF FEFF FF FFFF 00000080"),  // a wide string of 2^31 characters
  };
  for (const Bytes& bytes : strings) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::string text;
    try {
      ar >> text;
      ADD_FAILURE() << "no error";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::tooLarge) << e.what();
    }
  }
  CMemFile file(Hex("FFFF FFFFFF7F"));  // an object array of 2^31 - 1 elements
  CArchive ar(&file, CArchive::load);
  CObArray objects;
  // The array's count arrives in the dword after FFFF and must fail without allocating, which
  // leaves the array empty.
  EXPECT_THROW(objects.Serialize(ar), CArchiveException);
  EXPECT_TRUE(objects.IsEmpty());
}

TEST_F(ArchiveTest, FailedArrayLoadFreesWhatItRead) {
  // Two good items, then a reference to a class never written.
  const Bytes bytes =
      Hex("0300 FFFF 0100 0900") + Text("CTestItem") + Hex("01000000 0180 02000000") + Hex("0580");
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  CObArray objects;
  // The third element's class index 5 was never written, so ReadObject throws badIndex after two
  // items were read, and the array must free them.
  EXPECT_THROW(objects.Serialize(ar), CArchiveException);
  EXPECT_TRUE(objects.IsEmpty());  // and the sanitizer build sees no leak
}

// An archive over a stream reads ahead; closing it hands back what it read
// past its object, so the next archive starts exactly there.
TEST_F(ArchiveTest, AStreamArchiveHandsBackWhatItReadAhead) {
  CTestItem item(5);
  const Bytes message = StoreObject(&item);
  const Bytes wire = message + message;
  size_t nPosition = 0;
  // The stream hands out at most 7 bytes per read, so the archive's read-ahead runs into the
  // second message.
  CStreamFile stream([&](void* p, size_t n) {
    const size_t nTake = std::min<size_t>(n, std::min<size_t>(7, wire.size() - nPosition));
    std::memcpy(p, wire.data() + nPosition, nTake);
    nPosition += nTake;
    return nTake;
  });
  for (int i = 0; i < 2; ++i) {
    CArchive ar(&stream, CArchive::load);
    std::unique_ptr<CObject> pObject(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    EXPECT_EQ(static_cast<CTestItem*>(pObject.get())->m_n, 5);
    EXPECT_EQ(ar.GetBytesRead(), message.size());
    // Close hands the bytes past the first message back to the stream, so the second archive
    // starts at that message's first byte.
    ar.Close();
  }
  // The whole wire was taken and nothing is left unread.
  EXPECT_EQ(nPosition, wire.size());
  EXPECT_FALSE(stream.HasUnread());
}

// Bytes in memory are read where they lie, yet count as a buffered read
// does, and the end of them is the end of the data.
TEST_F(ArchiveTest, AMemoryArchiveReadsInPlace) {
  Bytes bytes(10000);
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<uint8_t>(i * 7);
  }
  CMemFile file(bytes);
  // The buffer is 16 bytes, yet the read-ahead is the file's own memory.
  CArchive ar(&file, CArchive::load, 16);
  EXPECT_EQ(ar.GetReadAhead().data(), file.GetBytes().data());
  EXPECT_EQ(ar.ReadPrimitive<uint8_t>(), bytes[0]);
  Bytes block(9000);  // far more than the archive's own buffer
  ar.Read(block.data(), block.size());
  EXPECT_EQ(block, Bytes(bytes.begin() + 1, bytes.begin() + 9001));
  EXPECT_EQ(ar.GetBytesRead(), 9001u);
  EXPECT_EQ(ar.GetBytesLeft(), 999u);
  // This leaves two bytes, too few for an int32, and a memory file has nothing more to give.
  ar.Advance(997);
  EXPECT_THROW(ar.ReadPrimitive<int32_t>(), CArchiveException);
}

TEST_F(ArchiveTest, StreamLoadLimitBoundsCountsAndReads) {
  // An endless stream of zeros, so only the load limit ends the read.
  CStreamFile stream([](void* p, size_t n) {
    std::memset(p, 0, n);
    return n;
  });
  CArchive ar(&stream, CArchive::load);
  ar.SetLoadLimit(100);
  // 25 four-byte elements exactly fill the limit of 100; 26 exceed it.
  EXPECT_NO_THROW(ar.CheckAvailable(25, 4));
  EXPECT_THROW(ar.CheckAvailable(26, 4), CArchiveException);
  std::vector<uint8_t> bytes(96);
  ar.Read(bytes.data(), bytes.size());
  // 96 + 4 bytes reach the limit exactly, and one more byte exceeds it.
  EXPECT_NO_THROW(ar.ReadPrimitive<int32_t>());
  EXPECT_THROW(ar.ReadPrimitive<uint8_t>(), CArchiveException);
}

TEST_F(ArchiveTest, CopyObjectIsDeep) {
  CTestItem item(99);
  const auto pCopy = CopyObject(item);
  ASSERT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CTestItem)));
  EXPECT_NE(pCopy.get(), &item);
  EXPECT_EQ(static_cast<CTestItem*>(pCopy.get())->m_n, 99);
}

}  // namespace

namespace {

using namespace archive_test;

TEST_F(ArchiveTest, WritingNothingTouchesNoBuffer) {
  const std::vector<int32_t> empty;
  // An empty vector may have no storage, so a zero count must return before touching it.
  EXPECT_TRUE(Stored([&](CArchive& ar) { ar.Write(empty.data(), 0); }).empty());
}

TEST_F(ArchiveTest, BackReferencesCopyWithinTheMemoryLimit) {
  // One item and 63 more references to it: each copy needs what the item took.
  CTestItem item(1);
  CObArray many;
  for (int i = 0; i < 64; ++i) {
    many.Add(&item);
  }
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    many.Serialize(ar);
    ar.Close();
  }
  // Each load rewinds the same file and reads it under the given memory limit.
  const auto load = [&file](uint64_t nMemoryLimit, CObArray& loaded) {
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    ar.SetMemoryLimit(nMemoryLimit);
    loaded.Serialize(ar);
  };
  CObArray loaded;
  load(CArchive::kMemoryLimit, loaded);
  ASSERT_EQ(loaded.GetSize(), 64);
  EXPECT_EQ(static_cast<CTestItem*>(loaded.GetAt(63))->m_n, 1);
  // The copies are distinct objects.
  EXPECT_NE(loaded.GetAt(62), loaded.GetAt(63));
  for (CObject* pObject : loaded) {
    delete pObject;
  }
  // The item took 4 bytes of fields: 62 copies fit in 248 bytes, 63 do not.
  CObArray refused;
  // The first item measures 4, and each of the other 63 references reserves 4 more; the 63rd finds
  // 248 already reserved.
  EXPECT_THROW(load(62 * 4, refused), CArchiveException);
  // The failed load leaves the array empty.
  EXPECT_TRUE(refused.IsEmpty());
}

}  // namespace
