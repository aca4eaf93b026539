/*
 * Tests CWireMessage encoding byte for byte and reading from memory and from streams that deliver
 * bytes in pieces of any size. Other tests check that the request and reply class tables accept
 * and refuse the right payloads, that malformed input and oversized counts or sizes throw
 * CArchiveException, and that TakePayload hands out only objects of the right class. ByteStream
 * stands in for a socket, and its pull counter shows whether Read consumed exactly one message's
 * bytes.
 */
#include "core/models/wiremessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/data/data.h"
#include "core/models/aroption.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/messagecode.h"
#include "core/models/nboption.h"
#include "core/platform/memfile.h"
#include "core/platform/streamfile.h"
#include "testing/archivebytes.h"
#include "testing/databuilder.h"

namespace {

using testing_support::Bytes;
using testing_support::Hex;
using testing_support::Text;
using testing_support::operator+;

// These bytes appear in every encoded message right after the element count, introducing the
// header's class.
const Bytes kHeaderClass = Hex("FF FF 01 00 11 00") + Text("CConnectionObject");

// A memory file holds every byte at once, unlike ByteStream.
CWireMessage ReadBytes(const Bytes& bytes, const CWireLimits& limits = {}) {
  CMemFile file(bytes);
  return CWireMessage::Read(file, limits);
}

// A stream over the bytes that hands out at most nStep bytes per pull and
// counts what it handed out.
class ByteStream {
 public:
  ByteStream(Bytes bytes, size_t nStep) : m_bytes(std::move(bytes)), m_nStep(nStep) {}

  CStreamFile& File() { return m_file; }
  size_t GetPulled() const { return m_nPosition; }

