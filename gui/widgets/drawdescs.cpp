/*
 * Builds Qt pens, brushes and fonts from the core descriptions through the drawtools builders. A
 * pen or brush whose style is not Solid becomes Qt's empty pen or brush.
 */
#include "gui/widgets/drawdescs.h"

#include "core/naivebayes/brushdesc.h"
#include "core/naivebayes/fontdesc.h"
#include "core/naivebayes/pendesc.h"
#include "gui/platform/drawtools.h"

QPen MakePen(const CPenDesc& pen) {
  return pen.style == CPenDesc::Style::Solid ? MakePen(pen.color, pen.width) : QPen(Qt::NoPen);
}

QBrush MakeBrush(const CBrushDesc& brush) {
  return brush.style == CBrushDesc::Style::Solid ? MakeBrush(brush.color) : QBrush(Qt::NoBrush);
}

QFont MakeFont(const CFontDesc& font) {
  return MakeFont(font.face, font.height, font.weight);
}
