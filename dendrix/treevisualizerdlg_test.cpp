/*
 * Drives the Tree Visualizer dialog as a user would: through its menu actions found by command id,
 * its controls found by control id, mouse moves and clicks on the drawing, and scripted file
 * dialogs, message boxes and modal runs. It then checks what the dialog shows, stores and writes.
 * Each test gets a fresh dialog from Open, built on a copy of the fixture's 40-node tree or on no
 * tree. The fixture's MessageBoxScript and FileDialogScriptScope answer and record every box and
 * file dialog the dialog raises. The last tests follow the order in which sheets, pages and tree
 * copies go when the dialog is destroyed.
 */
#include "dendrix/treevisualizerdlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/platform/numbers.h"
#include "dendrix/classsummarypage.h"
#include "dendrix/errorsummarypage.h"
#include "dendrix/nodedetails.h"
#include "dendrix/rulesummarypage.h"
#include "dendrix/textdlg.h"
#include "gui/platform/controls.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qtgeometry.h"
#include "testing/archivebytes.h"
#include "testing/filedialogscript.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"
#include "testing/mouseinput.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

using testing_support::BuildTree;
using testing_support::Bytes;
using testing_support::FileDialogScriptScope;
using testing_support::MessageBoxScript;
using testing_support::ModalScriptScope;
using testing_support::operator+;

