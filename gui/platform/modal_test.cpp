/*
 * Tests of RunModal and the owner slots. Script tests install a ModalScriptScope that acts as the
 * user. The real-loop tests clear the script with RealModalLoop and queue a zero-delay timer, tied
 * to the modal dialog. That timer clicks buttons through the window system and then ends the
 * dialog, so the click counts show which windows modality blocks.
 */
#include "gui/platform/modal.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include "gui/platform/dialog.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "testing/modalscript.h"

namespace {

using testing_support::ModalScriptScope;

// Runs the real modal loop: no script stands in for the user.
class RealModalLoop {
 public:
  // Clears the script for the object's lifetime and restores the replaced one on destruction.
  RealModalLoop() : m_previous(SetModalScript(nullptr)) {}
  ~RealModalLoop() { SetModalScript(std::move(m_previous)); }

 private:
  ModalScript m_previous;
};

// A button that counts its clicks, on a shown window.
class ClickTarget {
 public:
  explicit ClickTarget(QWidget* pHost)
      : m_pButton(new QPushButton(QStringLiteral("Click"), pHost)) {
    m_pButton->setGeometry(10, 10, 60, 30);
    QObject::connect(m_pButton, &QPushButton::clicked, [this] { ++m_nClicks; });
    m_pButton->show();
    // Resizes and shows the host's top-level window so the button can take real clicks.
    pHost->window()->resize(200, 100);
    pHost->window()->show();
  }
  // Clicks through the window system, where modality is enforced.
  void Click() {
    QWidget* pWindow = m_pButton->window();
    // The click goes to the window handle rather than the widget, so Qt's modal blocking applies
    // as it would to a user's click.
    QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, {},
                      m_pButton->mapTo(pWindow, m_pButton->rect().center()));
  }
  int GetClicks() const { return m_nClicks; }

 private:
  QPushButton* m_pButton;
  int m_nClicks = 0;
};

TEST(ModalTest, AScriptFillsTheInitialisedDialogAndAccepts) {
  class NameDialog : public CDialog {
   public:
    bool OnInitDialog() override {
      m_pEdit = new QLineEdit(QStringLiteral("initial"), this);
      return true;
    }
    QLineEdit* m_pEdit = nullptr;
  } dialog;
  std::string strSeen;
  // The script reads the edit made in OnInitDialog, which shows it runs after the dialog is
  // initialised and shown.
  const ModalScriptScope user([&](QDialog&) {
    strSeen = dialog.m_pEdit->text().toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    dialog.m_pEdit->setText(QStringLiteral("typed"));
    dialog.accept();
  });

  EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
  EXPECT_EQ(user.GetRuns(), 1);
  EXPECT_EQ(strSeen, "initial");
  EXPECT_EQ(dialog.m_pEdit->text(), QStringLiteral("typed"));
}

TEST(ModalTest, ADialogTheScriptLeavesOpenIsRejected) {
  QDialog dialog;
  // The empty script leaves the dialog open, so RunModal rejects it.
  const ModalScriptScope user([](QDialog&) {});
  EXPECT_EQ(RunModal(dialog), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalTest, AWindowModalDialogLeavesAParentlessSheetUsable) {
  const RealModalLoop realLoop;
  QDialog mainDialog;
  ClickTarget owner(&mainDialog);
  // The sheet and its page have no parent, so a window-modal dialog of mainDialog does not block
  // them.
  CPropertySheet sheet("Rule Visualizer");
  CPropertyPage page("Rule Summary");
  page.setMinimumSize(200, 100);
  sheet.AddPage(&page);
  sheet.Create();
  ClickTarget other(&page);
  QDialog modal(&mainDialog);
  // Fires inside RunModal's exec loop, since it is queued before the loop starts and is tied to
  // the dialog.
  QTimer::singleShot(0, &modal, [&] {
    owner.Click();
    other.Click();
    modal.reject();
  });

  RunModal(modal);

  EXPECT_EQ(owner.GetClicks(), 0) << "the owner is blocked";
  EXPECT_EQ(other.GetClicks(), 1) << "the modeless sheet is not";
}

TEST(ModalTest, AParentlessDialogBorrowsTheMainWindowAsOwner) {
  const RealModalLoop realLoop;
  QDialog mainDialog;
  ClickTarget owner(&mainDialog);
  SetMainWindow(&mainDialog);
  // Parentless, so RunModal gives it the main window for the run and takes it away afterwards.
  QDialog modal;
  QWidget* pOwnerDuringRun = nullptr;
  QTimer::singleShot(0, &modal, [&] {
    pOwnerDuringRun = modal.parentWidget();
    owner.Click();
    modal.accept();
  });

  EXPECT_EQ(RunModal(modal), QDialog::Accepted);
  // Cleared so that later tests do not borrow a dialog about to be destroyed.
  SetMainWindow(nullptr);

  EXPECT_EQ(pOwnerDuringRun, &mainDialog);
  EXPECT_EQ(owner.GetClicks(), 0);
  EXPECT_EQ(modal.parentWidget(), nullptr) << "parentless again after the run";
}

TEST(ModalTest, TheMainWindowIsForgottenWhenDestroyed) {
  auto pWindow = std::make_unique<QWidget>();
  SetMainWindow(pWindow.get());
  EXPECT_EQ(GetModalOwner(), pWindow.get());
  // Destroying the window clears the QPointer slot, so both getters give null.
  pWindow.reset();
  EXPECT_EQ(GetMainWindow(), nullptr);
  EXPECT_EQ(GetModalOwner(), nullptr);
}

}  // namespace
