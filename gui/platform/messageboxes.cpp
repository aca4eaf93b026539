#include "gui/platform/messageboxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QThread>

#include "gui/platform/modal.h"
#include "gui/platform/qttext.h"

namespace {

// What a title bar takes besides the caption: the window's icon, the
// buttons to minimise, maximise and close it, and margins.
constexpr int kTitleBarAllowance = 150;

// Makes the box wide enough for its whole caption in the title bar; on its
// own a box is only as wide as its text and buttons need.
void MakeRoomForTheCaption(QMessageBox& box) {
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int nWidth =
      QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarAllowance;
  auto* pGrid = qobject_cast<QGridLayout*>(box.layout());
  if (pGrid != nullptr) {
    pGrid->addItem(new QSpacerItem(nWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                   pGrid->rowCount(), 0, 1, pGrid->columnCount());
  }
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The answer of a box left without choosing a button.
MessageAnswer DismissedAnswer(MessageButtons buttons) {
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

MessageAnswer ToAnswer(int nButton, MessageButtons buttons) {
  switch (nButton) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    default:
      return DismissedAnswer(buttons);
  }
}

MessageAnswer ShowOnGuiThread(const std::string& strText, MessageButtons buttons,
                              MessageIcon icon) {
  QMessageBox box(ToQtIcon(icon), kMessageBoxCaption, ToDisplayText(strText),
                  buttons == MessageButtons::Ok
                      ? QMessageBox::Ok
                      : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  GetModalOwner());
  box.setDefaultButton(buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
  box.setEscapeButton(buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
  box.setWindowModality(box.parentWidget() != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  MakeRoomForTheCaption(box);
  return ToAnswer(box.exec(), buttons);
}

}  // namespace

MessageAnswer ShowMessageBox(const std::string& strText, MessageButtons buttons, MessageIcon icon) {
  QCoreApplication* pApp = QCoreApplication::instance();
  if (pApp == nullptr) {
    // No windows without the application object.
    return DismissedAnswer(buttons);
  }
  if (QThread::currentThread() == pApp->thread()) {
    return ShowOnGuiThread(strText, buttons, icon);
  }
  MessageAnswer answer = MessageAnswer::Cancel;
  QMetaObject::invokeMethod(
      pApp, [&] { answer = ShowOnGuiThread(strText, buttons, icon); },
      Qt::BlockingQueuedConnection);
  return answer;
}

MessageBoxSink InstallMessageBoxes() {
  return SetMessageBoxSink(ShowMessageBox);
}