// The View menu's items whose check mark and greying the tests follow.
constexpr int kViewItems[] = {
    CTreeVisualizerDlg::ID_MINI_NODE,    CTreeVisualizerDlg::ID_DETAIL_NODE,
    CTreeVisualizerDlg::ID_NODE_NAME,    CTreeVisualizerDlg::ID_NODE_GAIN,
    CTreeVisualizerDlg::ID_NODE_ITEMS,   CTreeVisualizerDlg::ID_NODE_ERRORS,
    CTreeVisualizerDlg::ID_NODE_LEAF_NO, CTreeVisualizerDlg::ID_PATH_NAME,
    CTreeVisualizerDlg::ID_PATH_MAIN,    CTreeVisualizerDlg::ID_PATH_ALL};

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, since the
// stream reads nothing from an unopened buffer.
Bytes FileBytes(const std::string& strPath) {
  std::ifstream file(strPath, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Creates or truncates the file and writes the bytes unchanged. The tests use it to plant tree
// files, damaged ones included, for the open command to read.
void WriteBytes(const std::string& strPath, const Bytes& bytes) {
  std::ofstream file(strPath, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The fixture tree stays with the test; each dialog works on a copy of it, so the tests change the
// fixture tree freely before Open.
class TreeVisualizerDlgTest : public testing::Test {
 protected:
  // Every test starts from the same tree of 40 nodes. Its class box holds a blank entry and three
  // classes.
  TreeVisualizerDlgTest() : m_pTree(BuildTree(40, 3, 3)) {}

  // Any earlier dialog is destroyed when a new one replaces it. A null tree skips SetContour, so
  // the dialog runs with no tree. show() keeps the dialog non-modal, so the test goes on running
  // while it is up.
  void Open(const CTContour* pTree) {
    m_pDlg = std::make_unique<CTreeVisualizerDlg>();
    if (pTree != nullptr) {
      m_pDlg->SetContour(pTree);
    }
    m_pDlg->show();
  }
  // The menu actions are named by their command id as a decimal string, which is how findChild
  // finds them here and in the other tests.
  QAction* Item(int nID) const { return m_pDlg->findChild<QAction*>(QString::number(nID)); }
  // trigger() on a greyed action does nothing. The View menu test relies on that to show a greyed
  // option cannot be flipped.
  void Command(int nID) { Item(nID)->trigger(); }
  std::string Text(int nID) const { return GetControlText(FindControl(m_pDlg.get(), nID)); }
  // The class chooser is found by its control id, 5062.
  QComboBox* ClassBox() const { return FindControl<QComboBox>(m_pDlg.get(), 5062); }
  // Each View item as "+" checked or "-" not, then "e" enabled or "g" greyed.
  std::vector<std::string> ViewStates() const {
    std::vector<std::string> states;
    // One entry per id of kViewItems, in the order of that list, so the expected vectors in the
    // tests line up with its columns.
    for (const int nID : kViewItems) {
      const QAction* pItem = Item(nID);
      states.push_back(std::string(pItem->isChecked() ? "+" : "-") +
                       (pItem->isEnabled() ? "e" : "g"));
    }
    return states;
  }
  // Aims two pixels inside the top-left corner of the node's box, in the view coordinates
  // GetNodeViewRect gives, so the point lands on that node and not on its outline.
  void MoveMouseTo(int nNode) {
    CTreeChart& chart = m_pDlg->GetChart();
    testing_support::SendMouseMove(chart,
                                   ToQRect(chart.GetNodeViewRect(nNode)).topLeft() + QPoint(2, 2));
  }
  // The files go into the fixture's temporary folder, which QTemporaryDir removes when the fixture
  // goes.
  std::string TreePath(const char* pszName) const {
    return m_folder.filePath(QString::fromLatin1(pszName)).toStdString();
  }

  std::unique_ptr<CTContour> m_pTree;
  std::unique_ptr<CTreeVisualizerDlg> m_pDlg;
  QTemporaryDir m_folder;
  // Answers and records every message box raised during the test. A test that expects a box checks
  // its text here, and others check that none was shown.
  MessageBoxScript m_boxes;
  // Hands the queued paths to the file dialogs in order and records each request, filter included.
  FileDialogScriptScope m_files;
};

// The class box holds a blank entry first, then the tree's classes. It can be typed into, but
// typed text adds no entry.
TEST_F(TreeVisualizerDlgTest, StartsInMiniModeWithTheTreesCountAndClasses) {
  Open(m_pTree.get());
  EXPECT_EQ(m_pDlg->windowTitle(), QStringLiteral("Tree Visualizer"));
  // SetContour copies the tree, so the dialog's pointer differs from the fixture's.
  EXPECT_NE(m_pDlg->GetContour(), m_pTree.get()) << "a copy of its own";
  // The count label shows the 40 nodes of the fixture tree.
  EXPECT_EQ(Text(5072), "40");
  QComboBox* pClasses = ClassBox();
  ASSERT_EQ(pClasses->count(), 4);
  EXPECT_EQ(pClasses->itemText(0), QStringLiteral(" "));
  EXPECT_EQ(pClasses->itemText(3), QStringLiteral("class2"));
  EXPECT_EQ(pClasses->currentIndex(), 0);
  EXPECT_TRUE(pClasses->isEditable());
  EXPECT_EQ(pClasses->insertPolicy(), QComboBox::NoInsert);
  // These two controls show only once a class is chosen; 5063 is the legend, as the next test
  // shows.
  EXPECT_FALSE(FindControl(m_pDlg.get(), 5063)->isVisible());
  EXPECT_FALSE(FindControl(m_pDlg.get(), 5064)->isVisible());
  // The five status fields hold a single space until a node is hovered.
  for (const int nID : {5015, 5016, 5017, 5018, 5019}) {
    EXPECT_EQ(Text(nID), " ") << nID;
  }
  // The drawing is found by its object name, "455", and must be the very chart the dialog holds.
  CTreeChart* pChart = m_pDlg->findChild<CTreeChart*>(QStringLiteral("455"));
  ASSERT_EQ(pChart, &m_pDlg->GetChart());
  EXPECT_TRUE(pChart->isVisible());
  // A Mini box is 8 pixels wide; Detail boxes are 75, as the next test checks.
  EXPECT_EQ(pChart->GetNodeRect(0).Width(), 8) << "Mini boxes";
  // The drawing fills the black frame but for its outline.
  CRect rcFrame = FromQRect(FindControl(m_pDlg.get(), 5014)->geometry());
  rcFrame.DeflateRect(1, 1);
  EXPECT_EQ(FromQRect(pChart->geometry()), rcFrame);
  // The hidden controls stay hidden.
  for (const int nID : {5030, 5038, 5040, 5055, 5061, 5065, 5066, 5069}) {
    EXPECT_FALSE(FindControl(m_pDlg.get(), nID)->isVisible()) << nID;
  }
}

// In Mini mode the name, gain, items, errors and path-name options are greyed, while leaf number,
// main path and all paths stay live. Detail makes them all live.
TEST_F(TreeVisualizerDlgTest, TheViewMenuFollowsTheModeAndTheOptions) {
  Open(m_pTree.get());
  using States = std::vector<std::string>;
  //          Mini  Detail Name  Gain  Items Errors LeafNo PathName Main  All
  EXPECT_EQ(ViewStates(), (States{"+e", "-e", "+g", "-g", "-g", "-g", "-e", "+g", "-e", "-e"}));

  // Gain is greyed in Mini mode, so triggering it changes nothing. The next two options are live
  // and turn on.
  Command(CTreeVisualizerDlg::ID_NODE_GAIN);  // greyed: nothing happens
  Command(CTreeVisualizerDlg::ID_NODE_LEAF_NO);
  Command(CTreeVisualizerDlg::ID_PATH_ALL);
  EXPECT_EQ(ViewStates(), (States{"+e", "-e", "+g", "-g", "-g", "-g", "+e", "+g", "-e", "+e"}));

  // Detail swaps the mode marks and enables every option; the marks set so far stay.
  Command(CTreeVisualizerDlg::ID_DETAIL_NODE);
  EXPECT_EQ(ViewStates(), (States{"-e", "+e", "+e", "-e", "-e", "-e", "+e", "+e", "-e", "+e"}));
  EXPECT_EQ(m_pDlg->GetChart().GetNodeRect(0).Width(), 75);
  // In Detail mode, Gain turns on and Name and Path Name turn off, which the next states show
  // column by column.
  Command(CTreeVisualizerDlg::ID_NODE_GAIN);
  Command(CTreeVisualizerDlg::ID_NODE_NAME);
  Command(CTreeVisualizerDlg::ID_PATH_NAME);
  EXPECT_EQ(ViewStates(), (States{"-e", "+e", "-e", "+e", "-e", "-e", "+e", "-e", "-e", "+e"}));
  // Detail again rebuilds the drawing: the root is centred anew.
  m_pDlg->GetChart().Scroll(Qt::Horizontal, ScrollCode::LineRight);
  const CPoint scrolled = m_pDlg->GetChart().GetScrollPosition();
  Command(CTreeVisualizerDlg::ID_DETAIL_NODE);
  EXPECT_EQ(m_pDlg->GetChart().GetScrollPosition().x, scrolled.x - 1);

  // Back in Mini mode the marks chosen in Detail are kept (Name off, Gain on, Path Name off) but
  // greyed again, and the boxes shrink back to 8.
  Command(CTreeVisualizerDlg::ID_MINI_NODE);
  EXPECT_EQ(ViewStates(), (States{"+e", "-e", "-g", "+g", "-g", "-g", "+e", "-g", "-e", "+e"}));
  EXPECT_EQ(m_pDlg->GetChart().GetNodeRect(0).Width(), 8);
}

TEST_F(TreeVisualizerDlgTest, ChoosingAClassShowsTheLegendAndColoursTheLeaves) {
  Open(m_pTree.get());
  CTreeChart& chart = m_pDlg->GetChart();
  // Finds the first leaf in node order. The fixture tree has leaves, so the walk ends.
  int nLeaf = 0;
  while (m_pTree->GetNode(nLeaf)->m_nType != CTNode::kLeaf) {
    ++nLeaf;
  }
  // Samples a pixel three in from the corner of the leaf box on the rendered view. GetNodeRect is
  // in drawing coordinates, so the scroll position is taken off first.
  const auto leafFill = [&] {
    CRect rect = chart.GetNodeRect(nLeaf);
    rect.OffsetRect(-chart.GetScrollPosition().x, -chart.GetScrollPosition().y);
    return FromQColor(chart.Render().pixelColor(rect.left + 3, rect.top + 3));
  };
  // With no class chosen, a leaf is filled pure red.
  EXPECT_EQ(leafFill(), RGB(255, 0, 0));

  // Leaf 0 holds 10 cases, all of class 0.
  ClassBox()->setCurrentIndex(1);
  // Entry 1 of the box is class 0, the first class after the blank entry.
  QWidget* pLegend = FindControl(m_pDlg.get(), 5063);
  EXPECT_TRUE(pLegend->isVisible());
  EXPECT_TRUE(FindControl(m_pDlg.get(), 5064)->isVisible());
  // The leaf holds only cases of class 0, and that full share takes the first colour of the scale.
  EXPECT_EQ(leafFill(), CTreeChart::kShareScale[0]);
  // The legend is split into four equal parts, one colour each, left to right in scale order. For
  // a width of 200, each quarter is 50 wide and the samples fall at x = 25, 75, 125 and 175.
  const QImage legend = pLegend->grab().toImage();
  const int nQuarter = legend.width() / 4;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(FromQColor(legend.pixelColor(i * nQuarter + nQuarter / 2, legend.height() / 2)),
              CTreeChart::kShareScale[i])
        << i;
  }
  ClassBox()->setCurrentIndex(2);
  // Class 1 has none of the leaf's cases, which takes the last of the four colours.
  EXPECT_EQ(leafFill(), CTreeChart::kShareScale[3]);

  // The blank entry hides the legend again and puts back the plain red fill.
  ClassBox()->setCurrentIndex(0);
  EXPECT_FALSE(pLegend->isVisible());
  EXPECT_FALSE(FindControl(m_pDlg.get(), 5064)->isVisible());
  EXPECT_EQ(leafFill(), RGB(255, 0, 0));

  // A typed name adds no entry.
  QTest::keyClicks(ClassBox()->lineEdit(), QStringLiteral("no such class"));
  QTest::keyClick(ClassBox()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(ClassBox()->count(), 4);
  EXPECT_GE(ClassBox()->currentIndex(), 0);
}

TEST_F(TreeVisualizerDlgTest, TheClassBoxShowsALongClassNameFromItsStart) {
  // A tree with two long class names; entry 2 of the box is the second of them,
  // "no-recurrence-events".
  const auto pTree = BuildTree({"deg-malig"}, {"recurrence-events", "no-recurrence-events"},
                               {{0, 0, "no-recurrence-events", 286, {85, 201}, {}}});
  Open(pTree.get());
  QComboBox* pClasses = ClassBox();
  // Picked from the list as the user picks it, twice, and chosen by the program.
  const auto pick = [pClasses](int nEntry) {
    pClasses->showPopup();
    QAbstractItemView* pView = pClasses->view();
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, {},
                      pView->visualRect(pView->model()->index(nEntry, 0)).center());
  };
  // Picking the same entry twice checks that the second pick, which changes no index, also leaves
  // the cursor at the start of the text.
  for (int nTimes = 0; nTimes < 2; ++nTimes) {
    pick(2);
    ASSERT_EQ(pClasses->currentIndex(), 2);
    EXPECT_EQ(pClasses->lineEdit()->text(), QStringLiteral("no-recurrence-events"));
    EXPECT_EQ(pClasses->lineEdit()->cursorPosition(), 0) << nTimes;
  }
  // A choice made by the program must also show the name from its first letter.
  pClasses->setCurrentIndex(1);
  EXPECT_EQ(pClasses->lineEdit()->cursorPosition(), 0);
}

TEST_F(TreeVisualizerDlgTest, HoverShowsTheNodesNameGainErrorsAndItems) {
  // The last gain of node 1 is set to 0.2817 so that the hover line shows it rounded to two
  // places, "G=0.28". It is set before Open so that the dialog's copy holds it too.
  m_pTree->GetNode(1)->m_pfGain.back() = 0.2817f;
  Open(m_pTree.get());
  // Reads the node from the dialog's copy, which is where the hover text comes from.
  const CTNode& test = *m_pDlg->GetContour()->GetNode(1);
  ASSERT_NE(test.m_nType, CTNode::kLeaf);
  MoveMouseTo(1);
  // The drawing posts its hover note instead of calling the dialog at once, so the fields stay
  // blank until the event queue runs.
  EXPECT_EQ(Text(5015), " ") << "the note is posted";
  QCoreApplication::processEvents();
  EXPECT_EQ(Text(5015), test.m_strName);
  // An inner node shows G, E and I, each to two places and each followed by two spaces; a leaf
  // shows only E and I.
  EXPECT_EQ(Text(5019), "G=0.28  E=" + FormatFixed(test.m_fErrors, 2) +
                            "  I=" + FormatFixed(test.m_fItems, 2) + "  ");

  // In this tree the last node is a leaf, which the assert confirms before the hover.
  const int nLeaf = m_pTree->GetNodeCount() - 1;
  const CTNode& leaf = *m_pDlg->GetContour()->GetNode(nLeaf);
  ASSERT_EQ(leaf.m_nType, CTNode::kLeaf);
  MoveMouseTo(nLeaf);
  QCoreApplication::processEvents();
  EXPECT_EQ(Text(5015), leaf.m_strName);
  EXPECT_EQ(Text(5019),
            "E=" + FormatFixed(leaf.m_fErrors, 2) + "  I=" + FormatFixed(leaf.m_fItems, 2) + "  ");

  // The point (1, 1) lies on no node, and moving there blanks all five fields again.
  testing_support::SendMouseMove(m_pDlg->GetChart(), QPoint(1, 1));
  QCoreApplication::processEvents();
  for (const int nID : {5015, 5016, 5017, 5018, 5019}) {
    EXPECT_EQ(Text(nID), " ") << nID;
  }
}

TEST_F(TreeVisualizerDlgTest, ARightClickOnTheDrawingPopsUpTheViewMenu) {
  Open(m_pTree.get());
  QWidget& chart = m_pDlg->GetChart();
  // The event carries both the widget point and its global position, as a real right click would.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                          chart.mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(&chart, &event);
  // The menu pops up without blocking, so it is already visible when sendEvent returns. Closing it
  // keeps it from outliving the test.
  EXPECT_TRUE(m_pDlg->GetViewMenu()->isVisible());
  m_pDlg->GetViewMenu()->close();
}

TEST_F(TreeVisualizerDlgTest, TheTextReportShowsEachLineEndAsOneBreak) {
  // The text mixes a CRLF and a bare LF line end.
  m_pTree->SetText("outlook = sunny: yes\r\nhumidity > 75: no\nend");
  Open(m_pTree.get());
  std::string strStored;
  QString shown;
  QString caption;
  // The script runs while the text dialog is up, so its caption, stored text and shown text are
  // read there, before the dialog ends.
  const ModalScriptScope script([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    if (auto* pText = dynamic_cast<CTextDlg*>(&dialog)) {
      strStored = pText->GetText();
      shown = FindControl<QPlainTextEdit>(pText, 5073)->toPlainText();
      pText->findChild<QAction*>(QStringLiteral("559"))->trigger();
    }
  });
  Command(CTreeVisualizerDlg::ID_REPORT_TEXT);
  EXPECT_EQ(script.GetRuns(), 1);
  EXPECT_EQ(caption, QStringLiteral("Text Result"));
  // Every LF is stored as CRLF, so the existing "\r\n" becomes "\r\r\n" and the bare "\n" becomes
  // "\r\n".
  EXPECT_EQ(strStored, "outlook = sunny: yes\r\r\nhumidity > 75: no\r\nend");
  // The edit shows each stored line end, "\r\r\n" included, as a single break.
  EXPECT_EQ(shown, QStringLiteral("outlook = sunny: yes\nhumidity > 75: no\nend"));
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

TEST_F(TreeVisualizerDlgTest, ATreeFileRoundTripsByteForByte) {
  Open(m_pTree.get());
  const std::string strSaved = TreePath("credit.tree");
  // The save dialog is handed this path, which already carries the .tree extension.
  m_files.Queue(strSaved);
  Command(CTreeVisualizerDlg::ID_SAVE_TREE);
  const Bytes saved = FileBytes(strSaved);
  // The file holds exactly what StoreObject gives for the dialog's copy of the tree.
  EXPECT_EQ(saved, testing_support::StoreObject(m_pDlg->GetContour()));
  // The file starts with a fixed six-byte prefix followed by the class name, checked byte for
  // byte.
  const Bytes header =
      testing_support::Hex("FF FF 01 00 09 00") + testing_support::Text("CTContour");
  // The size check keeps std::equal from reading past the end of a short file.
  ASSERT_GT(saved.size(), header.size());
  EXPECT_TRUE(std::equal(header.begin(), header.end(), saved.begin()));
  EXPECT_EQ(m_files.GetRequests().at(0).strFilter,
            "Tree File (*.tree)|*.tree|All Files (*.*)|*.*||");

  // Opening the saved file puts a new tree in the dialog. The old copy is kept alive, since sheets
  // may still point into it.
  CTContour* pShown = m_pDlg->GetContour();
  m_files.Queue(strSaved);
  Command(CTreeVisualizerDlg::ID_OPEN_TREE);
  EXPECT_NE(m_pDlg->GetContour(), pShown);
  EXPECT_EQ(pShown->GetNodeCount(), 40) << "the replaced tree lives on";
  const std::string strAgain = TreePath("again.tree");
  m_files.Queue(strAgain);
  Command(CTreeVisualizerDlg::ID_SAVE_TREE);
  // Saving the reloaded tree gives the same bytes, so the file survives a load and store
  // unchanged.
  EXPECT_EQ(FileBytes(strAgain), saved);
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

TEST_F(TreeVisualizerDlgTest, OpeningATreeShowsItFromTheStart) {
  Open(m_pTree.get());
  // A class is chosen first, so that the check below can show that opening a file clears the
  // choice.
  ClassBox()->setCurrentIndex(3);
  // A tree of 7 nodes; its class box holds the blank entry and two classes.
  const auto pOther = BuildTree(7, 2, 2);
  const std::string strPath = TreePath("other.tree");
  WriteBytes(strPath, testing_support::StoreObject(pOther.get()));
  m_files.Queue(strPath);
  Command(CTreeVisualizerDlg::ID_OPEN_TREE);
  EXPECT_EQ(Text(5072), "7");
  EXPECT_EQ(ClassBox()->count(), 3);
  EXPECT_EQ(ClassBox()->currentIndex(), 0);
  EXPECT_FALSE(FindControl(m_pDlg.get(), 5063)->isVisible()) << "no class is chosen";
  // Hit-testing the top-left corner of node 6's box finds node 6, so the drawing's boxes now come
  // from the opened tree.
  EXPECT_EQ(m_pDlg->GetChart().HitTest(m_pDlg->GetChart().GetNodeRect(6).TopLeft()), 6);
  // Rendering the drawing of the opened tree must run through; the test only needs it to return.
  m_pDlg->GetChart().Render();
}

TEST_F(TreeVisualizerDlgTest, ABadTreeFileIsRefusedAndTheTreeStays) {
  Open(m_pTree.get());
  const Bytes good = testing_support::StoreObject(m_pTree.get());
  // A 7-node tree whose node 3 has a NaN position, which the loader must refuse.
  auto pDamaged = BuildTree(7, 2);
  pDamaged->GetNode(3)->m_fRelPos = std::numeric_limits<float>::quiet_NaN();
  // A file cut in half, a stored node in place of a tree, a tree with a NaN position, and an empty
  // file.
  const struct {
    const char* pszName;
    Bytes bytes;
  } files[] = {
      {"cut.tree",
       Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"node.tree", testing_support::StoreObject(m_pTree->GetNode(0))},
      {"nan.tree", testing_support::StoreObject(pDamaged.get())},
      {"empty.tree", Bytes()},
  };
  CTContour* pShown = m_pDlg->GetContour();
  for (const auto& file : files) {
    SCOPED_TRACE(file.pszName);
    // Each file gets its own script, so each one's message count starts at zero.
    const MessageBoxScript boxes;
    WriteBytes(TreePath(file.pszName), file.bytes);
    m_files.Queue(TreePath(file.pszName));
    Command(CTreeVisualizerDlg::ID_OPEN_TREE);
    // Each bad file gives exactly one box, starting "Archive error: ", and the tree shown stays
    // the same object.
    ASSERT_EQ(boxes.GetTexts().size(), 1u);
    EXPECT_EQ(boxes.GetTexts()[0].rfind("Archive error: ", 0), 0u) << boxes.GetTexts()[0];
    EXPECT_EQ(m_pDlg->GetContour(), pShown);
  }
  const MessageBoxScript boxes;
  // A missing file also gives one box, whose text is not checked, and the tree stays as well.
  m_files.Queue(TreePath("missing.tree"));
  Command(CTreeVisualizerDlg::ID_OPEN_TREE);
  EXPECT_EQ(boxes.GetTexts().size(), 1u);
  EXPECT_EQ(m_pDlg->GetContour(), pShown);
  // The count label still shows the 40 nodes of the tree kept on screen.
  EXPECT_EQ(Text(5072), "40");
}

TEST_F(TreeVisualizerDlgTest, SavingAsksBeforeReplacingTheFileItNamedItself) {
  Open(m_pTree.get());
  // The typed name has no extension. The dialog adds ".tree" itself, and because the final name
  // was not the user's own, it asks before replacing an existing file.
  const std::string strTyped = TreePath("mytree");
  const std::string strFile = strTyped + ".tree";
  WriteBytes(strFile, testing_support::Text("keep me"));
  m_files.Queue(strTyped);
  // Answering No to the Yes/No/Cancel question leaves the old file as it was.
  m_boxes.Queue(MessageAnswer::No);
  Command(CTreeVisualizerDlg::ID_SAVE_TREE);
  ASSERT_EQ(m_boxes.GetTexts().size(), 1u);
  EXPECT_EQ(m_boxes.GetShown()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(FileBytes(strFile), testing_support::Text("keep me"));

  m_files.Queue(strTyped);
  // Answering Yes replaces the file with the stored tree.
  m_boxes.Queue(MessageAnswer::Yes);
  Command(CTreeVisualizerDlg::ID_SAVE_TREE);
  EXPECT_EQ(FileBytes(strFile), testing_support::StoreObject(m_pDlg->GetContour()));

  // A name that holds ".tree" is the user's own choice: no question.
  m_files.Queue(strFile);
  // The count of boxes stays at 2, so no question was asked.
  Command(CTreeVisualizerDlg::ID_SAVE_TREE);
  EXPECT_EQ(m_boxes.GetTexts().size(), 2u);

  // A folder that does not exist makes the save fail with a box.
  m_files.Queue(TreePath("no/such/folder/x.tree"));
  Command(CTreeVisualizerDlg::ID_SAVE_TREE);
  EXPECT_EQ(m_boxes.GetTexts().back(), "Couldn't create the file!");
}

// A page that notes, when it goes, whether its sheet went before it, and
// reads the tree it points into.
class ProbePage : public CPropertyPage {
 public:
  // The log line reads "<name> before|after its sheet, <n> nodes".
  ProbePage(const CTContour* pTree, CPropertySheet* pSheet, std::vector<std::string>& log,
            std::string strName)
      : m_pTree(pTree), m_pSheet(pSheet), m_log(log), m_strName(std::move(strName)) {}
  // The QPointer turns null once the sheet is destroyed, so "after" means the sheet went first.
  // Reading the node count shows the tree the page points into still lives.
  ~ProbePage() override {
    m_log.push_back(m_strName + (m_pSheet.isNull() ? " after" : " before") + " its sheet, " +
                    std::to_string(m_pTree->GetNodeCount()) + " nodes");
  }

 private:
  const CTContour* m_pTree;
  // Tracks the sheet's destruction without owning the sheet.
  QPointer<CPropertySheet> m_pSheet;
  // The log belongs to the test and must outlive the dialog that destroys the page.
  std::vector<std::string>& m_log;
  std::string m_strName;
};

// Makes a sheet of nKinds probe pages, named "<strName> page 0", "page 1" and so on. The list owns
// each page under its kind index, and the sheet only shows the pages. The sheet is created and
// then handed to the list as well.
void AddProbeSheet(CSheetList& sheets, QWidget* pOwner, const CTContour* pTree,
                   std::vector<std::string>& log, const std::string& strName, int nKinds) {
  auto pSheet = std::make_unique<CPropertySheet>(strName, pOwner);
  for (int nKind = 0; nKind < nKinds; ++nKind) {
    auto pPage = std::make_unique<ProbePage>(pTree, pSheet.get(), log,
                                             strName + " page " + std::to_string(nKind));
    pSheet->AddPage(pPage.get());
    sheets.AddPage(nKind, std::move(pPage));
  }
  pSheet->Create();
  sheets.AddSheet(std::move(pSheet));
}

TEST_F(TreeVisualizerDlgTest, SheetsGoFirstThenPagesAndTheTreesLast) {
  Open(m_pTree.get());
  std::vector<std::string> log;
  CTContour* pFirst = m_pDlg->GetContour();
  // A Summary sheet with one page of each of the three summary kinds, reading the dialog's first
  // tree.
  AddProbeSheet(m_pDlg->GetSummarySheets(), m_pDlg.get(), pFirst, log, "Summary",
                kSummaryPageKinds);
  // A Node Details sheet is kept by the chart's own list, not by the dialog's.
  AddProbeSheet(m_pDlg->GetChart().GetDetailSheets(), m_pDlg.get(), pFirst, log, "Details",
                kNodeDetailsPageKinds);
  // A tree file replaces the tree shown; the sheets keep reading the first.
  const std::string strPath = TreePath("next.tree");
  WriteBytes(strPath, testing_support::StoreObject(m_pTree.get()));
  m_files.Queue(strPath);
  // The opened file replaces the tree shown. The "Next" sheet reads the new copy, while the first
  // two sheets keep reading the old one.
  Command(CTreeVisualizerDlg::ID_OPEN_TREE);
  ASSERT_NE(m_pDlg->GetContour(), pFirst);
  AddProbeSheet(m_pDlg->GetSummarySheets(), m_pDlg.get(), m_pDlg->GetContour(), log, "Next", 1);

  // Destroying the dialog destroys every sheet, then every page, then both tree copies.
  m_pDlg.reset();
  // Every page goes after its sheet and still reads 40 nodes, so both trees were alive. The
  // Summary list deletes its pages kind by kind, in the order they were added within each kind,
  // which puts "Next page 0" between Summary pages 0 and 1. The chart's Details pages come after.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Summary page 0 after its sheet, 40 nodes",
                     "Next page 0 after its sheet, 40 nodes",
                     "Summary page 1 after its sheet, 40 nodes",
                     "Summary page 2 after its sheet, 40 nodes",
                     "Details page 0 after its sheet, 40 nodes",
                     "Details page 1 after its sheet, 40 nodes",
                 }));
  // No top-level window is left showing once the dialog is gone.
  for (const QWidget* pWindow : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(pWindow->isVisible()) << pWindow->windowTitle().toStdString();
  }
}

TEST_F(TreeVisualizerDlgTest, EverySummaryIsAnotherSheetOfThreePagesOnTheDialogsTree) {
  Open(m_pTree.get());
  // Each Summary command opens one more sheet and never reuses an open one.
  Command(CTreeVisualizerDlg::ID_REPORT_SUMMARY);
  Command(CTreeVisualizerDlg::ID_REPORT_SUMMARY);
  CSheetList& sheets = m_pDlg->GetSummarySheets();
  ASSERT_EQ(sheets.GetSheetCount(), 2);
  CPropertySheet& sheet = *sheets.GetSheet(1);
  EXPECT_NE(&sheet, sheets.GetSheet(0));
  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Summary"));
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_TRUE(sheet.isWindow());
  // The sheet is a window of its own, yet it has the dialog as its parent, which is what lets it
  // go with the dialog.
  EXPECT_EQ(sheet.parentWidget(), m_pDlg.get());
  ASSERT_EQ(sheet.GetPageCount(), 3);
  EXPECT_NE(qobject_cast<CClassSummaryPage*>(sheet.GetPage(0)), nullptr);
  EXPECT_NE(qobject_cast<CErrorSummaryPage*>(sheet.GetPage(1)), nullptr);
  EXPECT_NE(qobject_cast<CRuleSummaryPage*>(sheet.GetPage(2)), nullptr);
  EXPECT_EQ(sheet.GetTabControl()->tabText(2), QStringLiteral("Rule Summary"));
  // The first page is set up when the sheet shows; the last is not set up until it is activated.
  EXPECT_TRUE(sheet.GetPage(0)->IsInitialized());
  EXPECT_FALSE(sheet.GetPage(2)->IsInitialized());
  // The pages read the dialog's copy of the tree: its 27 leaves.
  sheet.SetActivePage(2);
  EXPECT_EQ(FindControl<QListWidget>(sheet.GetPage(2), 5003)->count(), 27);

  // A click on a node opens its Node Details, a window of the dialog too.
  CTreeChart& chart = m_pDlg->GetChart();
  // A click on node 4 opens one Node Details sheet, parented to the dialog, and points the chart's
  // hover node at node 4 of the dialog's copy.
  testing_support::SendClick(chart, ToQRect(chart.GetNodeViewRect(4)).center());
  ASSERT_EQ(chart.GetDetailSheets().GetSheetCount(), 1);
  EXPECT_EQ(chart.GetDetailSheets().GetSheet(0)->parentWidget(), m_pDlg.get());
  EXPECT_EQ(chart.m_pHoverNode, m_pDlg->GetContour()->GetNode(4));
}

TEST_F(TreeVisualizerDlgTest, EnterEscapeAndCloseVisualizerEndTheDialog) {
  // Return accepts and Escape rejects. Close Visualizer leaves result 0, the same value as
  // QDialog::Rejected.
  const struct {
    std::function<void(CTreeVisualizerDlg&)> end;
    int nResult;
  } cases[] = {
      {[](CTreeVisualizerDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Return); }, QDialog::Accepted},
      {[](CTreeVisualizerDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }, QDialog::Rejected},
      {[](CTreeVisualizerDlg& dlg) { dlg.findChild<QAction*>(QStringLiteral("532"))->trigger(); },
       0},
  };
  for (const auto& c : cases) {
    CTreeVisualizerDlg dlg;
    dlg.SetContour(m_pTree.get());
    // A result of -1 beforehand shows that each way of ending really sets one.
    dlg.setResult(-1);
    dlg.show();
    c.end(dlg);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), c.nResult);
  }
}

