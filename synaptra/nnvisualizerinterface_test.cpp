/*
 * Tests Launch with a script that acts inside any modal dialog and a recorder of message boxes. A
 * fitting network opens one window-modal dialog and no box, while a misfit one gives only the box.
 */
#include "synaptra/nnvisualizerinterface.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <string>

#include "core/models/nndata.h"
#include "core/models/testmodels.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"

namespace {

TEST(NNVisualizerInterfaceTest, LaunchShowsTheNetworkInAModalDialog) {
  const auto pNetwork = testing_support::SmallNetwork();
  QString title;
  Qt::WindowModality modality = Qt::NonModal;
  const testing_support::ModalScriptScope script([&](QDialog& dialog) {
    title = dialog.windowTitle();
    modality = dialog.windowModality();
    dialog.reject();
  });
  const testing_support::MessageBoxScript boxes;
  CNNVisualizerInterface().Launch(pNetwork.get());
  EXPECT_EQ(script.GetRuns(), 1);
  EXPECT_EQ(title, "NEURAL NETWORK");
  EXPECT_EQ(modality, Qt::WindowModal);
  EXPECT_TRUE(boxes.GetShown().empty());
}

TEST(NNVisualizerInterfaceTest, LaunchRefusesANetworkThatDoesNotFitItsSchema) {
  const auto pNetwork = testing_support::SmallNetwork();
  // SmallNetwork's schema makes 3 input nodes, so 4 fails CheckNetwork's first test.
  pNetwork->m_nInputs = 4;
  const testing_support::ModalScriptScope script([](QDialog& dialog) { dialog.reject(); });
  const testing_support::MessageBoxScript boxes;
  CNNVisualizerInterface().Launch(pNetwork.get());
  // No run means no dialog was opened.
  EXPECT_EQ(script.GetRuns(), 0);
  ASSERT_EQ(boxes.GetShown().size(), 1u);
  EXPECT_EQ(boxes.GetShown()[0].strText,
            "This network cannot be shown: it has 4 input nodes, but the attributes it was "
            "learned from make 3.");
  EXPECT_EQ(boxes.GetShown()[0].icon, MessageIcon::Exclamation);
}

}  // namespace
