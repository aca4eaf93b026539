/*
 * Checks the order in which posted and sent calls run, and the cases that are dropped, on a
 * QObject with two logging slots.
 */
#include "gui/platform/calls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <memory>
#include <string>

namespace {

// A window that notes the private messages it handles.
class Receiver : public QObject {
  Q_OBJECT

 public:
  std::string m_strLog;

 public slots:
  void OnSessionModified() { m_strLog += "modified "; }
  void OnSessionClean() { m_strLog += "clean "; }
};

TEST(CallsTest, PostedMessagesRunLaterInPostingOrder) {
  Receiver receiver;
  EXPECT_TRUE(PostCall(&receiver, "OnSessionModified"));
  EXPECT_TRUE(PostCall(&receiver, "OnSessionClean"));
  EXPECT_TRUE(SendCall(&receiver, "OnSessionClean"));
  // The sent call ran at once, while both posted calls still wait for the event loop.
  EXPECT_EQ(receiver.m_strLog, "clean ");
  QCoreApplication::processEvents();
  // Processing events runs the posted calls after the sent one, in the order they were posted.
  EXPECT_EQ(receiver.m_strLog, "clean modified clean ");
}

TEST(CallsTest, AMessageWithoutHandlerOrReceiverIsDropped) {
  Receiver receiver;
  EXPECT_FALSE(PostCall(&receiver, "OnNodeHover"));
  EXPECT_FALSE(SendCall(nullptr, "OnSessionClean"));
  auto pGone = std::make_unique<Receiver>();
  EXPECT_TRUE(PostCall(pGone.get(), "OnSessionModified"));
  // The receiver is destroyed before events run, so its queued call is discarded; the test only
  // needs this to finish without a crash.
  pGone.reset();
  QCoreApplication::processEvents();
}

}  // namespace

#include "calls_test.moc"
