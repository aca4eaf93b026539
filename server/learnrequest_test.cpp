#include "server/learnrequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

CWireMessage ReadRequest(const Bytes& bytes) {
  CMemFile file(bytes);
  return CWireMessage::Read(file, CWireMessage::ForRequests());
}

TEST(LearnRequestTest, LearningRequestsCarryTheirMethodsPayload) {
  const auto pData =
      testing_support::MakeData({"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}},
                                {{"TRUE", "no"}, {"FALSE", "yes"}});
  CDTOption tree;
  CAROption rules;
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
      const CLearnRequest request(message);
      EXPECT_EQ(request.GetTrainingCases(), 2) << c.pszCase;
    } else {
      EXPECT_THROW(CLearnRequest{message}, CArchiveException) << c.pszCase;
    }
  }
}

// The fuzzer's seeds of whole messages (kind byte 1): each reads as a request
// or is refused, and so is every shorter piece of it. A learning request that
// reads is also run.
TEST(LearnRequestTest, FuzzSeedMessagesAndTheirPiecesNeverBreakTheServer) {
  const std::filesystem::path folder =
      std::filesystem::path(VELKOR_TEST_DATA).parent_path().parent_path() / "fuzz/corpus/archive";
  int nSeeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (seed.empty() || seed[0] != 1) {
      continue;
    }
    ++nSeeds;
    SCOPED_TRACE(entry.path().filename().string());
    const Bytes message(seed.begin() + 1, seed.end());
    for (size_t nLength = 0; nLength <= message.size(); ++nLength) {
      try {
        CWireMessage read = ReadRequest(Bytes(message.begin(), message.begin() + nLength));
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
  EXPECT_GT(nSeeds, 0);
}

}  // namespace
}  // namespace velkor_server
