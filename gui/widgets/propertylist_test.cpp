/*
 * Tests the property list widget through a fixture that owns the items and drives the list with
 * real mouse and key events. In most tests a list is built, items are added, and the list is
 * painted once so the rows get their layout. Each test then presses, clicks, drags or emits an
 * editor's signal and checks the divider, the row rectangles, painted pixels, where the editor
 * sits, and the item's stored value and choice index. Modal colour and font dialogs are answered
 * by ModalScriptScope callbacks. File dialogs take their answers from a FileDialogScriptScope
 * queue, which also records each request.
 */
#include "gui/widgets/propertylist.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <memory>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/qtgeometry.h"
#include "testing/filedialogscript.h"
#include "testing/modalscript.h"

namespace {

using testing_support::FileDialogScriptScope;
using testing_support::ModalScriptScope;

// The same list built with the classifier style, so every fixture test can also run against that
// look.
class ClassifierList : public CPropertyList {
 public:
  ClassifierList() : CPropertyList(PropertyListStyle::Classifier()) {}
};

// A list whose client area is 200 wide, with the owner's items.
template <typename List>
class ListFixture {
 public:
  // The widget is sized to twice the frame width more than the wanted area, so the viewport is
  // exactly 200 x 130; with a frame of 1 the widget is 202 x 132. With the scroll bar turned off,
  // it takes none of that width.
  ListFixture() {
    m_list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list.resize(200 + 2 * m_list.frameWidth(), 130 + 2 * m_list.frameWidth());
    m_list.show();
  }
  // The fixture keeps the item alive and the list gets only its raw pointer; the returned pointer
  // lets a test read the value the list stores back into it.
  CPropertyItem* Add(const std::string& strName, const std::string& strValue, int nKind,
                     const std::string& strOptions = {}) {
    m_items.push_back(std::make_unique<CPropertyItem>(strName, strValue, nKind, strOptions));
    m_list.AddItem(m_items.back().get());
    return m_items.back().get();
  }
  // Paints the client area as the screen would show it.
  QImage Paint() {
    QApplication::processEvents();  // lays the rows out
    return m_list.viewport()->grab().toImage();
  }
  void Press(int x, int y) {
    QTest::mousePress(m_list.viewport(), Qt::LeftButton, {}, QPoint(x, y));
  }
  void Move(int x, int y) { QTest::mouseMove(m_list.viewport(), QPoint(x, y)); }
  void Release(int x, int y) {
    QTest::mouseRelease(m_list.viewport(), Qt::LeftButton, {}, QPoint(x, y));
  }
  // Press and release at one point with no move between them, so the list takes it as a click on
  // the row, not as a divider drag.
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // The row's editor lost the focus to another window.
  void LeaveEditor(QWidget* pEditor) {
    // Sent synchronously, so the list has already handled the focus loss when the next check runs.
    QFocusEvent leave(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(pEditor, &leave);
  }
  // The editors are looked up by their control ids and are null until the list has made them,
  // which the null checks in the tests rely on.
  QComboBox* Combo() { return FindControl<QComboBox>(&m_list, 712); }
  QLineEdit* Edit() { return FindControl<QLineEdit>(&m_list, 713); }
  QPushButton* Button() { return FindControl<QPushButton>(&m_list, 714); }
  // An editor's rectangle in the list's client coordinates.
  CRect InClient(QWidget* pEditor) {
    // The editor's geometry is relative to the list widget. Moving it back by the viewport's
    // offset gives the list's client coordinates, where the rows start at 0.
    return FromQRect(pEditor->geometry().translated(-m_list.viewport()->pos()));
  }
  QStringList Entries() {
    QStringList entries;
    for (int i = 0; i < Combo()->count(); ++i) {
      entries.append(Combo()->itemText(i));
    }
    return entries;
  }

  // Declared before m_list, so the list is destroyed first and never outlives the items it points
  // to.
  std::vector<std::unique_ptr<CPropertyItem>> m_items;
  List m_list;
};

using ClientList = ListFixture<CPropertyList>;

TEST(PropertyListTest, RowsAreTwentyHighWithTheDividerInTheMiddle) {
  ClientList f;
  f.Add("outlook", "sunny", CPropertyItem::Choice, "sunny|overcast|rain|");
  f.Add("humidity", "", CPropertyItem::Text);
  // Before the first layout the divider is 0; painting sets it to half the client width, 200 / 2 =
  // 100.
  EXPECT_EQ(f.m_list.GetDivider(), 0);
  const QImage image = f.Paint();
  EXPECT_EQ(f.m_list.GetDivider(), 100);
  EXPECT_EQ(f.m_list.GetItemRect(1), CRect(0, 20, 200, 40));
  const QColor grid = f.m_list.palette().color(QPalette::Button);
  // The grid uses the palette's button colour: the divider is at x 100 and each row's bottom line
  // is on its last pixel row, 19 for row 0 and 39 for row 1.
  EXPECT_EQ(image.pixelColor(100, 5), grid);
  EXPECT_EQ(image.pixelColor(150, 19), grid) << "line on the row's last pixel row";
  EXPECT_EQ(image.pixelColor(150, 39), grid);
  EXPECT_EQ(f.m_list.GetItem(1), f.m_items[1].get());
  EXPECT_EQ(f.m_list.GetItem(2), nullptr);
}

TEST(PropertyListTest, TheClassifierLookDrawsItsOwnRows) {
  ListFixture<ClassifierList> f;
  for (const char* pszName : {"a", "b", "c", "d", "e", "f"}) {
    f.Add(pszName, "", CPropertyItem::Text);
  }
  const QImage image = f.Paint();
  // Classifier rows are 18 high, so row 5 spans 5 * 18 = 90 to 108, and its line is drawn on y 18,
  // 36 and so on, the coordinate of each bottom edge.
  EXPECT_EQ(f.m_list.GetItemRect(5), CRect(0, 90, 200, 108));
  EXPECT_EQ(FromQColor(image.pixelColor(150, 18)), RGB(155, 155, 155))
      << "line on the coordinate of the row's bottom edge";
  EXPECT_EQ(FromQColor(image.pixelColor(100, 40)), RGB(155, 155, 155));
}

// A fresh list for each case: with the divider at 100, presses at 95 and 105 are inside the grab
// zone and drag it to 150. Presses at 94 and 106 are outside it, leave it at 100 and open the text
// editor.
TEST(PropertyListTest, TheDividerDragsFromFivePixelsEitherSide) {
  const struct {
    int xPress;
    bool bDrags;
  } cases[] = {{95, true}, {105, true}, {94, false}, {106, false}};
  for (const auto& c : cases) {
    ClientList f;
    f.Add("outlook", "", CPropertyItem::Text);
    f.Paint();
    f.Press(c.xPress, 10);
    f.Move(150, 10);
    f.Release(150, 10);
    EXPECT_EQ(f.m_list.GetDivider(), c.bDrags ? 150 : 100) << c.xPress;
    EXPECT_EQ(f.Edit() != nullptr && f.Edit()->isVisible(), !c.bDrags)
        << "a press beside the zone is a click";
  }
}

TEST(PropertyListTest, TheDividerStaysTenPixelsInsideTheList) {
  ClientList f;
  f.Add("outlook", "", CPropertyItem::Text);
  f.Paint();
  f.Press(100, 10);
  f.Move(199, 10);
  f.Release(199, 10);
  // The drag to 199 stops 10 short of the 200-wide client area: 200 - 10 = 190.
  EXPECT_EQ(f.m_list.GetDivider(), 190);
  f.Press(190, 10);
  // A release at x 2 with no move between still moves the divider, and it stops at 10.
  f.Release(2, 10);
  EXPECT_EQ(f.m_list.GetDivider(), 10);
}

TEST(PropertyListTest, AChoiceRowOffersAnEmptyEntryAndItsChoices) {
  ClientList f;
  CPropertyItem* pColour = f.Add("colour", "green", CPropertyItem::Choice, "red|green|blue|");
  f.Add("other", "", CPropertyItem::Choice, "a||b|c");
  f.Paint();
  f.Click(150, 10);
  ASSERT_NE(f.Combo(), nullptr);
  EXPECT_TRUE(f.Combo()->isVisible());
  // The combo lists an empty entry first and then the choices, so entry n is choice n - 1 and
  // "green" is entry 2.
  EXPECT_EQ(f.Entries(), (QStringList{"", "red", "green", "blue"}));
  EXPECT_EQ(f.Combo()->currentText(), QStringLiteral("green"));
  EXPECT_EQ(f.InClient(f.Combo()).left, 100);
  EXPECT_EQ(f.InClient(f.Combo()).top, -1) << "raised one pixel over the row";

  // Entry 0 stores an empty value; entry 3 is "blue".
  emit f.Combo()->activated(0);
  EXPECT_EQ(pColour->m_strValue, "");
  emit f.Combo()->activated(3);
  EXPECT_EQ(pColour->m_strValue, "blue");

  f.Click(150, 30);
  // From "a||b|c", the "c" after the last bar is dropped while the empty choice between two bars
  // stays.
  EXPECT_EQ(f.Entries(), (QStringList{"", "a", "", "b"}));
  EXPECT_EQ(f.Combo()->currentIndex(), 0);
  // Each combo sits one pixel above its row: row 0 gives -1 and row 1 gives 20 - 1 = 19.
  EXPECT_EQ(f.InClient(f.Combo()).top, 19);
  EXPECT_EQ(f.Combo()->maxVisibleItems(), 5) << "the same drop depth on every row";
}

TEST(PropertyListTest, ChoicesMatchTheValueWithoutRegardToCase) {
  ClientList f;
  f.Add("colour", "GREEN", CPropertyItem::Choice, "red|green|");
  f.Click(150, 10);
  // "GREEN" finds "green" at entry 2, after the empty entry and "red".
  EXPECT_EQ(f.Combo()->currentIndex(), 2);
}

TEST(PropertyListTest, ARowRemembersTheEntryChosenAmongEqualOrBarredChoices) {
  ClientList f;
  // The choices are small, small and an empty one, so the value alone cannot tell which entry was
  // picked; m_nChoice is -1 until one is.
  CPropertyItem* pItem = f.Add("size", "", CPropertyItem::Choice, "small|small||");
  f.Click(150, 10);
  EXPECT_EQ(pItem->m_nChoice, -1);
  emit f.Combo()->activated(2);
  EXPECT_EQ(pItem->m_strValue, "small");
  EXPECT_EQ(pItem->m_nChoice, 2);
  f.Click(150, 10);
  // m_nChoice is the combo index itself, so the second "small" (entry 2) comes back, not entry 1.
  EXPECT_EQ(f.Combo()->currentIndex(), 2) << "not the first entry of that text";
  emit f.Combo()->activated(3);
  // Entry 3 is the empty choice: the value is empty like entry 0, but the index stays 3.
  EXPECT_EQ(pItem->m_strValue, "");
  EXPECT_EQ(pItem->m_nChoice, 3);

  // Choices set straight on the item are shown as they stand, bar included, with m_nChoice picking
  // entry 1.
  pItem->m_choices = std::vector<std::string>{"a|b", ""};
  pItem->m_nChoice = 1;
  f.Click(150, 10);
  EXPECT_EQ(f.Entries(), (QStringList{"", "a|b", ""}));
  EXPECT_EQ(f.Combo()->currentIndex(), 1);
}

TEST(PropertyListTest, ATextRowStoresEveryKeystroke) {
  ClientList f;
  CPropertyItem* pItem = f.Add("humidity", "70", CPropertyItem::Text);
  f.Paint();
  f.Click(150, 5);
  ASSERT_NE(f.Edit(), nullptr);
  EXPECT_EQ(f.Edit()->text(), QStringLiteral("70"));
  // The edit is inset from the row 0..20 it sits on: 2 in from the divider at x 100 and from 3 to
  // 17 high.
  EXPECT_EQ(f.InClient(f.Edit()), CRect(102, 3, 200, 17));
  // Cleared before the watcher is connected, so the clear's own change is not recorded.
  f.Edit()->clear();
  std::vector<std::string> stored;
  // Connected after the list's own handler, so the item value is already updated each time this
  // runs, once per key.
  QObject::connect(f.Edit(), &QLineEdit::textChanged, [&] { stored.push_back(pItem->m_strValue); });
  QTest::keyClicks(f.Edit(), QStringLiteral("12.5"));
  EXPECT_EQ(stored, (std::vector<std::string>{"1", "12", "12.", "12.5"}));

  f.LeaveEditor(f.Edit());
  EXPECT_FALSE(f.Edit()->isVisible());
  EXPECT_EQ(pItem->m_strValue, "12.5");
}

TEST(PropertyListTest, TheClassifierLookPlacesItsEditorsItsOwnWay) {
  ListFixture<ClassifierList> f;
  f.Add("outlook", "", CPropertyItem::Choice, "sunny|rain|");
  f.Add("humidity", "", CPropertyItem::Text);
  f.Paint();
  f.Click(150, 5);
  // In the classifier look the combo sits level with its row, with a frame.
  EXPECT_EQ(f.InClient(f.Combo()).top, 0);
  EXPECT_TRUE(f.Combo()->hasFrame());
  // With 18-high rows, y 20 is on row 1 (18 to 36), whose edit spans 20 to 33 and starts one pixel
  // right of the divider.
  f.Click(150, 20);
  EXPECT_EQ(f.InClient(f.Edit()), CRect(101, 20, 200, 33));
}

TEST(PropertyListTest, EveryClickOpensTheClickedRowsEditorAgain) {
  ClientList f;
  f.Add("humidity", "", CPropertyItem::Text);
  f.Paint();
  f.Click(150, 5);
  f.LeaveEditor(f.Edit());
  ASSERT_FALSE(f.Edit()->isVisible());
  f.Click(150, 5);
  EXPECT_TRUE(f.Edit()->isVisible());
  f.Click(150, 120);
  // A click below the last row selects the last row, here row 0.
  EXPECT_EQ(f.m_list.GetCurrentRow(), 0) << "below the rows: the last row";
}

TEST(PropertyListTest, AColourRowOpensTheColourDialogAtItsValue) {
  ClientList f;
  CPropertyItem* pItem = f.Add("colour", "RGB(10,20,30)", CPropertyItem::Colour);
  f.Paint();
  f.Click(150, 5);
  ASSERT_NE(f.Button(), nullptr);
  EXPECT_TRUE(f.Button()->isVisible());
  // The colour button is 25 wide at the row's right end, 175 to 200, and 17 high.
  EXPECT_EQ(f.InClient(f.Button()), CRect(175, 0, 200, 17));
  QColor initial;
  // The callback runs when the dialog opens: it records the colour the dialog starts with, then
  // picks red and accepts.
  const ModalScriptScope user([&](QDialog& dialog) {
    auto& colours = dynamic_cast<QColorDialog&>(dialog);
    initial = colours.currentColor();
    colours.setCurrentColor(Qt::red);
    colours.accept();
  });
  f.Button()->click();
  EXPECT_EQ(initial, QColor(10, 20, 30));
  // An accepted colour is written back as RGB(r,g,b), and the button is hidden.
  EXPECT_EQ(pItem->m_strValue, "RGB(255,0,0)");
  EXPECT_FALSE(f.Button()->isVisible());
}

// The cases show how the value is read: spaces before a number are allowed, and text that is not a
// number gives 0. "RGB(7" gives 0 while "RGB(7,8" gives red 7 only, so a number without a
// following comma is not taken. 300 comes back as 44 (300 - 256), and the overlong number as 255.
TEST(PropertyListTest, ColourValuesAreReadNumberByNumber) {
  const struct {
    const char* pszValue;
    QColor initial;
  } cases[] = {
      {"RGB(10,20,30)", QColor(10, 20, 30)},
      {"RGB( 1, 2, 3)", QColor(1, 2, 3)},
      {"red", QColor(0, 0, 0)},
      {"RGB(7", QColor(0, 0, 0)},
      {"RGB(7,8", QColor(7, 0, 0)},
      {"RGB(x,y,z)", QColor(0, 0, 0)},
      {"RGB(300,2,3)", QColor(44, 2, 3)},
      {"RGB(99999999999,1,1)", QColor(255, 1, 1)},
  };
  for (const auto& c : cases) {
    ClientList f;
    f.Add("colour", c.pszValue, CPropertyItem::Colour);
    f.Paint();
    f.Click(150, 5);
    QColor initial;
    const ModalScriptScope user([&](QDialog& dialog) {
      initial = dynamic_cast<QColorDialog&>(dialog).currentColor();
      dialog.reject();
    });
    f.Button()->click();
    EXPECT_EQ(initial, c.initial) << c.pszValue;
    EXPECT_EQ(f.m_items[0]->m_strValue, c.pszValue) << "cancel keeps the value";
    EXPECT_TRUE(f.Button()->isVisible()) << "and the button";
  }
}

TEST(PropertyListTest, AFileRowStartsInTheFolderOfItsValue) {
  ClientList f;
  CPropertyItem* pItem = f.Add("picture", "/pics/old.gif", CPropertyItem::File);
  f.Add("empty", "", CPropertyItem::File);
  f.Paint();
  // Only one answer is queued, so the first dialog gets it. The second request finds nothing
  // queued and the empty row keeps its value.
  FileDialogScriptScope user;
  user.Queue("/pics/new.gif");
  f.Click(150, 5);
  f.Button()->click();
  f.Click(150, 25);
  f.Button()->click();
  ASSERT_EQ(user.GetRequests().size(), 2u);
  const FileDialogRequest& request = user.GetRequests()[0];
  EXPECT_EQ(request.mode, FileDialogMode::Open);
  EXPECT_EQ(request.strFilter, "Gif Files (*.gif)|*.gif||");
  EXPECT_EQ(request.strTitle, "Select file");
  // The dialog opens in the folder part of the value, "/pics" for "/pics/old.gif", and in no
  // folder for an empty value.
  EXPECT_EQ(request.strInitialFolder, "/pics");
  EXPECT_EQ(user.GetRequests()[1].strInitialFolder, "");
  EXPECT_EQ(pItem->m_strValue, "/pics/new.gif");
  EXPECT_EQ(f.m_items[1]->m_strValue, "");
}

TEST(PropertyListTest, AFontRowStoresTheChosenFace) {
  ClientList f;
  CPropertyItem* pItem = f.Add("font", "", CPropertyItem::Font);
  f.Paint();
  f.Click(150, 5);
  const ModalScriptScope user([&](QDialog& dialog) {
    // The font dialog is parented to the list, and only the chosen face's family name is stored.
    EXPECT_EQ(dialog.parentWidget(), &f.m_list);
    auto& fonts = dynamic_cast<QFontDialog&>(dialog);
    fonts.setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    fonts.accept();
  });
  f.Button()->click();
  EXPECT_EQ(pItem->m_strValue, "DejaVu Sans");
}

TEST(PropertyListTest, OtherKindsShowAButtonThatDoesNothing) {
  ClientList f;
  // Kind 7 is none of the named kinds: the row still shows a button, but clicking it opens no
  // dialog and leaves the value alone.
  CPropertyItem* pItem = f.Add("odd", "kept", 7);
  f.Paint();
  f.Click(150, 5);
  ASSERT_NE(f.Button(), nullptr);
  const ModalScriptScope user([](QDialog&) { ADD_FAILURE() << "no dialog opens"; });
  f.Button()->click();
  EXPECT_EQ(pItem->m_strValue, "kept");
}

TEST(PropertyListTest, ARowThatIsGoneOpensNothingAndStoresNothing) {
  ClientList f;
  f.Add("a", "", CPropertyItem::Text);
  f.Add("b", "", CPropertyItem::Colour);
  f.Paint();
  f.Click(150, 25);
  ASSERT_TRUE(f.Button()->isVisible());
  // The button stays from the old row 1. After the reset only row 0 exists, so its click finds no
  // row behind it.
  f.m_list.ResetContent();
  f.Add("a", "", CPropertyItem::Text);
  const ModalScriptScope user([](QDialog&) { ADD_FAILURE() << "no dialog opens"; });
  f.Button()->click();
  EXPECT_EQ(f.m_list.GetCurrentRow(), 1);
  // No edit is made either, although the new row 0 is a text row.
  EXPECT_EQ(f.Edit(), nullptr);
}

TEST(PropertyListTest, TheKeyboardReopensTheEditorOfTheRowLastClicked) {
  ClientList f;
  f.Add("a", "", CPropertyItem::Text);
  f.Add("b", "", CPropertyItem::Choice, "x|y|");
  f.Add("c", "", CPropertyItem::Text);
  f.Paint();
  // No click has happened; moving the current row onto the choice row with the keyboard opens that
  // row's combo.
  f.m_list.setCurrentRow(0);
  QTest::keyClick(&f.m_list, Qt::Key_Down);
  ASSERT_NE(f.Combo(), nullptr) << "before any click the current row is row 1";
  EXPECT_TRUE(f.Combo()->isVisible());
}

TEST(PropertyListTest, ChoicesAreWhatComesBeforeEachBar) {
  const struct {
    const char* pszOptions;
    std::vector<std::string> choices;
  } cases[] = {
      {"red|green|blue|", {"red", "green", "blue"}},
      {"a||b|c", {"a", "", "b"}},
      {"", {}},
      {"alone", {}},
      {"|", {""}},
  };
  for (const auto& c : cases) {
    // Each choice ends at a bar and text after the last bar is dropped, so "" and "alone" give no
    // choices and "|" gives one empty choice.
    EXPECT_EQ(CPropertyList::SplitChoices(c.pszOptions), c.choices) << c.pszOptions;
  }
}

}  // namespace
