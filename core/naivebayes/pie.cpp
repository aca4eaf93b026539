/*
 * Builds a three-dimensional pie from class counts and derives all of its drawing geometry.
 * SetData turns the counts into cumulative angles, and cosines, sines and class indices are kept
 * in parallel arrays of slice count + 1 entries. Entry 0 is a start at angle 0 for class 0. Layout
 * reads the drawing settings to store the pie, bar and title rectangles. The hit test, slice ends,
 * front wall and shadow read that stored layout and need m_pDrawInfo. Serialize writes the fields
 * of ArchivedFields in order; a load checks them in a scratch pie before taking them over.
 */
#include "core/naivebayes/pie.h"

#include <array>
#include <cmath>
#include <string>

#include "core/naivebayes/archivefields.h"
#include "core/naivebayes/chartdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/pixelmath.h"
#include "core/platform/sinks.h"

IMPLEMENT_SERIAL(CPie, CObject, 1)

namespace {

// The angles the pie works with, as its slices store them: a full turn ends
// at kFullTurn, a little short of 2 pi.
constexpr double kPi = 3.1415926535;
constexpr double kQuarterTurn = 1.57079632675;
constexpr double kThreeQuarterTurn = 4.71238898025;
constexpr double kFullTurn = 6.283185307;
// Only used to move atan2 results from (-pi, 0) into [0, 2 pi).
constexpr double kTwoPi = 6.28318530717958;

// Shadow ring 0 is white, and each further ring steps towards the grey.
constexpr COLORREF kShadowFrom = RGB(255, 255, 255);
constexpr COLORREF kShadowTo = RGB(120, 120, 120);

// 0 to 3 for the quarter in which the angle lies, 4 from a full turn on.
int Quarter(double dAngle) {
  if (dAngle < kQuarterTurn) {
    return 0;
  }
  if (dAngle < kPi) {
    return 1;
  }
  if (dAngle < kThreeQuarterTurn) {
    return 2;
  }
  return dAngle < kFullTurn ? 3 : 4;
}

// Whether x and y of a radial point round up, by the quarter of its angle:
// the start of a slice rounds towards the inside of the slice, the end too.
struct Rounding {
  bool bCeilX;
  bool bCeilY;
};
// Row 4 serves an end angle at kFullTurn; a start angle never reaches it.
constexpr std::array<Rounding, 5> kStartRounding = {
    {{true, false}, {true, true}, {false, true}, {false, false}, {false, false}}};
constexpr std::array<Rounding, 5> kEndRounding = {
    {{false, true}, {false, false}, {true, false}, {true, true}, {true, true}}};

int Round(double dValue, bool bCeil) {
  return bCeil ? CeilToPixel(dValue) : FloorToPixel(dValue);
}

void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "pie: " + strReason);
}

}  // namespace

// Keeps the four arrays the same length and caches cosine and sine, so slice k's entries all sit
// at index k.
void CPie::AppendSlice(double dAngle, int nClass) {
  m_arrAngle.push_back(dAngle);
  m_arrCos.push_back(std::cos(dAngle));
  m_arrSin.push_back(std::sin(dAngle));
  m_arrClass.push_back(nClass);
}

// The angle of slice k is the running count times 360 degrees over the total, converted to
// radians. For counts 1 and 3 (total 4), the first slice ends at 1 * (kPi/180) / 4 * 360 =
// 1.57079632675 and the second at 6.283185307 = kFullTurn, just short of 2 pi. The method appends,
// so the arrays must start empty for entry k to stay slice k.
void CPie::SetData(const CChartData& chart, int nPercent) {
  m_strTitle = chart.GetTitle();
  m_nSlices = chart.GetCount();
  m_nPercent = nPercent;
  AppendSlice(0, 0);
  const int nTotal = chart.GetTotal();
  int nSum = 0;
  for (int k = 0; k < m_nSlices; ++k) {
    const CSliceData slice = chart.GetSlice(k);
    nSum += slice.GetCount();
    AppendSlice(nSum * (kPi / 180) / nTotal * 360, slice.GetIndex());
  }
}

