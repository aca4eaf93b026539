#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

#include "core/platform/colorref.h"

// Small images for list rows, cut from one bitmap strip of equally wide
// images; pixels of the key colour are transparent.
class CImageList {
 public:
  // Replaces the images by those of the strip, each nWidth pixels wide (a
  // narrower rest is dropped). False when the strip holds none.
  bool CreateFromStrip(const QImage& strip, int nWidth, COLORREF crTransparent);
  int GetImageCount() const { return static_cast<int>(m_icons.size()); }
  // The image; an empty icon for an index out of range.
  QIcon GetIcon(int nImage) const;

 private:
  std::vector<QIcon> m_icons;
};
