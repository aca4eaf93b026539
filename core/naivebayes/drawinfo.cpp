/*
 * Builds, looks up and archives the drawing settings. The constructor fills the 50-entry class
 * palette and derives a darker and a lighter table from it: each channel minus 20 floored at 0, or
 * plus 15 capped at 255. It then describes pens, brushes and fonts from those colours and sizes.
 * Class lookups read the tables, and an index past their end takes the continued palette run
 * through the same variant. Loading reads into a fresh object, checks it, and copies only the
 * archived members across, so a rejected archive leaves the target as it was.
 */
#include "core/naivebayes/drawinfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/naivebayes/archivefields.h"
#include "core/naivebayes/classpalette.h"
#include "core/naivebayes/pixelmath.h"
#include "core/platform/sinks.h"

IMPLEMENT_SERIAL(CDrawInfo, CObject, 1)

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF Darker(COLORREF clr) {
  // Worked example from the palette: channels 12, 62 and 153 become 0, 42 and 133.
  const auto channel = [](int n) { return std::max(n - 20, 0); };
  return RGB(channel(GetRValue(clr)), channel(GetGValue(clr)), channel(GetBValue(clr)));
}

COLORREF Lighter(COLORREF clr) {
  // Worked example: channel 242 becomes 255 instead of 257.
  const auto channel = [](int n) { return std::min(n + 15, 255); };
  return RGB(channel(GetRValue(clr)), channel(GetGValue(clr)), channel(GetBValue(clr)));
}

CFontDesc Verdana(int nHeight) {
  return {"Verdana", nHeight, 400};
}

// Rejects NaN, both infinities, zero and negatives, so a zoom or ratio that passes keeps every
// scaled size finite and non-negative.
bool IsPositive(double dValue) {
  return std::isfinite(dValue) && dValue > 0;
}

// Every load rejection leaves through this helper as a CArchiveException with this common prefix.
void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "drawing settings: " + strReason);
}

}  // namespace

CDrawInfo::CDrawInfo() {
  // Must run first, because the pens and brushes below copy m_clrLine, m_clrSelect, m_clrBrush and
  // m_clrFill, which it sets.
  InitColors();
  m_penLine = CPenDesc::Solid(1, m_clrLine);
  m_penGrey1 = CPenDesc::Solid(1, RGB(240, 240, 240));
  m_penGrey2 = CPenDesc::Solid(1, RGB(250, 250, 250));
  m_penGrey3 = CPenDesc::Solid(1, RGB(220, 220, 220));
  m_penSelect = CPenDesc::Solid(2, m_clrSelect);
  m_penBlack = CPenDesc::Solid(1, kBlack);
  // These start as default descriptions and are only filled in by GetDarkPen and GetLightPen.
  m_pDarkPen = std::make_unique<CPenDesc>();
  m_pLightPen = std::make_unique<CPenDesc>();
  m_pClassBrush = std::make_unique<CBrushDesc>(CBrushDesc::Solid(m_clrBrush));
  m_brFill = CBrushDesc::Solid(m_clrFill);
  m_brWhite = CBrushDesc::Solid(kWhite);
  m_brGrey = CBrushDesc::Solid(RGB(240, 240, 240));
  // Title and label heights are scaled once, with the zoom of 1.0 that a new object has, so
  // floor(17 x 1.0) gives 17; later zoom changes do not alter these fonts.
  m_fontTitle = Verdana(FloorToPixel(m_nTitleFontHeight * m_dZoom));
  m_fontLabel = Verdana(FloorToPixel(m_nLabelFontHeight * m_dZoom));
  m_fontLegend = Verdana(m_nLegendFontHeight);
  m_fontTip = Verdana(m_nTipFontHeight);
}

CDrawInfo::~CDrawInfo() = default;

void CDrawInfo::InitColors() {
  m_arrColor = ClassPalette(kClassColors);
  m_arrDark.clear();
  m_arrLight.clear();
  for (const COLORREF clr : m_arrColor) {
    m_arrDark.push_back(Darker(clr));
    m_arrLight.push_back(Lighter(clr));
  }
  m_clrLine = kBlack;
  m_clrText = kBlack;
  m_clrFill = kBlack;
  m_clrSpare = kWhite;
  m_clrBrush = kWhite;
  m_clrSelect = RGB(0, 0, 255);
}

