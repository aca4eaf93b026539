#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>

struct CBrushDesc;
struct CFontDesc;
struct CPenDesc;

// The real pens, brushes and fonts of the descriptions that drawing settings
// keep. An empty pen and a hollow brush draw nothing.

QPen MakePen(const CPenDesc& pen);
QBrush MakeBrush(const CBrushDesc& brush);
QFont MakeFont(const CFontDesc& font);