 private:
  Bytes m_bytes;
  size_t m_nStep;
  size_t m_nPosition = 0;
  // Each pull hands out the smallest of the request, the step and what remains, so it returns 0
  // once all bytes are out.
  CStreamFile m_file{[this](void* pBuffer, size_t nCount) {
    const size_t n = std::min({nCount, m_nStep, m_bytes.size() - m_nPosition});
    std::memcpy(pBuffer, m_bytes.data() + m_nPosition, n);
    m_nPosition += n;
    return n;
  }};
};

std::unique_ptr<CData> SmallData() {
  return testing_support::MakeData({"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}},
                                   {{"TRUE", "no"}, {"FALSE", "yes"}});
}

TEST(WireMessageTest, EncodesTheProbeAndTheLoginResultByteForByte) {
  const Bytes probe = CWireMessage::Encode(kProbe, {});
  // The probe is 29 bytes: a 2-byte count, the 23-byte class introduction (6 bytes plus 17
  // characters) and a 4-byte code.
  EXPECT_EQ(probe, Hex("01 00") + kHeaderClass + Hex("2B 02 00 00"));
  EXPECT_EQ(probe.size(), 29u);
  CLoginResultObject result;
  result.SetResult(2);
  // The result object's class is written in full because it is the first use of that class in this
  // archive.
  EXPECT_EQ(CWireMessage::Encode(kLoginResult, {&result}),
            Hex("02 00") + kHeaderClass + Hex("E9 03 00 00 FF FF 01 00 12 00") +
                Text("CLoginResultObject") + Hex("02 00 00 00"));
}

// However the bytes arrive, each message is read whole and the bytes after
// it start the next: nothing is lost or read twice.
TEST(WireMessageTest, ReadsOneMessageAfterTheOtherFromAStreamInAnyPieces) {
  const auto pData = SmallData();
  CDTOption option;
  CLoginObject login;
  login.Set("ann", "pass");
  const Bytes tree = CWireMessage::Encode(kLearnTree, {pData.get(), &option, pData.get()});
  const Bytes stream = CWireMessage::Encode(kProbe, {}) + tree +
                       CWireMessage::Encode(kLogin, {&login}) + CWireMessage::Encode(kCancel, {});
  // Steps of 1 and 3 split messages at every point, 64 splits some of them, and the whole size
  // delivers everything in one pull.
  for (const size_t nStep : {size_t{1}, size_t{3}, size_t{64}, stream.size()}) {
    SCOPED_TRACE(nStep);
    ByteStream bytes(stream, nStep);
    std::vector<int32_t> codes;
    for (int i = 0; i < 4; ++i) {
      codes.push_back(CWireMessage::Read(bytes.File(), CWireMessage::ForRequests()).GetCode());
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{kProbe, kLearnTree, kLogin, kCancel}));
    // Every byte was pulled and none is left unread, so each Read returned what it took past its
    // own message to the stream.
    EXPECT_EQ(bytes.GetPulled(), stream.size());
    EXPECT_FALSE(bytes.File().HasUnread());
    // With the stream exhausted, a fifth read finds no message and throws.
    EXPECT_THROW(CWireMessage::Read(bytes.File()), CArchiveException);
  }
}

TEST(WireMessageTest, ARequestCarriesOnlyTheObjectsOfItsCode) {
  const auto pData = SmallData();
  CDTOption treeOption;
  CNBOption bayesOption;
  const struct {
    const char* pszCase;
    Bytes bytes;
    bool bRead;
  } cases[] = {
      {"a tree request", CWireMessage::Encode(kLearnTree, {pData.get(), &treeOption, pData.get()}),
       true},
      {"a rules request", CWireMessage::Encode(kLearnRules, {pData.get(), &treeOption}), false},
      {"a probe", CWireMessage::Encode(kProbe, {}), true},
      {"another option", CWireMessage::Encode(kLearnTree, {pData.get(), &bayesOption, pData.get()}),
       false},
      {"an extra object",
       CWireMessage::Encode(kLearnBayes, {pData.get(), &bayesOption, pData.get(), pData.get()}),
       false},
      {"a payload on a probe", CWireMessage::Encode(kProbe, {pData.get()}), false},
      {"an unknown code with a payload", CWireMessage::Encode(4242, {pData.get()}), false},
  };
  // The request table gives CData and CAROption for rules, three objects for a tree and an empty
  // list for a probe or an unknown code. Only the tree request and the bare probe pass it.
  for (const auto& c : cases) {
    if (c.bRead) {
      EXPECT_NO_THROW(ReadBytes(c.bytes, CWireMessage::ForRequests())) << c.pszCase;
    } else {
      EXPECT_THROW(ReadBytes(c.bytes, CWireMessage::ForRequests()), CArchiveException) << c.pszCase;
    }
  }
}

TEST(WireMessageTest, AReplyCarriesItsResultAndAnUnknownCodeAnything) {
  const auto pData = SmallData();
  const CDTResultObject trees;
  const CLoginResultObject login;
  const struct {
    const char* pszCase;
    Bytes bytes;
    bool bRead;
  } cases[] = {
      {"a tree reply", CWireMessage::Encode(kTreeLearned, {&trees}), true},
      {"a login result", CWireMessage::Encode(kLoginResult, {&login}), true},
      {"the login result on a tree reply", CWireMessage::Encode(kTreeLearned, {&login}), false},
      {"two results", CWireMessage::Encode(kTreeLearned, {&trees, &trees}), false},
      {"an unknown code with a data set", CWireMessage::Encode(4242, {pData.get()}), true},
      {"a shutdown", CWireMessage::Encode(kShutdown, {}), true},
  };
  // A reply with a known result code must carry exactly one object of that result class, while
  // unknown codes and a shutdown take any payload.
  for (const auto& c : cases) {
    if (c.bRead) {
      EXPECT_NO_THROW(ReadBytes(c.bytes, CWireMessage::ForReplies())) << c.pszCase;
    } else {
      EXPECT_THROW(ReadBytes(c.bytes, CWireMessage::ForReplies()), CArchiveException) << c.pszCase;
    }
  }
}

TEST(WireMessageTest, RefusesWhatIsNotAMessage) {
  const Bytes probe = CWireMessage::Encode(kProbe, {});
  const struct {
    const char* pszCase;
    Bytes bytes;
  } cases[] = {
      {"nothing", {}},
      {"an empty array", Hex("00 00")},
      {"a null header", Hex("01 00 00 00")},
      {"a login in front", Hex("01 00 FF FF 01 00 0C 00") + Text("CLoginObject") + Hex("00 00")},
      {"an unknown class", Hex("01 00 FF FF 01 00 05 00") + Text("Bogus")},
      {"another schema", Hex("01 00 FF FF 02 00 11 00") + Text("CConnectionObject")},
      {"a cut-off code", Bytes(probe.begin(), probe.end() - 1)},
      {"an absurd count", Hex("FF FF FF FF FF 7F") + probe},
      {"a back reference to nothing",
       Hex("02 00") + Bytes(probe.begin() + 2, probe.end()) + Hex("09 00")},
      {"text that is no message", Text("SSH-2.0-OpenSSH_9.2\r\n")},
  };
  // No limits are passed, so these fail on structure alone, not on the class tables.
  for (const auto& c : cases) {
    EXPECT_THROW(ReadBytes(c.bytes), CArchiveException) << c.pszCase;
  }
}

// Over a stream, a count is checked against what the size limit still lets
// arrive before anything is allocated for it, no message grows past the
// limit, and its objects need no more memory than the reader allows.
TEST(WireMessageTest, AStreamedMessageStaysWithinItsLimits) {
  const Bytes probe = CWireMessage::Encode(kProbe, {});
  // The probe's element count is replaced by a huge value, with the rest of its bytes kept.
  const Bytes bigCount = Hex("FF FF FF FF FF 7F") + Bytes(probe.begin() + 2, probe.end());
  const auto pData = SmallData();
  CLoginObject login;
  // A 300-character name makes the login message larger than the 256-byte limit of its case.
  login.Set(std::string(300, 'a'), "");
  const struct {
    const char* pszCase;
    Bytes bytes;
    CWireLimits limits;
  } cases[] = {
      {"a count beyond the default limit", bigCount, {}},
      {"a data set beyond a small limit",
       CWireMessage::Encode(4242, {pData.get()}),
       {.nMaxBytes = 64}},
      {"a text beyond a small limit", CWireMessage::Encode(kLogin, {&login}), {.nMaxBytes = 256}},
      {"cases beyond a memory limit",
       CWireMessage::Encode(4242, {pData.get()}),
       {.nMaxMemory = 16}},
  };
  for (const auto& c : cases) {
    // The whole message arrives in one pull, so each failure comes from the limits and not from
    // the stream.
    ByteStream bytes(c.bytes, c.bytes.size());
    try {
      CWireMessage::Read(bytes.File(), c.limits);
      ADD_FAILURE() << c.pszCase;
    } catch (const CArchiveException& e) {
      // Both the byte limit and the memory limit report tooLarge as the cause.
      EXPECT_EQ(e.m_cause, CArchiveException::tooLarge) << c.pszCase << ": " << e.what();
    }
  }
  ByteStream exact(probe, 5);
  // A limit equal to the message's size is not exceeded, even with 5-byte pulls.
  EXPECT_EQ(CWireMessage::Read(exact.File(), {.nMaxBytes = probe.size()}).GetCode(), kProbe);
}

TEST(WireMessageTest, HandsOutPayloadOnlyOfTheRightClass) {
  CNBOption option;
  // No limits are given, so the null second element is read and kept.
  CWireMessage message = ReadBytes(CWireMessage::Encode(kLearnBayes, {&option, nullptr}));
  EXPECT_EQ(message.GetPayloadCount(), 2u);
  // A failed take leaves the object in place, so index 0 can still be taken afterwards.
  EXPECT_THROW(message.TakePayload<CDTOption>(0), CArchiveException);
  EXPECT_THROW(message.TakePayload<CNBOption>(1), CArchiveException);
  EXPECT_THROW(message.TakePayload<CNBOption>(2), CArchiveException);
  EXPECT_EQ(message.TakePayload<CNBOption>(0)->m_nBins, 10);
  // The first take moved the object out, so taking index 0 again fails.
  EXPECT_THROW(message.TakePayload<CNBOption>(0), CArchiveException);
}

}  // namespace