TEST_F(TreeVisualizerDlgTest, WithoutATreeTheReportsAndSavingSaySo) {
  Open(nullptr);
  EXPECT_FALSE(ClassBox()->isEnabled());
  // A dialog without a tree never places the chart anywhere, so the chart has no parent.
  EXPECT_EQ(m_pDlg->GetChart().parentWidget(), nullptr) << "no drawing";
  Command(CTreeVisualizerDlg::ID_REPORT_SUMMARY);
  Command(CTreeVisualizerDlg::ID_REPORT_TEXT);
  Command(CTreeVisualizerDlg::ID_SAVE_TREE);
  // All three commands stop at the same message, kNoTreeMessage, before any file dialog is asked
  // for.
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>(3, "ERROR: There is no tree"));
  EXPECT_TRUE(m_files.GetRequests().empty());

  // The hidden 2D button builds no drawing without a tree either.
  auto* p2D = FindControl<QPushButton>(m_pDlg.get(), 5065);
  // The hidden button is enabled by hand, since a disabled button ignores click().
  p2D->setEnabled(true);
  p2D->click();
  EXPECT_EQ(m_pDlg->GetChart().parentWidget(), nullptr);
}

TEST_F(TreeVisualizerDlgTest, TheHiddenControlsWorkLikeTheMenuButLeaveItsMarks) {
  Open(m_pTree.get());
  auto* pModes = FindControl<QListWidget>(m_pDlg.get(), 5038);
  // The hidden mode list holds Mini and Detail, in that order.
  ASSERT_EQ(pModes->count(), 2);
  EXPECT_EQ(pModes->item(1)->text(), QStringLiteral("Detail Node"));
  auto* p2D = FindControl<QPushButton>(m_pDlg.get(), 5065);
  EXPECT_FALSE(p2D->isEnabled());
  p2D->setEnabled(true);
  // Choosing Detail in the list and pressing 2D builds the Detail drawing, with boxes 75 wide.
  pModes->setCurrentRow(1);
  p2D->click();
  EXPECT_EQ(m_pDlg->GetChart().GetNodeRect(0).Width(), 75);
  auto* pGain = FindControl<QPushButton>(m_pDlg.get(), 5058);
  // Asked for as a push button, id 5058 finds nothing, since it is a check box.
  EXPECT_EQ(pGain, nullptr) << "a check box, not a button";
  QAbstractButton* pGainBox = FindControl<QAbstractButton>(m_pDlg.get(), 5058);
  ASSERT_TRUE(pGainBox->isEnabled());
  // The check box flips the gain flag but leaves the menu's mark unset.
  pGainBox->click();
  EXPECT_FALSE(Item(CTreeVisualizerDlg::ID_NODE_GAIN)->isChecked());
  // The menu then flips the flag back.
  Command(CTreeVisualizerDlg::ID_DETAIL_NODE);
  Command(CTreeVisualizerDlg::ID_NODE_GAIN);
  EXPECT_FALSE(Item(CTreeVisualizerDlg::ID_NODE_GAIN)->isChecked());

  // The hidden Summary button does what the menu does.
  FindControl<QPushButton>(m_pDlg.get(), 5040)->click();
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

}  // namespace
}  // namespace dendrix
