/*
 * Tests of the message boxes. One checks MessageBoxScript, which answers ShowMessage from a queue.
 * The others show real QMessageBoxes and answer them with AnswerNextBox, which polls from a timer
 * on the GUI thread, records what the open box shows and presses a button. The worker-thread test
 * installs the real boxes as ShowMessage's outlet. It keeps the GUI thread's event loop running
 * until the worker is done, since the box must show there while the worker waits.
 */
#include "gui/platform/messageboxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <thread>

#include "testing/messageboxscript.h"

namespace {

using testing_support::MessageBoxScript;

// What a real box showed, read while it is open.
struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool bOnGuiThread = false;
  int nWidth = 0;
  int nCaptionWidth = 0;  // of the caption in a bold face of the box's font
};

// Watches for the next message box, notes what it shows and presses a button.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton button) {
  // The timer is parented to the application and polls every 5 ms until a box is open; it still
  // fires inside the box's own modal loop.
  auto* pTimer = new QTimer(qApp);
  QObject::connect(pTimer, &QTimer::timeout, [pTimer, &seen, button] {
    auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (pBox == nullptr) {
      return;
    }
    // deleteLater defers the deletion, so the lambda can finish reading the box before the timer
    // goes.
    pTimer->deleteLater();
    pTimer->stop();
    seen.caption = pBox->windowTitle();
    seen.text = pBox->text();
    seen.icon = pBox->icon();
    seen.buttons = pBox->standardButtons();
    seen.bOnGuiThread = QThread::currentThread() == qApp->thread();
    seen.nWidth = pBox->width();
    QFont bold = pBox->font();
    bold.setBold(true);
    seen.nCaptionWidth = QFontMetrics(bold).horizontalAdvance(pBox->windowTitle());
    // Clicking the button ends the box's exec, so ShowMessageBox returns the matching answer.
    pBox->button(button)->click();
  });
  pTimer->start(5);
}

TEST(MessageBoxScriptTest, AnswersFromItsQueueAndRecords) {
  MessageBoxScript boxes;
  boxes.Queue(MessageAnswer::No);
  EXPECT_EQ(ShowMessage("Save?", MessageButtons::YesNoCancel, MessageIcon::Exclamation),
            MessageAnswer::No);
  // The queue is empty by now; the test expects a question to answer Cancel and a plain box to
  // answer Ok.
  EXPECT_EQ(ShowMessage("Again?", MessageButtons::YesNoCancel), MessageAnswer::Cancel);
  EXPECT_EQ(ShowMessage("Done"), MessageAnswer::Ok);
  const auto shown = boxes.GetShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].strText, "Save?");
  EXPECT_EQ(shown[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(shown[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(shown[2].icon, MessageIcon::None);
}

TEST(MessageBoxesTest, AQuestionShowsCaptionTextIconAndThreeButtons) {
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::No);
  EXPECT_EQ(ShowMessageBox("Do you want to save this session before exit?",
                           MessageButtons::YesNoCancel, MessageIcon::Exclamation),
            MessageAnswer::No);
  EXPECT_EQ(seen.caption, QStringLiteral("Velkoran"));
  EXPECT_EQ(seen.text, QStringLiteral("Do you want to save this session before exit?"));
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

TEST(MessageBoxesTest, AShortMessageLeavesTheTitleBarRoomForTheCaption) {
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  ShowMessageBox("Get data error", MessageButtons::Ok, MessageIcon::None);
  // The caption, the window's icon and three title-bar buttons.
  EXPECT_GE(seen.nWidth, seen.nCaptionWidth + 150);
}

TEST(MessageBoxesTest, AnInformationBoxHasOkOnly) {
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  EXPECT_EQ(ShowMessageBox("Finish learning Decision Tree", MessageButtons::Ok, MessageIcon::None),
            MessageAnswer::Ok);
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST(MessageBoxesTest, ABoxAskedForOnAWorkerThreadShowsOnTheGuiThread) {
  const MessageBoxSink previous = InstallMessageBoxes();
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Yes);
  MessageAnswer answer = MessageAnswer::Cancel;
  bool bDone = false;
  std::thread worker([&] {
    answer = ShowMessage("From a worker", MessageButtons::YesNoCancel, MessageIcon::Question);
    // Posted to the application's thread, so bDone is written and read only on the GUI thread.
    QMetaObject::invokeMethod(qApp, [&] { bDone = true; });
  });
  // The GUI thread keeps processing events, waking at least every 50 ms, instead of joining at
  // once. The worker waits on the GUI thread for its box, so joining first would deadlock.
  while (!bDone) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  worker.join();
  // Restores the previous outlet so that later tests keep it.
  SetMessageBoxSink(previous);

  EXPECT_EQ(answer, MessageAnswer::Yes);
  EXPECT_TRUE(seen.bOnGuiThread);
  EXPECT_EQ(seen.text, QStringLiteral("From a worker"));
  EXPECT_EQ(seen.icon, QMessageBox::Question);
}

}  // namespace
