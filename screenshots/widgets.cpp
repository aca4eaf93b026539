// The shared widgets with sample data.

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <memory>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/imagelist.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "gui/widgets/classchart.h"
#include "gui/widgets/painting.h"
#include "gui/widgets/propertylist.h"
#include "gui/widgets/rowimages.h"
#include "screenshots/shooter.h"
#include "testing/mouseinput.h"

namespace {

// The soybean data set: its classes and the cases of each.
const std::vector<const char*> kSoybeanClasses = {
    "diaporthe-stem-canker",  "charcoal-rot",
    "rhizoctonia-root-rot",   "phytophthora-rot",
    "brown-stem-rot",         "powdery-mildew",
    "downy-mildew",           "brown-spot",
    "bacterial-blight",       "bacterial-pustule",
    "purple-seed-stain",      "anthracnose",
    "phyllosticta-leaf-spot", "alternarialeaf-spot",
    "frog-eye-leaf-spot",     "diaporthe-pod-&-stem-blight",
    "cyst-nematode",          "2-4-d-injury",
    "herbicide-injury"};
// Nineteen counts, one for each name in kSoybeanClasses and in the same order; they add up to 683,
// the total that ShootClassCharts passes along with them.
const std::vector<float> kSoybeanCounts = {20, 20, 20, 88, 44, 20, 20, 92, 20, 20,
                                           20, 44, 20, 91, 91, 15, 14, 16, 8};

// Paints the drawing helpers onto a plain 420 by 150 image, so the saved picture holds only what
// they draw on a white ground.
void ShootPainting(Shooter& shooter) {
  QImage image(420, 150, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter dc(&image);
  const COLORREF white = RGB(255, 255, 255);
  // Five bars: two ordinary ones with shadows, one without a shadow, and two degenerate ones, of
  // zero height at x 145 and of zero width at x 185, which show what the helpers do with an empty
  // rectangle.
  const struct {
    CRect rect;
    COLORREF color;
    bool bShadow;
  } bars[] = {
      {CRect(20, 20, 40, 120), RGB(150, 0, 0), true},
      {CRect(60, 50, 90, 120), RGB(0, 130, 130), true},
      {CRect(110, 80, 125, 120), RGB(190, 0, 190), false},
      {CRect(145, 120, 165, 120), RGB(100, 0, 200), true},
      {CRect(185, 30, 185, 120), RGB(200, 100, 0), true},
  };
  for (const auto& bar : bars) {
    // Draw3DBar gets a copy, so whatever it does to the rectangle leaves the const table as it
    // was.
    CRect rect = bar.rect;
    Draw3DBar(dc, rect, bar.color, white, bar.bShadow);
  }
  // The first two gradients differ only in their last flag, so the pair shows that flag's effect
  // one above the other; the third band uses GradientFillRect over the same width.
  DrawGradient(dc, CRect(220, 20, 400, 50), RGB(0, 0, 150), white, true, false);
  DrawGradient(dc, CRect(220, 60, 400, 90), RGB(0, 0, 150), white, true, true);
  GradientFillRect(dc, CRect(220, 100, 400, 130), RGB(40, 120, 120), white);
  // The painter is ended before the image is saved, so that everything it drew is in the image.
  dc.end();
  shooter.Save(image, "painting");
}

// Two charts on one page, a two-class set on the left and the nineteen soybean classes on the
// right, then the left chart again with every count at zero.
void ShootClassCharts(Shooter& shooter) {
  QWidget page;
  page.resize(640, 260);
  const std::vector<float> weather = {9, 5};
  const std::vector<const char*> weatherClasses = {"yes", "no"};
  CClassChart few;
  // The second argument equals the sum of the counts, 9 + 5 = 14, just as 683 does for the soybean
  // counts below.
  few.SetData(300, 14, weather.data(), weatherClasses.data(), 2);
  few.Create(CRect(10, 10, 310, 250), &page, 90);
  CClassChart many;
  many.SetData(300, 683, kSoybeanCounts.data(), kSoybeanClasses.data(),
               static_cast<int>(kSoybeanCounts.size()));
  many.Create(CRect(330, 10, 630, 250), &page, 91);
  // Scrolled after Create, by 120 along the horizontal bar, so the saved chart starts past its
  // first classes.
  many.Scroll(Qt::Horizontal, ScrollCode::ThumbTrack, 120);
  // The page is shown before either chart is grabbed, so both children are on screen when saved.
  page.show();
  shooter.Save(few, "classchart");
  shooter.Save(many, "classchart_scrolled");

  const std::vector<float> none = {0, 0, 0};
  const std::vector<const char*> noneClasses = {"Iris-setosa", "Iris-versicolor", "Iris-virginica"};
  // The same chart gets three classes of zero count and a total of zero, the edge case this shot
  // shows; Create is called again on the same rectangle and id.
  few.SetData(300, 0, none.data(), noneClasses.data(), 3);
  few.Create(CRect(10, 10, 310, 250), &page, 90);
  shooter.Save(few, "classchart_zero_total");
}

// The rows' items outlive the list that shows them.
void ShootPropertyList(Shooter& shooter) {
  // The unique_ptrs own the items, and the list gets raw pointers only; being declared before the
  // list, they are destroyed after it.
  std::vector<std::unique_ptr<CPropertyItem>> items;
  // Choice items take their options as one string split by '|' with a trailing '|'; text and
  // colour items take an empty string there.
  items.push_back(std::make_unique<CPropertyItem>("outlook", "overcast", CPropertyItem::Choice,
                                                  "sunny|overcast|rainy|"));
  items.push_back(std::make_unique<CPropertyItem>("temperature", "64", CPropertyItem::Text, ""));
  // An empty value, and another on the windy choice below, show rows with nothing typed yet.
  items.push_back(std::make_unique<CPropertyItem>("humidity", "", CPropertyItem::Text, ""));
  items.push_back(
      std::make_unique<CPropertyItem>("windy", "", CPropertyItem::Choice, "TRUE|FALSE|"));
  items.push_back(
      std::make_unique<CPropertyItem>("bar colour", "RGB(150,0,0)", CPropertyItem::Colour, ""));
  items.push_back(std::make_unique<CPropertyItem>("a rather long attribute name",
                                                  "a value far too long for its column",
                                                  CPropertyItem::Text, ""));
  CPropertyList list;
  for (const auto& pItem : items) {
    list.AddItem(pItem.get());
  }
  list.resize(260, 160);
  list.show();
  // Lets the shown list lay out its rows before the click, so that the point falls on the first
  // row.
  QApplication::processEvents();
  // A click on the first row opens its editor.
  testing_support::SendClick(*list.viewport(), QPoint(200, 10));
  shooter.Save(list, "propertylist");
}

void ShootListCtrl(Shooter& shooter) {
  CImageList images;
  // Fills the image list that SetImageList hands to the rows below.
  CreateRowImages(images);

  CListCtrl list;
  list.resize(360, 160);
  list.SetExtendedStyle(CListCtrl::GridLines | CListCtrl::CheckBoxes | CListCtrl::FullRowSelect);
  list.SetImageList(&images);
  // The two columns get four and six tenths of the client width: a width of 343 gives units of 34,
  // columns of 136 and 204, and 3 pixels left over from the division.
  const int nUnit = list.GetClientWidth() / 10;
  list.InsertColumn(0, "Attribute", CListCtrl::ColumnAlign::Left, 4 * nUnit);
  list.InsertColumn(1, "Attribute Values", CListCtrl::ColumnAlign::Left, 6 * nUnit);
  const struct {
    const char* pszName;
    const char* pszValues;
    bool bChecked;
  } rows[] = {{"checking_status", "<0,0<=X<200,>=200,no_checking", true},
              {"duration", "continuous", true},
              {"credit_history", "no_credits/all_paid,all_paid", false},
              {"purpose", "new_car,used_car,furniture/equipment", true}};
  // The loop bound matches the four rows of the table; each row gets its name, its values in
  // column 1 and its check state.
  for (int i = 0; i < 4; ++i) {
    list.InsertItem(i, rows[i].pszName, i);
    list.SetItemText(i, 1, rows[i].pszValues);
    list.SetCheck(i, rows[i].bChecked);
  }
  // With FullRowSelect set above, selecting duration highlights both of its columns.
  list.SelectItem(1);
  list.show();
  shooter.Save(list, "listctrl");
}

void ShootPropertySheet(Shooter& shooter) {
  CPropertyPage general("General");
  // The minimum size is given in dialog units and converted to pixels.
  general.setMinimumSize(DialogSizeToPixels(200, 90));
  AddControl<QLabel>(&general, 0, 7, 9, 60, 8, QStringLiteral("Pruning CF:"));
  AddControl<QLineEdit>(&general, 1046, 70, 7, 40, 12)->setText(QStringLiteral("25"));
  AddControl<QCheckBox>(&general, 1013, 7, 25, 120, 10, QStringLiteral("Evaluate on test cases"))
      ->setChecked(true);
  CPropertyPage other("Rule Summary");
  CPropertySheet sheet("Summary");
  sheet.AddPage(&general);
  sheet.AddPage(&other);
  // Create comes after both pages have been added to the sheet.
  sheet.Create();
  shooter.Save(sheet, "propertysheet");
}

}  // namespace

// Each shot builds its own widgets as locals, so they are gone before the next shot begins.
void ShootAll(Shooter& shooter) {
  ShootPainting(shooter);
  ShootClassCharts(shooter);
  ShootPropertyList(shooter);
  ShootListCtrl(shooter);
  ShootPropertySheet(shooter);
}
