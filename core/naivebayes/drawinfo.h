#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "core/naivebayes/brushdesc.h"
#include "core/naivebayes/fontdesc.h"
#include "core/naivebayes/pendesc.h"
#include "core/platform/colorref.h"
#include "core/platform/object.h"

// Everything the naive Bayes drawing model is painted with: 50 class colours
// with a darker and a lighter variant each, the zoom factor, layout sizes, and
// descriptions of the fonts, pens and brushes, from which the window layer
// makes the real ones. Sizes marked zoomed are read through getters as
// floor(size x m_dZoom); the owner of the settings sets m_dZoom directly.
//
// A class index of 50 or more takes its colour from the palette continued
// past the table (ClassColor).
class CDrawInfo : public CObject {
  DECLARE_SERIAL(CDrawInfo)

 public:
  static constexpr int kClassColors = 50;

  CDrawInfo();
  ~CDrawInfo() override;
  CDrawInfo(const CDrawInfo&) = delete;
  CDrawInfo& operator=(const CDrawInfo&) = delete;

  void Serialize(CArchive& ar) override;

  COLORREF GetClassColor(int nClass) const;
  void SetClassColor(int nClass, COLORREF clr);
  // Each replaces the object it made last of its kind and returns the new
  // one, which stays valid until the next call of the same kind.
  const CBrushDesc& GetClassBrush(int nClass);
  const CPenDesc& GetDarkPen(int nClass);
  const CPenDesc& GetLightPen(int nClass);

  // Zoomed sizes.
  int GetTitleHeight() const { return Zoomed(m_nTitleFontHeight); }
  int GetLabelHeight() const { return Zoomed(m_nLabelFontHeight); }
  int GetLabelBlockHeight() const { return 2 * GetLabelHeight(); }
  int GetPieDepth() const { return Zoomed(m_nPieDepth); }
  int GetShadowSteps() const { return Zoomed(m_nShadowSteps); }
  int GetSelectMargin() const { return Zoomed(m_nSelectMargin); }
  int GetLabelGap() const { return Zoomed(m_nLabelGap); }
  int GetBarGap() const { return Zoomed(m_nBarGap); }
  int GetLeftMargin() const { return Zoomed(m_nLeftMargin); }
  int GetTopMargin() const { return Zoomed(m_nTopMargin); }
  int GetColumnGap() const { return Zoomed(m_nColumnGap); }
  int GetRowTopGap() const { return Zoomed(m_nRowTopGap); }
  int GetTitleGap() const { return Zoomed(m_nTitleGap); }
  int GetRowExtra() const { return Zoomed(m_nRowExtra); }
  // floor(m_nPieSize x m_dPieRatio x zoom), one floor over the whole product.
  int GetPieRadius() const;
  // Sizes that do not zoom.
  int GetLegendHeight() const { return m_nLegendFontHeight; }
  int GetBarHeight() const { return m_nBarHeight; }

  std::vector<COLORREF> m_arrColor;
  std::vector<COLORREF> m_arrDark;
  std::vector<COLORREF> m_arrLight;
  double m_dZoom = 1.0;
  bool m_bShowTitles = true;
  COLORREF m_clrLine = 0;
  COLORREF m_clrText = 0;
  COLORREF m_clrSpare = 0;
  COLORREF m_clrBrush = 0;
  COLORREF m_clrFill = 0;
  COLORREF m_clrSelect = 0;
  CPenDesc m_penLine;
  CPenDesc m_penGrey1;
  CPenDesc m_penGrey2;
  CPenDesc m_penGrey3;
  CPenDesc m_penSelect;
  CPenDesc m_penBlack;
  CBrushDesc m_brHollow;
  CBrushDesc m_brFill;
  CBrushDesc m_brWhite;
  CBrushDesc m_brGrey;
  int m_nColumnGap = 15;
  int m_nLeftMargin = 20;
  int m_nTopMargin = 10;
  int m_nTitleGap = 50;
  int m_nRowExtra = 0;
  int m_nSpare1 = 30;
  int m_nRowTopGap = 10;
  int m_nSpare2 = 0;
  int m_nSpare3 = 250;
  int m_nSpare4 = 20;
  int m_nSpare5 = 40;
  int m_nSpare6 = 40;
  int m_nSpare7 = 5;
  int m_nPieSize = 40;
  int m_nSpare8 = 90;
  int m_nSpare9 = 20;
  int m_nPieDepth = 40;
  int m_nShadowSteps = 6;
  int m_nSpare10 = 10;
  double m_dPieRatio = 0.8;
  double m_dSpare1 = 1.0;
  double m_dSpare2 = 1.5;
  double m_dSpare3 = 0.025;
  int m_nSpare11 = 5;
  int m_nSpare12 = 5;
  int m_nSelectMargin = 6;
  CFontDesc m_fontTitle;
  CFontDesc m_fontLabel;
  CFontDesc m_fontLegend;
  CFontDesc m_fontTip;
  int m_nTipFontHeight = 13;
  int m_nTitleFontHeight = 17;
  int m_nLabelFontHeight = 12;
  int m_nLegendFontHeight = 13;
  int m_nLabelGap = 10;
  int m_nBarGap = 0;
  int m_nBarHeight = 0;
  int m_nSpare13 = 10;
  int m_nSpare14 = 8;
  int m_nLegendBox = 12;
  int m_nSpare15 = 6;
  int m_nDecimals = 2;
  int m_nSpare16 = 10;

 private:
  void InitColors();
  int Zoomed(int nSize) const;
  // Entry nClass of the table, or for a class past its end that variant of
  // the class's colour in the continued palette.
  COLORREF PaletteEntry(const std::vector<COLORREF>& arr, int nClass,
                        COLORREF (*variant)(COLORREF)) const;
  // The archived members in archive order.
  auto ArchivedFields() {
    return std::tie(m_arrColor, m_arrDark, m_arrLight, m_nRowExtra, m_nTitleFontHeight, m_nSpare1,
                    m_nRowTopGap, m_clrBrush, m_nSpare16, m_nLeftMargin, m_nTopMargin, m_nSpare15,
                    m_clrFill, m_nBarGap, m_nLegendBox, m_nSpare4, m_nSpare5, m_nLegendFontHeight,
                    m_clrLine, m_dPieRatio, m_nPieDepth, m_dSpare1, m_nSpare7, m_nSpare3, m_nSpare9,
                    m_nSpare14, m_nSpare13, m_nSpare6, m_nSpare10, m_nSpare8, m_nTitleGap,
                    m_nPieSize, m_nColumnGap, m_nSpare2, m_nLabelFontHeight, m_nLabelGap, m_dSpare2,
                    m_clrSelect, m_nSelectMargin, m_nShadowSteps, m_bShowTitles, m_nSpare11,
                    m_nSpare12, m_clrSpare, m_clrText, m_nDecimals, m_nTipFontHeight, m_dZoom,
                    m_dSpare3);
  }

  std::unique_ptr<CPenDesc> m_pDarkPen;
  std::unique_ptr<CPenDesc> m_pLightPen;
  std::unique_ptr<CBrushDesc> m_pClassBrush;
};
