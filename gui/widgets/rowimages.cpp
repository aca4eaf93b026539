/*
 * Builds the row images by painting kRowImageCount shaded bars, one per 16-pixel square, each in
 * the class chart's bar colour of the same index. The squares are painted side by side into one
 * strip filled with the transparent colour. The image list then takes the strip as 16-wide images
 * with that colour as the transparent key.
 */
#include "gui/widgets/rowimages.h"

#include <QImage>
#include <QPainter>

#include "core/platform/colorref.h"
#include "core/platform/rect.h"
#include "gui/platform/imagelist.h"
#include "gui/platform/qtgeometry.h"
#include "gui/widgets/classchart.h"
#include "gui/widgets/painting.h"

namespace {

constexpr int kImageSize = 16;
constexpr COLORREF kTransparent = RGB(255, 0, 255);

}  // namespace

void CreateRowImages(CImageList& images) {
  // The images side by side on the transparent colour, as one strip.
  QImage strip(kImageSize * kRowImageCount, kImageSize, QImage::Format_RGB32);
  strip.fill(ToQColor(kTransparent));
  {
    // The painter is scoped so it has finished with the strip before the strip is handed to the
    // image list.
    QPainter dc(&strip);
    for (int i = 0; i < kRowImageCount; ++i) {
      // Bar i is 7 wide and 11 high inside its own square: for i = 1 it runs from x 20 to 27 and y
      // 2 to 13.
      CRect bar(i * kImageSize + 4, 2, i * kImageSize + 11, 13);
      Draw3DBar(dc, bar, CClassChart::GetBarColor(i), RGB(255, 255, 255), false);
    }
  }
  images.CreateFromStrip(strip, kImageSize, kTransparent);
}
