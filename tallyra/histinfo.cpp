/*
 * Builds the drawing settings the histogram reads: the constructor fills the stored class colours
 * from the shared class palette and makes the fixed pens, background brush and two fonts of one
 * face. The class accessors look a class up in the stored colours before falling back to the
 * shared class colour function.
 */
#include "tallyra/histinfo.h"

#include "core/naivebayes/classpalette.h"
#include "core/platform/sinks.h"
#include "gui/platform/drawtools.h"

namespace tallyra {

namespace {

constexpr char kFace[] = "Verdana";
constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

CHistInfo::CHistInfo()
    : m_arrColor(ClassPalette(kClassColors)),
      m_penAxis(MakePen(kBlack)),
      m_penGrid(MakePen(RGB(170, 170, 170))),
      m_penTick(MakePen(RGB(190, 190, 190))),
      m_brBackground(MakeBrush(RGB(255, 255, 255))),
      m_brClass(MakeBrush(kBlack)),
      m_penClass(MakePen(kBlack)) {
  // The fonts are made in the body because their heights are declared after them, so the heights
  // only hold their values once every member is initialized.
  m_fontLabel = MakeFont(kFace, m_nLabelFontHeight);
  m_fontTitle = MakeFont(kFace, m_nTitleFontHeight);
}

COLORREF CHistInfo::GetClassColor(int nClass) const {
  VASSERT(nClass >= 0);
  if (nClass >= 0 && static_cast<size_t>(nClass) < m_arrColor.size()) {
    return m_arrColor[static_cast<size_t>(nClass)];
  }
  // With assertions compiled out, a negative class takes the colour of class 0.
  return ClassColor(nClass < 0 ? 0 : nClass);
}

const QBrush& CHistInfo::GetClassBrush(int nClass) {
  m_brClass = MakeBrush(GetClassColor(nClass));
  return m_brClass;
}

const QPen& CHistInfo::GetClassPen(int nClass) {
  m_penClass = MakePen(GetClassColor(nClass), 2);
  return m_penClass;
}

}  // namespace tallyra
