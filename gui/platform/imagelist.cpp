/*
 * Cuts a strip into icons of a fixed width, turns pixels of the key colour transparent, and hands
 * the icons out by index.
 */
#include "gui/platform/imagelist.h"

#include <QPixmap>

#include "gui/platform/qtgeometry.h"

bool CImageList::CreateFromStrip(const QImage& strip, int nWidth, COLORREF crTransparent) {
  m_icons.clear();
  if (nWidth <= 0) {
    return false;
  }
  const QRgb key = ToQColor(crTransparent).rgb();
  // A rest narrower than nWidth at the strip's end fails this test and is dropped.
  for (int x = 0; x + nWidth <= strip.width(); x += nWidth) {
    QImage image = strip.copy(x, 0, nWidth, strip.height()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int i = 0; i < image.width(); ++i) {
        // Alpha is forced to full before comparing, because the key from QColor::rgb() is opaque,
        // so a key pixel matches whatever alpha it has.
        if ((pLine[i] | 0xFF000000u) == key) {
          pLine[i] = qRgba(0, 0, 0, 0);
        }
      }
    }
    m_icons.emplace_back(QPixmap::fromImage(image));
  }
  return !m_icons.empty();
}

QIcon CImageList::GetIcon(int nImage) const {
  if (nImage < 0 || nImage >= GetImageCount()) {
    return QIcon();
  }
  return m_icons[static_cast<size_t>(nImage)];
}