// The draw settings pointer is shared, not duplicated, and the slice arrays are appended to
// whatever this pie already holds.
void CPie::Copy(const CPie& other) {
  m_rcPie = other.m_rcPie;
  m_rcTitle = other.m_rcTitle;
  m_rcBar = other.m_rcBar;
  m_rgnTitle = other.m_rgnTitle;
  m_ptCentre = other.m_ptCentre;
  m_strTitle = other.m_strTitle;
  m_nSlices = other.m_nSlices;
  m_nRadius = other.m_nRadius;
  m_nPercent = other.m_nPercent;
  m_bSelected = other.m_bSelected;
  m_pDrawInfo = other.m_pDrawInfo;
  m_arrAngle.insert(m_arrAngle.end(), other.m_arrAngle.begin(), other.m_arrAngle.end());
  m_arrCos.insert(m_arrCos.end(), other.m_arrCos.begin(), other.m_arrCos.end());
  m_arrSin.insert(m_arrSin.end(), other.m_arrSin.begin(), other.m_arrSin.end());
  m_arrClass.insert(m_arrClass.end(), other.m_arrClass.begin(), other.m_arrClass.end());
}

// Leaves m_nTitleHeight as it is.
void CPie::Reset() {
  m_bSelected = false;
  m_pDrawInfo = nullptr;
  m_ptCentre = {};
  m_nSlices = 0;
  m_strTitle.clear();
  m_nRadius = 0;
  m_nPercent = 0;
  m_rcPie.SetRectEmpty();
  m_rcTitle.SetRectEmpty();
  m_rcBar.SetRectEmpty();
  m_rgnTitle.SetRectEmpty();
  m_arrAngle.clear();
  m_arrCos.clear();
  m_arrSin.clear();
  m_arrClass.clear();
}

bool CPie::SetSelected(bool bSelected) {
  const bool bPrevious = m_bSelected;
  m_bSelected = bSelected;
  return bPrevious;
}

// The pie depth is already zoomed. At depth 40, 100 % gives 40 and 1 % floors 0.4 to 0.
int CPie::GetThickness() const {
  VASSERT(m_pDrawInfo != nullptr);
  if (m_pDrawInfo == nullptr) {
    return 0;
  }
  return FloorToPixel(m_pDrawInfo->GetPieDepth() * static_cast<double>(m_nPercent) / 100);
}

// For centre (100, 100) and radius 32, the ratio squashes the vertical radius to a value between
// 25 and 26. The pie rectangle then floors to (68, 74, 132, 125). The bar and title follow below,
// each after its gap. The title region starts at 74 - thickness + ceil(25.x) = 100 - thickness,
// the centre row of the raised top face. The thickness is needed first, and the region is set last
// because it reaches down to m_rcTitle.bottom.
void CPie::Layout(int x, int y, int nRadius) {
  VASSERT(m_pDrawInfo != nullptr);
  if (m_pDrawInfo == nullptr) {
    return;
  }
  const CDrawInfo& settings = *m_pDrawInfo;
  const double dRatio = settings.m_dPieRatio;
  m_nRadius = nRadius;
  m_ptCentre = {x, y};
  const int nThickness = GetThickness();
  m_rcPie = {x - nRadius, FloorToPixel(y - nRadius * dRatio), x + nRadius,
             FloorToPixel(y + nRadius * dRatio)};
  const int nBarTop = m_rcPie.bottom + settings.GetBarGap();
  m_rcBar = {m_rcPie.left, nBarTop, m_rcPie.right, nBarTop + settings.GetBarHeight()};
  const int nTitleTop = m_rcBar.bottom + settings.GetLabelGap();
  m_rcTitle = {m_rcPie.left, nTitleTop, m_rcPie.right, nTitleTop + settings.GetLabelBlockHeight()};
  m_rgnTitle = {m_rcPie.left, m_rcPie.top - nThickness + CeilToPixel(nRadius * dRatio),
                m_rcPie.right, m_rcTitle.bottom};
}

