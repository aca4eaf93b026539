#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/platform/colorref.h"
#include "core/platform/object.h"
#include "core/platform/point.h"
#include "core/platform/rect.h"

class CChartData;
class CDrawInfo;

// The three-dimensional pie of one value slot: how the training cases having
// the value split over the classes, raised by a thickness proportional to the
// share of all training cases that have the value. The pie keeps its slices
// as angles; Layout places it at a centre and radius and stores that layout,
// which the painter, the hit test and the archive then use.
//
// Slice k (1 to GetSliceCount) runs counter-clockwise from GetAngle(k - 1) to
// GetAngle(k), measured from the positive x axis with y pointing up.
class CPie : public CObject {
  DECLARE_SERIAL(CPie)

 public:
  // What HitTest returns besides a class index.
  static constexpr int kHitOutside = -1;
  static constexpr int kHitEmptyPie = -2;
  static constexpr int kHitTitle = -3;

  CPie() = default;
  void Serialize(CArchive& ar) override;

  // Fills an empty pie from the chart; a percentage of -1 marks a value that
  // no training case has.
  void SetData(const CChartData& chart, int nPercent);
  // Takes every member of the other pie but its title height, appending the
  // other pie's slices to this one's (used on an empty pie).
  void Copy(const CPie& other);
  void Reset();

  void SetDrawInfo(CDrawInfo* pDrawInfo) { m_pDrawInfo = pDrawInfo; }
  CDrawInfo* GetDrawInfo() const { return m_pDrawInfo; }
  // Returns the previous mark.
  bool SetSelected(bool bSelected);
  bool IsSelected() const { return m_bSelected; }

  // Places the pie centred at (x, y) with the radius and stores the layout:
  // the pie, bar and title rectangles and the title region. Needs the
  // drawing settings.
  void Layout(int x, int y, int nRadius);
  // The class index of the slice under the point, or kHitOutside,
  // kHitEmptyPie (inside the pie of a value without cases) or kHitTitle
  // (inside the title region but outside the pie), from the last layout.
  int HitTest(int x, int y) const;
  // The pie rectangle inflated by the zoomed selection margin.
  CRect GetBoundingRect() const;

  // Painting geometry of the last layout.
  // The thickness: the zoomed pie depth times the percentage, floored.
  int GetThickness() const;
  // The two points of slice k's top face on the raised ellipse: on the radial
  // of its start and of its end angle.
  void GetSliceEnds(int k, CPoint& ptStart, CPoint& ptEnd) const;
  // Whether slice k shows a front wall, and from where to where it runs.
  bool GetFrontWall(int k, CPoint& ptFrom, CPoint& ptTo) const;
  // The ellipse of the outermost shadow ring and the colour of ring i
  // (0 to the zoomed shadow steps - 1); each further ring is one pixel
  // smaller on every side.
  CRect GetShadowRect() const;
  COLORREF GetShadowColor(int nRing) const;

  const std::string& GetTitle() const { return m_strTitle; }
  int GetSliceCount() const { return m_nSlices; }
  double GetAngle(int k) const;
  int GetSliceClass(int k) const;
  int GetPercent() const { return m_nPercent; }
  CPoint GetCentre() const { return m_ptCentre; }
  int GetRadius() const { return m_nRadius; }
  const CRect& GetPieRect() const { return m_rcPie; }
  const CRect& GetBarRect() const { return m_rcBar; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetTitleRegion() const { return m_rgnTitle; }
  // The painter stores the height of the title text it drew.
  void SetTitleHeight(int nHeight) { m_nTitleHeight = nHeight; }
  int GetTitleHeight() const { return m_nTitleHeight; }

 private:
  auto ArchivedFields() {
    return std::tie(m_ptCentre, m_nSlices, m_rcBar, m_nPercent, m_strTitle, m_rcPie, m_nRadius,
                    m_bSelected, m_rcTitle, m_nTitleHeight, m_arrClass, m_arrCos, m_arrSin,
                    m_arrAngle);
  }
  void AppendSlice(double dAngle, int nClass);

  int m_nTitleHeight = 0;
  CRect m_rcPie;
  CRect m_rcTitle;
  CRect m_rcBar;
  CRect m_rgnTitle;
  CPoint m_ptCentre;
  std::string m_strTitle;
  int m_nSlices = 0;
  int m_nRadius = 0;
  int m_nPercent = 0;
  bool m_bSelected = false;
  CDrawInfo* m_pDrawInfo = nullptr;
  std::vector<double> m_arrAngle;
  std::vector<double> m_arrCos;
  std::vector<double> m_arrSin;
  std::vector<int> m_arrClass;
};
