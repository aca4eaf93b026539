/*
 * Cuts a three-image strip and checks the count, that an image keeps its colour while its
 * key-coloured background turns transparent, that indices out of range give null icons, and that a
 * zero width fails.
 */
#include "gui/platform/imagelist.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace {

// A strip of three 16 x 16 images: red, green, blue squares on magenta.
QImage MakeStrip() {
  QImage strip(48, 16, QImage::Format_RGB32);
  strip.fill(QColor(255, 0, 255));
  const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    strip.setPixelColor(16 * i + 8, 8, colors[i]);
  }
  return strip;
}

TEST(ImageListTest, AStripIsCutWithItsKeyColourTransparent) {
  CImageList images;
  ASSERT_TRUE(images.CreateFromStrip(MakeStrip(), 16, RGB(255, 0, 255)));
  EXPECT_EQ(images.GetImageCount(), 3);
  const QImage second = images.GetIcon(1).pixmap(16, 16).toImage();
  EXPECT_EQ(second.pixelColor(8, 8), QColor(Qt::green));
  // The corner pixel is magenta background, so it must now be fully transparent.
  EXPECT_EQ(second.pixelColor(0, 0).alpha(), 0);
  EXPECT_TRUE(images.GetIcon(3).isNull());
  EXPECT_TRUE(images.GetIcon(-1).isNull());
  EXPECT_FALSE(images.CreateFromStrip(MakeStrip(), 0, RGB(255, 0, 255)));
}

}  // namespace