// dx and dy place the point relative to the centre of the raised top face, with y pointing up, and
// dividing by the ratio stretches the ellipse back into a circle of radius m_nRadius. At thickness
// 40, point (100, 70) gives dy = floor(-10 / ratio) < 0, an angle in the fourth quarter. Before
// Layout the radius is 0 and the title region empty, so nearly every point is outside.
int CPie::HitTest(int x, int y) const {
  VASSERT(m_pDrawInfo != nullptr);
  if (m_pDrawInfo == nullptr) {
    return kHitOutside;
  }
  const double dx = static_cast<double>(x) - m_ptCentre.x;
  const double dy = std::floor((static_cast<double>(m_ptCentre.y) - y - GetThickness()) /
                               m_pDrawInfo->m_dPieRatio);
  if (std::sqrt(dx * dx + dy * dy) > m_nRadius) {
    return m_rgnTitle.PtInRect({x, y}) ? kHitTitle : kHitOutside;
  }
  // Checked before any array access: a pie without slices has no class entries to return.
  if (m_nPercent == -1 || m_nSlices == 0) {
    return kHitEmptyPie;
  }
  // atan2 gives (-pi, pi]; adding 2 pi maps it onto the slices' 0 to 2 pi range.
  double dAngle = std::atan2(dy, dx);
  if (dAngle < 0) {
    dAngle += kTwoPi;
  }
  // The search starts at 1 because entry 0 is only the start angle 0. The first end angle above
  // the point's angle names its slice. For example, with ends pi/2 and about 2 pi, angle pi fails
  // the first, and the loop stops before the last slice.
  for (int k = 1; k < m_nSlices; ++k) {
    if (m_arrAngle[static_cast<size_t>(k)] > dAngle) {
      return m_arrClass[static_cast<size_t>(k)];
    }
  }
  // The last slice also takes the sliver between its end angle and 2 pi.
  return m_arrClass[static_cast<size_t>(m_nSlices)];
}

// With the default margin of 6, (68, 74, 132, 125) becomes (62, 68, 138, 131).
CRect CPie::GetBoundingRect() const {
  CRect rc = m_rcPie;
  if (m_pDrawInfo != nullptr) {
    const int nMargin = m_pDrawInfo->GetSelectMargin();
    rc.InflateRect(nMargin, nMargin);
  }
  return rc;
}

// An index out of range gives 0 once the assertion has been passed.
double CPie::GetAngle(int k) const {
  VASSERT(k >= 0 && k < static_cast<int>(m_arrAngle.size()));
  return k >= 0 && k < static_cast<int>(m_arrAngle.size()) ? m_arrAngle[static_cast<size_t>(k)] : 0;
}

int CPie::GetSliceClass(int k) const {
  VASSERT(k >= 0 && k < static_cast<int>(m_arrClass.size()));
  return k >= 0 && k < static_cast<int>(m_arrClass.size()) ? m_arrClass[static_cast<size_t>(k)] : 0;
}

// Each point is the centre plus (r cos, -r sin ratio), raised by the thickness, since screen y
// grows downward. For a full pie at thickness 40, the start at angle 0 gives (132, 60). The end at
// kFullTurn has v1 about -1 after the step below, rounded up to -1, so it lands at (132, 61). A
// quarter-slice ending at 1.57079632675 lies in quarter 1 and floors both coordinates, giving
// (100, 35).
void CPie::GetSliceEnds(int k, CPoint& ptStart, CPoint& ptEnd) const {
  VASSERT(k >= 1 && k <= m_nSlices && m_pDrawInfo != nullptr);
  if (k < 1 || k > m_nSlices || m_pDrawInfo == nullptr) {
    ptStart = ptEnd = m_ptCentre;
    return;
  }
  const size_t nStart = static_cast<size_t>(k - 1);
  const size_t nEnd = static_cast<size_t>(k);
  const double dRatio = m_pDrawInfo->m_dPieRatio;
  const int nThickness = GetThickness();
  const double h0 = m_nRadius * m_arrCos[nStart];
  const double v0 = m_nRadius * m_arrSin[nStart] * dRatio;
  const double h1 = m_nRadius * m_arrCos[nEnd];
  double v1 = m_nRadius * m_arrSin[nEnd] * dRatio;
  const int nEndQuarter = Quarter(m_arrAngle[nEnd]);
  // A slice ending a full turn from a start in the first quarter keeps its
  // end point one pixel below the start point's row.
  if (nEndQuarter == 4 && m_arrAngle[nStart] < kQuarterTurn) {
    v1 -= 1;
  }
  const Rounding start = kStartRounding[static_cast<size_t>(Quarter(m_arrAngle[nStart]))];
  const Rounding end = kEndRounding[static_cast<size_t>(nEndQuarter)];
  ptStart = {m_ptCentre.x + Round(h0, start.bCeilX),
             m_ptCentre.y - Round(v0, start.bCeilY) - nThickness};
  ptEnd = {m_ptCentre.x + Round(h1, end.bCeilX), m_ptCentre.y - Round(v1, end.bCeilY) - nThickness};
}

