#pragma once

class CImageList;

// The small images that the rows of the distribution and summary lists show:
// eight 16 x 16 images, each a shaded bar in the colour of the class chart's
// bar of the same number. Row r shows image r mod kRowImageCount.
inline constexpr int kRowImageCount = 8;

// Replaces the images of the list by the eight row images.
void CreateRowImages(CImageList& images);
