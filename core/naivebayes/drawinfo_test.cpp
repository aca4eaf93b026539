/*
 * Tests how the drawing settings derive their colour variants and describe their pens, brushes and
 * fonts. They check that only the last class brush is kept, that the palette continues past class
 * 50, and how the zoom scales layout sizes. They also cover the byte layout of the archive, a
 * store-load round trip, and the rejection of invalid archives. StoreFields turns an object into
 * bytes; LoadSettings feeds bytes back through Serialize in load mode.
 */
#include "core/naivebayes/drawinfo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/naivebayes/classpalette.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "testing/archivebytes.h"

namespace {

using testing_support::Bytes;
using testing_support::Hex;
using testing_support::StoreFields;

// Wraps the bytes in a memory file and a loading archive, so Serialize takes its load branch.
void LoadSettings(CDrawInfo& info, const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  info.Serialize(ar);
}

TEST(DrawInfo, BuildsDarkAndLightVariants) {
  const CDrawInfo info;
  ASSERT_EQ(info.m_arrColor.size(), 50u);
  EXPECT_EQ(info.m_arrColor, ClassPalette(50));
  // Palette entry 0 is RGB(75, 100, 197), so darker is 75-20, 100-20 and 197-20, and lighter adds
  // 15 to each channel.
  EXPECT_EQ(info.m_arrDark[0], RGB(55, 80, 177));
  EXPECT_EQ(info.m_arrLight[0], RGB(90, 115, 212));
  // Colour 38 is RGB(79, 20, 242): 20 darkens to 0, 242 lightens to 255.
  EXPECT_EQ(info.m_arrColor[38], RGB(79, 20, 242));
  EXPECT_EQ(info.m_arrDark[38], RGB(59, 0, 222));
  EXPECT_EQ(info.m_arrLight[38], RGB(94, 35, 255));
  // Colour 18 is RGB(12, 62, 153): below 20 darkens to 0.
  EXPECT_EQ(info.m_arrDark[18], RGB(0, 42, 133));
  // A second construction must produce the same palette.
  EXPECT_EQ(CDrawInfo().m_arrColor, info.m_arrColor);
}

TEST(DrawInfo, DescribesItsPensBrushesAndFonts) {
  CDrawInfo info;
  EXPECT_EQ(info.m_penSelect, CPenDesc::Solid(2, RGB(0, 0, 255)));
  EXPECT_EQ(info.m_penLine, CPenDesc::Solid(1, RGB(0, 0, 0)));
  EXPECT_EQ(info.m_penGrey3, CPenDesc::Solid(1, RGB(220, 220, 220)));
  EXPECT_EQ(info.m_brHollow.style, CBrushDesc::Style::Hollow);
  EXPECT_EQ(info.m_brGrey, CBrushDesc::Solid(RGB(240, 240, 240)));
  // Font heights here come from a zoom of 1.0, so they equal the unscaled sizes.
  EXPECT_EQ(info.m_fontTitle, (CFontDesc{"Verdana", 17, 400}));
  EXPECT_EQ(info.m_fontLabel, (CFontDesc{"Verdana", 12, 400}));
  EXPECT_EQ(info.m_fontLegend.height, 13);
  EXPECT_EQ(info.m_fontTip.height, 13);
  // For an index inside the table, the pens use the stored dark and light entries.
  EXPECT_EQ(info.GetDarkPen(0), CPenDesc::Solid(1, RGB(55, 80, 177)));
  EXPECT_EQ(info.GetLightPen(0), CPenDesc::Solid(1, RGB(90, 115, 212)));
}

TEST(DrawInfo, KeepsOnlyTheLastClassBrush) {
  CDrawInfo info;
  // The reference is read before the next call replaces the brush it refers to.
  const CBrushDesc& brush = info.GetClassBrush(3);
  EXPECT_EQ(brush.color, info.m_arrColor[3]);
  EXPECT_EQ(info.GetClassBrush(5), CBrushDesc::Solid(info.m_arrColor[5]));
}

TEST(DrawInfo, ContinuesThePaletteFromClassFifty) {
  CDrawInfo info;
  EXPECT_EQ(info.GetClassColor(49), info.m_arrColor[49]);
  EXPECT_EQ(info.GetClassColor(50), ClassColor(50));
  EXPECT_EQ(info.GetClassColor(123), ClassColor(123));
  // RGB(213, 233, 128) darkens to RGB(193, 213, 108) and lightens to RGB(228, 248, 143).
  EXPECT_EQ(info.GetDarkPen(50).color, RGB(193, 213, 108));
  EXPECT_EQ(info.GetLightPen(50).color, RGB(228, 248, 143));
  EXPECT_EQ(info.GetClassBrush(50).color, RGB(213, 233, 128));
  // Editing a table entry must not affect classes served by the continued palette, such as 57.
  info.SetClassColor(7, RGB(1, 2, 3));
  EXPECT_EQ(info.GetClassColor(57), ClassColor(57));
}

TEST(DrawInfo, ZoomsLayoutSizesButNotFonts) {
  CDrawInfo info;
  // 40 x 0.8 x 1.0 = 32.
  EXPECT_EQ(info.GetPieRadius(), 32);
  EXPECT_EQ(info.GetPieDepth(), 40);
  info.m_dZoom = 1.5;
  // At zoom 1.5: floor(25.5) = 25, 40 x 1.5 = 60, 6 x 1.5 = 9, and the label block is 2 x
  // floor(18) = 36.
  EXPECT_EQ(info.GetTitleHeight(), 25);
  EXPECT_EQ(info.GetPieDepth(), 60);
  EXPECT_EQ(info.GetSelectMargin(), 9);
  EXPECT_EQ(info.GetLabelBlockHeight(), 36);
  // Legend and font heights stay put because they are not scaled on read.
  EXPECT_EQ(info.GetLegendHeight(), 13);
  EXPECT_EQ(info.m_fontTitle.height, 17);
  EXPECT_EQ(info.m_fontLabel.height, 12);
  info.m_dZoom = 0.5;
  // At zoom 0.5: 20 becomes 10, 10 becomes 5, 15 becomes 7.5 floored to 7, and the radius is 40 x
  // 0.8 x 0.5 = 16.
  EXPECT_EQ(info.GetLeftMargin(), 10);
  EXPECT_EQ(info.GetTopMargin(), 5);
  EXPECT_EQ(info.GetColumnGap(), 7);
  EXPECT_EQ(info.GetPieRadius(), 16);
}

TEST(DrawInfo, ArchivesColourTablesThenFortySixValues) {
  CDrawInfo info;
  const Bytes bytes = StoreFields(info);
  // Three tables, each a 2-byte count and 50 four-byte colours (202 bytes). Then 40 four-byte ints
  // and colours, 5 eight-byte doubles and one byte for the bool: 807 bytes.
  ASSERT_EQ(bytes.size(), 3u * (2 + 50 * 4) + 40u * 4 + 5u * 8 + 1u);
  // Offset 0 holds the colour table's count of 50, then entry 0. Offset 202 starts the dark table
  // with entry RGB(55, 80, 177).
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), Hex("32 00 4B 64 C5 00"));
  EXPECT_EQ(Bytes(bytes.begin() + 202, bytes.begin() + 208), Hex("32 00 37 50 B1 00"));
  // m_nRowExtra 0, m_nTitleFontHeight 17, m_nSpare1 30, m_nRowTopGap 10, m_clrBrush white.
  EXPECT_EQ(Bytes(bytes.begin() + 606, bytes.begin() + 626),
            Hex("00000000 11000000 1E000000 0A000000 FFFFFF00"));
  // ... m_nTipFontHeight 13, m_dZoom 1.0, m_dSpare3 0.025.
  EXPECT_EQ(Bytes(bytes.end() - 20, bytes.end()),
            Hex("0D000000 000000000000F03F 9A9999999999993F"));
}

