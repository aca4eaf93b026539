/*
 * Tests CLearnRequest end to end from encoded bytes. The checks cover which payloads the
 * constructor accepts, how the memory limit stops a growing decision tree, and that fuzz seed
 * messages and all their prefixes either fail to read with CArchiveException or run to a non-empty
 * reply. Each test encodes a message with CWireMessage::Encode and reads it back as a request
 * through a CMemFile. Replies are checked by reading them the same way with the reply settings.
 */
#include "server/learnrequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/models/aroption.h"
#include "core/models/dtoption.h"
#include "core/models/messagecode.h"
#include "core/models/nboption.h"
#include "core/models/wiremessage.h"
#include "core/platform/memfile.h"
#include "testing/archivebytes.h"
#include "testing/databuilder.h"

namespace velkor_server {
namespace {

using testing_support::Bytes;

// 1 MiB is 1048576 bytes, the figure the memory test looks for in its reason text.
constexpr uint64_t kMebibyte = uint64_t{1} << 20;

CWireMessage ReadRequest(const Bytes& bytes) {
  CMemFile file(bytes);
  return CWireMessage::Read(file, CWireMessage::ForRequests());
}

int32_t ReplyCode(const Bytes& bytes) {
  CMemFile file(bytes);
  return CWireMessage::Read(file, CWireMessage::ForReplies()).GetCode();
}

TEST(LearnRequestTest, LearningRequestsCarryTheirMethodsPayload) {
  const auto pData =
      testing_support::MakeData({"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}},
                                {{"TRUE", "no"}, {"FALSE", "yes"}});
  CDTOption tree;
  CAROption rules;
  // The tree request without a test set is refused, because the constructor always takes slot 2
  // for trees. Rules without one are accepted, since their test set is made empty instead.
  const struct {
    const char* pszCase;
    Bytes bytes;
    bool bValid;
  } cases[] = {
      {"tree", CWireMessage::Encode(kLearnTree, {pData.get(), &tree, pData.get()}), true},
      {"rules without a test set", CWireMessage::Encode(kLearnRules, {pData.get(), &rules}), true},
      {"tree without a test set", CWireMessage::Encode(kLearnTree, {pData.get(), &tree}), false},
      {"a null training set", CWireMessage::Encode(kLearnTree, {nullptr, &tree, pData.get()}),
       false},
      {"a null option", CWireMessage::Encode(kLearnTree, {pData.get(), nullptr, pData.get()}),
       false},
  };
  for (const auto& c : cases) {
    CWireMessage message = ReadRequest(c.bytes);
    if (c.bValid) {
      const CLearnRequest request(message, kMebibyte);
      // pData holds two rows, so each accepted request reports two training cases.
      EXPECT_EQ(request.GetTrainingCases(), 2) << c.pszCase;
    } else {
      // The braces sit inside parentheses so the macro sees the construction as one argument.
      EXPECT_THROW((CLearnRequest{message, kMebibyte}), CArchiveException) << c.pszCase;
    }
  }
}

// A tree of about 1000 nodes learned from 2000 cases, within a budget for the
// memory of its nodes from growing them to sending them: a budget for fewer
// nodes stops the growth and is answered by a bare stop, with the reason and
// the advice in the log; fewer nodes, of more cases each, fit.
TEST(LearnRequestTest, ATreeMustFitTheRequestsMemory) {
  const auto pData = testing_support::RandomNumberData(2000, 4);
  // The same data serves as both training and test set, and only the minimum cases per node varies
  // between runs.
  const auto request = [&](int32_t nMinCases) {
    CDTOption option;
    option.m_nMinCases = nMinCases;
    return CWireMessage::Encode(kLearnTree, {pData.get(), &option, pData.get()});
  };
  // Reads the integer right after a marker in the reason, or -1 when the marker is missing. For
  // example, "raw tree of 1043 nodes" gives 1043, since std::stoi stops at the first non-digit.
  const auto nodesIn = [](const std::string& strReason, const std::string& strBefore) {
    const size_t nAt = strReason.find(strBefore);
    return nAt == std::string::npos ? -1 : std::stoi(strReason.substr(nAt + strBefore.size()));
  };
  std::string strReason;
  std::vector<uint8_t> reply;
  CWireMessage learned = ReadRequest(request(2));
  // 64 MiB leaves room for the full tree. A Done run may put its summary, with the raw tree's
  // size, into strReason.
  ASSERT_EQ(CLearnRequest(learned, 64 * kMebibyte).Run(reply, strReason), LearnStatus::Done);
  EXPECT_EQ(ReplyCode(reply), kTreeLearned);
  const int nNodes = nodesIn(strReason, "raw tree of ");
  EXPECT_GT(nNodes, 1000) << strReason;

  CWireMessage stopped = ReadRequest(request(2));
  // The same request under 1 MiB must fail, and the reply must be exactly the bare stop message.
  ASSERT_EQ(CLearnRequest(stopped, kMebibyte).Run(reply, strReason), LearnStatus::Failed);
  EXPECT_EQ(reply, CWireMessage::Encode(kStopped, {}));
  EXPECT_NE(strReason.find(" nodes, which need more than the 1048576 bytes of memory a request "
                           "may take; raise the minimum number of cases"),
            std::string::npos)
      << strReason;
  // The node count at the stop must be positive and below the full tree's count, which shows the
  // growth was cut off partway.
  const int nStoppedAt = nodesIn(strReason, "the tree grew to ");
  EXPECT_GT(nStoppedAt, 0) << strReason;
  EXPECT_LT(nStoppedAt, nNodes);

  // With at least 100 cases per node the tree has far fewer nodes, so it fits the same 1 MiB.
  CWireMessage fewer = ReadRequest(request(100));
  ASSERT_EQ(CLearnRequest(fewer, kMebibyte).Run(reply, strReason), LearnStatus::Done) << strReason;
  EXPECT_EQ(ReplyCode(reply), kTreeLearned);
}

// The fuzzer's seeds of whole messages (kind byte 1): each reads as a request
// or is refused, and so is every shorter piece of it. A learning request that
// reads is also run.
TEST(LearnRequestTest, FuzzSeedMessagesAndTheirPiecesNeverBreakTheServer) {
  // The corpus folder is found two levels above VELKOR_TEST_DATA.
  const std::filesystem::path folder =
      std::filesystem::path(VELKOR_TEST_DATA).parent_path().parent_path() / "fuzz/corpus/archive";
  int nSeeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only seeds whose first byte is 1 are whole messages, and that byte is stripped before
    // reading.
    if (seed.empty() || seed[0] != 1) {
      continue;
    }
    ++nSeeds;
    SCOPED_TRACE(entry.path().filename().string());
    const Bytes message(seed.begin() + 1, seed.end());
    // nLength runs from 0 up to the full size inclusive, so both the empty prefix and the whole
    // message are tried.
    for (size_t nLength = 0; nLength <= message.size(); ++nLength) {
      try {
        CWireMessage read = ReadRequest(Bytes(message.begin(), message.begin() + nLength));
        if (CLearnRequest::IsLearningCode(read.GetCode())) {
          CLearnRequest request(read, 16 * kMebibyte);
          std::vector<uint8_t> reply;
          std::string strReason;
          request.Run(reply, strReason);
          EXPECT_FALSE(reply.empty());
        }
      } catch (const CArchiveException&) {
      }
    }
  }
  // Keeps an empty corpus, or one with no kind-1 seeds, from passing without testing anything.
  EXPECT_GT(nSeeds, 0);
}

}  // namespace
}  // namespace velkor_server