// Only a slice whose end passes pi reaches the near, lower half of the ellipse. Its wall starts at
// the left extreme (centre.x - r, raised centre row) when the slice itself starts above pi. The
// bounds checks short-circuit before the angle lookup.
bool CPie::GetFrontWall(int k, CPoint& ptFrom, CPoint& ptTo) const {
  if (k < 1 || k > m_nSlices || m_arrAngle[static_cast<size_t>(k)] <= kPi) {
    return false;
  }
  GetSliceEnds(k, ptFrom, ptTo);
  if (m_arrAngle[static_cast<size_t>(k - 1)] < kPi) {
    ptFrom = {m_ptCentre.x - m_nRadius, m_ptCentre.y - GetThickness()};
  }
  return true;
}

// The three bands depend on the zoomed thickness: above 10, above 2, or at most 2. At zoom 1 a
// thickness of exactly 10 falls in the middle band and 0 in the last. Each band pushes the shadow
// right and up and widens it by a fraction of the shadow steps.
CRect CPie::GetShadowRect() const {
  VASSERT(m_pDrawInfo != nullptr);
  CRect rc = m_rcPie;
  if (m_pDrawInfo == nullptr) {
    return rc;
  }
  const double dZoom = m_pDrawInfo->m_dZoom;
  const double dRatio = m_pDrawInfo->m_dPieRatio;
  const int nSteps = m_pDrawInfo->GetShadowSteps();
  const int nThickness = GetThickness();
  // Thick pies cast a longer shadow.
  if (10 * dZoom < nThickness) {
    rc.OffsetRect(FloorToPixel(3 * dZoom), FloorToPixel(-6 * dRatio * dZoom));
    rc.InflateRect(nSteps, FloorToPixel(nSteps * dRatio));
  } else if (nThickness > 2 * dZoom) {
    rc.OffsetRect(FloorToPixel(2 * dZoom), FloorToPixel(-4 * dRatio * dZoom));
    rc.InflateRect(nSteps / 2, FloorToPixel(nSteps * dRatio / 2));
  } else {
    rc.OffsetRect(FloorToPixel(dZoom), FloorToPixel(-2 * dRatio * dZoom));
    rc.InflateRect(nSteps / 4, FloorToPixel(nSteps * dRatio / 4));
  }
  return rc;
}

// Each channel drops by (from - to) / steps, integer-divided, per ring. With 6 steps that is 135 /
// 6 = 22, so rings read 255, 233, ... 145. Fewer than one step returns white and avoids dividing
// by zero.
COLORREF CPie::GetShadowColor(int nRing) const {
  const int nSteps = m_pDrawInfo != nullptr ? m_pDrawInfo->GetShadowSteps() : 0;
  if (nSteps < 1) {
    return kShadowFrom;
  }
  const auto channel = [nRing, nSteps](int nFrom, int nTo) {
    return nFrom - nRing * ((nFrom - nTo) / nSteps);
  };
  return RGB(channel(GetRValue(kShadowFrom), GetRValue(kShadowTo)),
             channel(GetGValue(kShadowFrom), GetGValue(kShadowTo)),
             channel(GetBValue(kShadowFrom), GetBValue(kShadowTo)));
}

// The draw settings pointer is not archived, so a loaded pie has none until SetDrawInfo.
void CPie::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    SerializeFields(ar, ArchivedFields());
    return;
  }
  CPie loaded;
  SerializeFields(ar, loaded.ArchivedFields());
  const size_t nEntries = loaded.m_arrAngle.size();
  // Entry counts must all equal slices + 1 (for example 3 for 2 slices), or all be 0 with 0
  // slices.
  if (loaded.m_nSlices < 0 || loaded.m_arrCos.size() != nEntries ||
      loaded.m_arrSin.size() != nEntries || loaded.m_arrClass.size() != nEntries ||
      nEntries != (nEntries == 0 && loaded.m_nSlices == 0 ? 0 : size_t{1} + loaded.m_nSlices)) {
    Throw(std::to_string(loaded.m_nSlices) + " slices with " + std::to_string(nEntries) +
          " angles");
  }
  // Entry 0 is the fixed start and is not checked.
  for (size_t k = 1; k < nEntries; ++k) {
    if (loaded.m_arrClass[k] < 0) {
      Throw("a negative class index");
    }
  }
  // A share from 0 to 100 %, or -1 for none: it sets the thickness, and so
  // how many arcs each wall takes.
  if (loaded.m_nPercent < -1 || loaded.m_nPercent > 100) {
    Throw("a share of " + std::to_string(loaded.m_nPercent) + " %");
  }
  // Assigning one tuple of references to the other copies the checked fields member by member; a
  // throw before this line leaves this pie unchanged.
  ArchivedFields() = loaded.ArchivedFields();
}