TEST(DrawInfo, LoadsArchivedValuesButKeepsItsPens) {
  CDrawInfo source;
  source.m_arrColor[0] = RGB(1, 2, 3);
  source.m_clrSelect = RGB(9, 9, 9);
  source.m_dZoom = 1.25;
  source.m_nDecimals = 4;
  source.m_bShowTitles = false;
  source.m_nBarHeight = 7;
  const Bytes bytes = StoreFields(source);

  // m_nBarHeight is not among the archived members, so the loaded value stays 0 rather than 7.
  CDrawInfo loaded;
  LoadSettings(loaded, bytes);
  EXPECT_EQ(loaded.GetClassColor(0), RGB(1, 2, 3));
  EXPECT_EQ(loaded.m_clrSelect, RGB(9, 9, 9));
  EXPECT_EQ(loaded.m_dZoom, 1.25);
  EXPECT_EQ(loaded.m_nDecimals, 4);
  EXPECT_FALSE(loaded.m_bShowTitles);
  EXPECT_EQ(loaded.m_nBarHeight, 0);
  // Pens and fonts keep their constructed values, even though m_clrSelect and m_dZoom were loaded.
  EXPECT_EQ(loaded.m_penSelect.color, RGB(0, 0, 255));
  EXPECT_EQ(loaded.m_fontTitle.height, 17);
  // Storing again must reproduce the same bytes.
  EXPECT_EQ(StoreFields(loaded), bytes);
}

TEST(DrawInfo, RejectsSettingsThatWouldBreakDrawing) {
  const CDrawInfo reference;
  struct Corruption {
    const char* pszWhat;
    void (*corrupt)(CDrawInfo&);
  };
  const Corruption corruptions[] = {
      {"short colour table", [](CDrawInfo& info) { info.m_arrColor.pop_back(); }},
      {"long light table", [](CDrawInfo& info) { info.m_arrLight.push_back(0); }},
      {"zero zoom", [](CDrawInfo& info) { info.m_dZoom = 0; }},
      {"negative ratio", [](CDrawInfo& info) { info.m_dPieRatio = -0.8; }},
      {"ratio not a number", [](CDrawInfo& info) { info.m_dPieRatio = std::nan(""); }},
  };
  // Each corrupted object is stored and then loaded. The load must throw and leave the target with
  // its default palette and zoom.
  for (const Corruption& c : corruptions) {
    CDrawInfo bad;
    c.corrupt(bad);
    const Bytes bytes = StoreFields(bad);
    CDrawInfo target;
    EXPECT_THROW(LoadSettings(target, bytes), CArchiveException) << c.pszWhat;
    EXPECT_EQ(target.m_arrColor, reference.m_arrColor) << c.pszWhat;
    EXPECT_EQ(target.m_dZoom, 1.0) << c.pszWhat;
  }
  CDrawInfo good;
  const Bytes bytes = StoreFields(good);
  CDrawInfo target;
  // Dropping the last byte cuts the final double short; the test expects the archive to throw.
  EXPECT_THROW(LoadSettings(target, Bytes(bytes.begin(), bytes.end() - 1)), CArchiveException);
}

}  // namespace
