/*
 * Checks that CWireParser, fed encoded reply messages in chunks of any size, hands each one out as
 * a message outcome in order, and then ends with a stalled, malformed, cut or ended outcome. The
 * ParserTest fixture builds the parser with a callback that bumps a counter under m_mutex and
 * wakes m_notified. Next polls Take and, while nothing is ready, waits for the counter to change,
 * giving up after kPatience. Start must come before Feed or Next. FeedEnd marks the end of the
 * stream, and after the end or a failure the parser gives out no more messages.
 */
#include "core/models/wireparser.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "core/data/data.h"
#include "core/models/dtoption.h"
#include "core/models/loginresultobject.h"
#include "core/models/messagecode.h"
#include "testing/archivebytes.h"
#include "testing/databuilder.h"

namespace {

using testing_support::Bytes;
using testing_support::Text;
using testing_support::operator+;
using Kind = CWireParser::Outcome::Kind;

// How long Next waits for each new notification before it records a failure.
constexpr std::chrono::seconds kPatience{20};

// A parser whose outcomes the test waits for.
class ParserTest : public testing::Test {
 protected:
  // The one-hour default keeps the stall limit out of the way of tests that do not test stalling.
  // Calling Start again destroys the previous parser before it installs the new one.
  void Start(std::chrono::milliseconds stallLimit = std::chrono::hours(1)) {
    // The callback bumps the counter while holding m_mutex and only then notifies, so a Next that
    // holds the lock from a failed Take until its wait cannot miss the change.
    m_pParser = std::make_unique<CWireParser>(CWireMessage::ForReplies(), stallLimit, [this] {
      {
        const std::lock_guard lock(m_mutex);
        ++m_nNotified;
      }
      m_notified.notify_all();
    });
  }

  void Feed(const Bytes& bytes) { m_pParser->Feed(bytes.data(), bytes.size()); }

  // The next outcome; fails the test when none comes.
  CWireParser::Outcome Next() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      if (auto outcome = m_pParser->Take()) {
        return std::move(*outcome);
      }
      // The count is taken while the lock is still held from the Take that found nothing, so any
      // outcome published after that Take has already changed the count, or will change it during
      // the wait.
      const int nSeen = m_nNotified;
      if (!m_notified.wait_for(lock, kPatience, [&] { return m_nNotified != nSeen; })) {
        ADD_FAILURE() << "no outcome came";
        // A default outcome lets the test carry on past the recorded failure instead of waiting
        // forever.
        return {};
      }
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_notified;
  int m_nNotified = 0;
  // Last: its thread signals the members above until it is gone.
  std::unique_ptr<CWireParser> m_pParser;
};

Bytes LoginResult(int32_t nResult) {
  CLoginResultObject result;
  result.SetResult(nResult);
  return CWireMessage::Encode(kLoginResult, {&result});
}

Bytes BigMessage() {
  // 3000 cases make a message that spans many of the 1- and 7-byte feeds below.
  std::vector<std::vector<std::string>> cases(3000, {"TRUE", "no"});
  const auto pData =
      testing_support::MakeData({"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}}, cases);
  // 4242 is a code no named message uses; the parser still hands the message out under it.
  return CWireMessage::Encode(4242, {pData.get()});
}

TEST_F(ParserTest, HandsOutEveryMessageInOrderHoweverTheBytesArrive) {
  const Bytes stream =
      LoginResult(1) + BigMessage() + CWireMessage::Encode(kShutdown, {}) + LoginResult(3);
  // The steps are single bytes, an odd size that splits the framing at uneven points, a larger
  // block, and the whole stream in one call.
  for (const size_t nStep : {size_t{1}, size_t{7}, size_t{4096}, stream.size()}) {
    SCOPED_TRACE(nStep);
    Start();
    for (size_t nDone = 0; nDone < stream.size(); nDone += nStep) {
      // The last chunk is whatever is left: a 10-byte stream fed in steps of 7 goes in as 7 bytes
      // and then 3.
      const size_t n = std::min(nStep, stream.size() - nDone);
      m_pParser->Feed(stream.data() + nDone, n);
    }
    m_pParser->FeedEnd();
    std::vector<int32_t> codes;
    // Collects message codes until the first outcome that is not a message, which here should be
    // the end.
    for (CWireParser::Outcome outcome = Next(); outcome.kind == Kind::message; outcome = Next()) {
      codes.push_back(outcome.message->GetCode());
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{kLoginResult, 4242, kShutdown, kLoginResult}));
    EXPECT_FALSE(m_pParser->Take().has_value());
  }
}

// The rest of a broken message cannot be told from the next one: a message
// that stalls or is malformed is the last one read.
TEST_F(ParserTest, AFailedMessageIsTheLastOneRead) {
  const Bytes big = BigMessage();
  const struct {
    Kind kind;
    Bytes bytes;
    const char* pszReason;
  } cases[] = {
      {Kind::stalled, Bytes(big.begin(), big.begin() + 100), "no byte came for 50 ms"},
      {Kind::malformed, Text("HTTP/1.1 400 Bad Request\r\n\r\n"), "Archive error: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszReason);
    Start(std::chrono::milliseconds(50));
    Feed(c.bytes);
    const CWireParser::Outcome failed = Next();
    EXPECT_EQ(failed.kind, c.kind);
    EXPECT_NE(failed.strReason.find(c.pszReason), std::string::npos) << failed.strReason;
    // The rest of the broken message and a valid one after it must not yield any message, only the
    // end.
    Feed(Bytes(big.begin() + 100, big.end()) + LoginResult(2));
    m_pParser->FeedEnd();
    EXPECT_EQ(Next().kind, Kind::ended);
    EXPECT_FALSE(m_pParser->Take().has_value());
  }
}

TEST_F(ParserTest, TheEndOfTheStreamCutsAMessageShortOrFollowsTheLast) {
  Start();
  const Bytes message = LoginResult(1);
  // One whole message followed by its first 10 bytes: at the end the whole one comes out, then a
  // cut, then the end.
  Feed(message + Bytes(message.begin(), message.begin() + 10));
  m_pParser->FeedEnd();
  EXPECT_EQ(Next().kind, Kind::message);
  const CWireParser::Outcome cut = Next();
  EXPECT_EQ(cut.kind, Kind::cut);
  EXPECT_EQ(cut.strReason, "the connection ended in the middle of a message");
  EXPECT_EQ(Next().kind, Kind::ended);
  EXPECT_TRUE(m_pParser->HasEnded());

  // A fresh parser that gets no bytes at all reports only the end.
  Start();
  m_pParser->FeedEnd();
  EXPECT_EQ(Next().kind, Kind::ended);
}

TEST_F(ParserTest, StopsWhileAMessageIsStillArriving) {
  Start();
  const Bytes message = BigMessage();
  Feed(Bytes(message.begin(), message.begin() + 100));
  // Destroying the parser halfway through a message stops its thread; with the one-hour stall
  // limit no outcome is ever signalled.
  m_pParser.reset();
  EXPECT_EQ(m_nNotified, 0);
}

}  // namespace