int CDrawInfo::Zoomed(int nSize) const {
  // Worked example: 17 at zoom 1.5 is 25.5, which floors to 25.
  return FloorToPixel(nSize * m_dZoom);
}

int CDrawInfo::GetPieRadius() const {
  // Worked example: 40 x 0.8 x 1.0 = 32. At zoom 0.5 the product is 16, because there is one floor
  // over the whole product and none per factor.
  return FloorToPixel(m_nPieSize * m_dPieRatio * m_dZoom);
}

COLORREF CDrawInfo::PaletteEntry(const std::vector<COLORREF>& arr, int nClass,
                                 COLORREF (*variant)(COLORREF)) const {
  // A negative class fails the assertion and, where assertions do not stop execution, is drawn
  // black.
  VASSERT(nClass >= 0);
  if (nClass < 0) {
    return kBlack;
  }
  // Inside the table the stored entry wins, so edits made by SetClassColor show here.
  if (static_cast<size_t>(nClass) < arr.size()) {
    return arr[static_cast<size_t>(nClass)];
  }
  // Worked example: class 50 has RGB(213, 233, 128), and the Darker variant gives RGB(193, 213,
  // 108).
  return variant(ClassColor(nClass));
}

COLORREF CDrawInfo::GetClassColor(int nClass) const {
  // A lambda with no captures converts to the plain function pointer that PaletteEntry takes.
  return PaletteEntry(m_arrColor, nClass, [](COLORREF clr) { return clr; });
}

void CDrawInfo::SetClassColor(int nClass, COLORREF clr) {
  VASSERT(nClass >= 0 && nClass < static_cast<int>(m_arrColor.size()));
  // An index outside the table is ignored. Only m_arrColor changes; the dark and light entries for
  // that class keep the variants of the old colour.
  if (nClass >= 0 && nClass < static_cast<int>(m_arrColor.size())) {
    m_arrColor[static_cast<size_t>(nClass)] = clr;
  }
}

const CBrushDesc& CDrawInfo::GetClassBrush(int nClass) {
  // Resetting the unique_ptr destroys the brush returned by the previous call.
  m_pClassBrush = std::make_unique<CBrushDesc>(CBrushDesc::Solid(GetClassColor(nClass)));
  return *m_pClassBrush;
}

const CPenDesc& CDrawInfo::GetDarkPen(int nClass) {
  m_pDarkPen =
      std::make_unique<CPenDesc>(CPenDesc::Solid(1, PaletteEntry(m_arrDark, nClass, Darker)));
  return *m_pDarkPen;
}

const CPenDesc& CDrawInfo::GetLightPen(int nClass) {
  m_pLightPen =
      std::make_unique<CPenDesc>(CPenDesc::Solid(1, PaletteEntry(m_arrLight, nClass, Lighter)));
  return *m_pLightPen;
}

void CDrawInfo::Serialize(CArchive& ar) {
  // The base class is serialized first, so its part comes before the fields in both directions.
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    SerializeFields(ar, ArchivedFields());
    return;
  }
  // Pens, brushes and fonts keep what construction made of them.
  CDrawInfo loaded;
  // Loading into a temporary means a later check can throw without having touched this object.
  SerializeFields(ar, loaded.ArchivedFields());
  for (const auto* pArray : {&loaded.m_arrColor, &loaded.m_arrDark, &loaded.m_arrLight}) {
    // Each table must hold exactly kClassColors entries.
    if (pArray->size() != kClassColors) {
      Throw("a colour table of " + std::to_string(pArray->size()) + " entries");
    }
  }
  if (!IsPositive(loaded.m_dZoom) || !IsPositive(loaded.m_dPieRatio)) {
    Throw("a zoom factor or pie ratio that is not a positive number");
  }
  // The tuple assignment copies the archived members only. Pens, brushes and fonts are not
  // rebuilt, so a loaded m_clrSelect leaves m_penSelect as constructed.
  ArchivedFields() = loaded.ArchivedFields();
}
