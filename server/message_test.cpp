/*
 * Tests the message layer end to end: exact encodings, reading one message from a stream without
 * reading past it, the payload classes allowed per code, refusal of malformed bytes, class-checked
 * handing out of payload, and CLearnRequest's checks of learning payloads. A final test runs the
 * fuzzer's message seeds, and every prefix of each, through the reader and learning requests.
 */
#include "server/message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/data/data.h"
#include "core/models/aroption.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/loginresultobject.h"
#include "core/models/nboption.h"
#include "core/platform/memfile.h"
#include "core/platform/streamfile.h"
#include "server/learnrequest.h"
#include "server/messagecode.h"
#include "testing/archivebytes.h"
#include "testing/databuilder.h"

namespace velkor_server {
namespace {

using testing_support::Bytes;
using testing_support::Hex;
using testing_support::Text;
using testing_support::operator+;

// Expected bytes introducing the header's class, shared by the encodings below.
const Bytes kHeaderClass = Hex("FF FF 01 00 11 00") + Text("CConnectionObject");

// Reads as a plain message, so payload classes are checked only later by TakePayload or
// CLearnRequest.
CMessage ReadBytes(const Bytes& bytes) {
  CMemFile file(bytes);
  return CMessage::Read(file);
}

std::unique_ptr<CData> SmallData() {
  // Two classes, one discrete attribute and two training rows, so a valid request counts 2
  // training cases.
  return testing_support::MakeData({"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}},
                                   {{"TRUE", "no"}, {"FALSE", "yes"}});
}

TEST(MessageTest, EncodesTheProbeAndTheLoginResultByteForByte) {
  // A probe is the header alone; the login result adds one payload object after it.
  EXPECT_EQ(CMessage::Encode(kProbe, {}), Hex("01 00") + kHeaderClass + Hex("2B 02 00 00"));
  CLoginResultObject result;
  result.SetResult(2);
  EXPECT_EQ(CMessage::Encode(kLoginResult, {&result}),
            Hex("02 00") + kHeaderClass + Hex("E9 03 00 00 FF FF 01 00 12 00") +
                Text("CLoginResultObject") + Hex("02 00 00 00"));
}

TEST(MessageTest, ReadsExactlyOneMessageFromAStream) {
  const Bytes stream = CMessage::Encode(kProbe, {}) + CMessage::Encode(kCancel, {});
  size_t nPosition = 0;
  CStreamFile file(
      [&](void* pBuffer, size_t nCount) {
        // Serves at most what remains, and 0 once the stream is spent, so the third read runs out
        // of bytes.
        const size_t n = std::min(nCount, stream.size() - nPosition);
        std::memcpy(pBuffer, stream.data() + nPosition, n);
        nPosition += n;
        return n;
      },
      [](const void*, size_t) {});
  EXPECT_EQ(CMessage::Read(file).GetCode(), kProbe);
  // The position after the first read equals the first message's length, showing the reader took
  // no bytes of the next message.
  EXPECT_EQ(nPosition, CMessage::Encode(kProbe, {}).size());
  EXPECT_EQ(CMessage::Read(file).GetCode(), kCancel);
  EXPECT_THROW(CMessage::Read(file), CArchiveException);
}

// Each case breaks one rule of ReadRequest: a wrong option class, more objects than the code
// allows, or a payload on a code allowing none.
TEST(MessageTest, ARequestCarriesOnlyTheObjectsOfItsCode) {
  const auto pData = SmallData();
  CDTOption treeOption;
  CNBOption bayesOption;
  const struct {
    const char* pszCase;
    Bytes bytes;
    bool bRead;
  } cases[] = {
      {"a tree request", CMessage::Encode(kLearnTree, {pData.get(), &treeOption, pData.get()}),
       true},
      {"a probe", CMessage::Encode(kProbe, {}), true},
      {"another option", CMessage::Encode(kLearnTree, {pData.get(), &bayesOption, pData.get()}),
       false},
      {"an extra object", CMessage::Encode(kLearnRules, {pData.get(), &treeOption, pData.get()}),
       false},
      {"a payload on a probe", CMessage::Encode(kProbe, {pData.get()}), false},
  };
  for (const auto& c : cases) {
    CMemFile file(c.bytes);
    if (c.bRead) {
      EXPECT_NO_THROW(CMessage::ReadRequest(file)) << c.pszCase;
    } else {
      EXPECT_THROW(CMessage::ReadRequest(file), CArchiveException) << c.pszCase;
    }
  }
}

// Each case is cut short, misclassed or inconsistent, and each must raise CArchiveException rather
// than crash or yield a message.
TEST(MessageTest, RefusesWhatIsNotAMessage) {
  const Bytes probe = CMessage::Encode(kProbe, {});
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
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ReadBytes(c.bytes), CArchiveException) << c.pszCase;
  }
}

TEST(MessageTest, HandsOutPayloadOnlyOfTheRightClass) {
  CNBOption option;
  // A plain read accepts the option in slot 0 and a null in slot 1, whatever the code expects.
  CMessage message = ReadBytes(CMessage::Encode(kLearnBayes, {&option, nullptr}));
  EXPECT_EQ(message.GetPayloadCount(), 2u);
  EXPECT_THROW(message.TakePayload<CDTOption>(0), CArchiveException);
  EXPECT_THROW(message.TakePayload<CNBOption>(1), CArchiveException);
  // Index 2 lies past the two elements.
  EXPECT_THROW(message.TakePayload<CNBOption>(2), CArchiveException);
  EXPECT_EQ(message.TakePayload<CNBOption>(0)->m_nBins, 10);
  // Slot 0 was emptied by the take above.
  EXPECT_THROW(message.TakePayload<CNBOption>(0), CArchiveException);
}

// Each message reads as a plain message; the order, class and count of its payload are checked by
// the CLearnRequest constructor.
TEST(MessageTest, LearningRequestsCarryTheirMethodsPayload) {
  const auto pData = SmallData();
  CDTOption tree;
  CNBOption bayes;
  CAROption rules;
  const struct {
    const char* pszCase;
    Bytes bytes;
    bool bValid;
  } cases[] = {
      {"tree", CMessage::Encode(kLearnTree, {pData.get(), &tree, pData.get()}), true},
      {"rules without a test set", CMessage::Encode(kLearnRules, {pData.get(), &rules}), true},
      {"bayes with tree options", CMessage::Encode(kLearnBayes, {pData.get(), &tree, pData.get()}),
       false},
      {"tree without a test set", CMessage::Encode(kLearnTree, {pData.get(), &tree}), false},
      {"options in front", CMessage::Encode(kLearnBayes, {&bayes, pData.get(), pData.get()}),
       false},
      {"a null training set", CMessage::Encode(kLearnBayes, {nullptr, &bayes, pData.get()}), false},
  };
  for (const auto& c : cases) {
    CMessage message = ReadBytes(c.bytes);
    if (c.bValid) {
      const CLearnRequest request(message);
      EXPECT_EQ(request.GetTrainingCases(), 2) << c.pszCase;
    } else {
      EXPECT_THROW(CLearnRequest{message}, CArchiveException) << c.pszCase;
    }
  }
}

// The fuzzer's seeds of whole messages (kind byte 1): each reads as a message
// or is refused, and so is every shorter piece of it. A learning request that
// reads is also run.
TEST(MessageTest, FuzzSeedMessagesAndTheirPiecesNeverBreakTheReader) {
  // The corpus lies two folders above the test data folder.
  const std::filesystem::path folder =
      std::filesystem::path(VELKOR_TEST_DATA).parent_path().parent_path() / "fuzz/corpus/archive";
  int nSeeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only seeds whose first byte marks a whole message are used; that byte is dropped below.
    if (seed.empty() || seed[0] != 1) {
      continue;
    }
    ++nSeeds;
    SCOPED_TRACE(entry.path().filename().string());
    const Bytes message(seed.begin() + 1, seed.end());
    // Every prefix from empty to whole, since a connection can be cut off at any byte.
    for (size_t nLength = 0; nLength <= message.size(); ++nLength) {
      try {
        CMessage read = ReadBytes(Bytes(message.begin(), message.begin() + nLength));
        // A learning message that reads is also run, and it must produce a reply.
        if (CLearnRequest::IsLearningCode(read.GetCode())) {
          CLearnRequest request(read);
          std::vector<uint8_t> reply;
          std::string strReason;
          request.Run(reply, strReason);
          EXPECT_FALSE(reply.empty());
        }
      } catch (const CArchiveException&) {
      }
    }
  }
  // Keeps the test from passing when the corpus folder holds no message seeds.
  EXPECT_GT(nSeeds, 0);
}

}  // namespace
}  // namespace velkor_server
