// The calculator's drawing, checked on the kit's frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "Display.h"
#include "Glyph.h"
#include "Keypad.h"
#include "Panel.h"
#include "platform/Kit.h"

namespace {

using namespace tallix;

class Screen : public ::testing::Test {
  protected:
    // The cases rely on pixels reading 0 after the mode set: an expected 0 outside a glyph or
    // panel means that nothing was painted there.
    void SetUp() override { kit::SetMode(kit::kMode16); }
};

// '#' lit (10), '.' dim (2), ' ' untouched (0).
int ColourOf(char c) { return c == '#' ? 10 : c == '.' ? 2 : 0; }

// Row r is checked at y = oy + firstRow + r, so a picture can hold the last rows of a glyph while
// oy stays its top. A blank demands colour 0 and so catches paint in the gaps between segments.
void ExpectPicture(int ox, int oy, const std::vector<std::string>& rows, int firstRow = 0) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < rows[r].size(); ++x) {
            int px = ox + static_cast<int>(x), py = oy + firstRow + static_cast<int>(r);
            EXPECT_EQ(kit::GetPixel(px, py), ColourOf(rows[r][x])) << "at offset " << x << "," << firstRow + r;
        }
}

// DrawGlyph puts the picture 14 right of and 27 below the given position: 100,50 gives 114,77. At
// 14 by 27 pixels it ends at 127,103, and the two pixels checked last lie just outside.
TEST_F(Screen, GlyphSevenPixelByPixel) {
    DrawGlyph(7, 100, 50, 10);
    const std::vector<std::string> seven = {
        " ############ ", "# ########## #", "## ######## ##", "###        ###", "###        ###",
        "###        ###", "###        ###", "###        ###", "###        ###", "###        ###",
        "###        ###", "##          ##", "# .......... #", " ............ ", ". .......... #",
        "..          ##", "...        ###", "...        ###", "...        ###", "...        ###",
        "...        ###", "...        ###", "...        ###", "...        ###", ".. ........ ##",
        ". .......... #", " ............ ",
    };
    ExpectPicture(114, 77, seven);
    EXPECT_EQ(kit::GetPixel(113, 77), 0);
    EXPECT_EQ(kit::GetPixel(128, 103), 0);
}

TEST_F(Screen, PointSitsInTheBottomBarAndOnlyWhenLit) {
    DrawGlyph(kGlyphPoint, 0, 0, 10);
    ExpectPicture(14, 27, {".. ...###.. ..", ". ....###... .", " .....###.... "}, 24);
    // Drawn over the lit point: columns 6 to 8 must go back to dim, so a glyph replaces what its
    // cell showed.
    DrawGlyph(kGlyphBlank, 0, 0, 10);
    ExpectPicture(14, 27, {".. ........ ..", ". .......... .", " ............ "}, 24);
}

struct PixelCase {
    int x, y, colour;
};

TEST_F(Screen, PanelRaisedAndSunken) {
    DrawPanel(10, 10, 20, 20, 7);
    for (PixelCase p : {PixelCase{10, 10, 15}, {15, 10, 15}, {10, 15, 15}, {20, 10, 8}, {10, 20, 8},
                        {15, 20, 8}, {20, 15, 8}, {12, 12, 15}, {12, 18, 8}, {15, 15, 7}, {9, 9, 0}})
        EXPECT_EQ(kit::GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    // Reversed corners give the sunken look by the same rule: edges through the first corner get
    // 15, the others 8. The frame runs from 60 to 62 and from 50 to 48, outside the rectangle,
    // where 10 to 12 and 20 to 18 lay inside.
    DrawPanel(60, 60, 50, 50, 0);
    for (PixelCase p : {PixelCase{55, 60, 15}, {60, 55, 15}, {55, 50, 8}, {50, 55, 8}, {50, 60, 8},
                        {60, 50, 8}, {55, 62, 15}, {62, 55, 15}, {55, 48, 8}, {48, 55, 8}, {48, 62, 8},
                        {62, 48, 8}, {55, 55, 0}, {47, 47, 0}})
        EXPECT_EQ(kit::GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(DisplayCells, MapCharactersRightAligned) {
    struct Case {
        std::string text, lastCells;  // lastCells: glyph codes of the rightmost cells, as letters a+code
    };
    auto tail = [](const std::string& text, size_t n) {
        std::string codes;
        auto cells = DisplayCells(text);
        for (size_t i = kDisplayCells - n; i < kDisplayCells; ++i) codes += static_cast<char>('a' + cells[i]);
        return codes;
    };
    // a..j digits, k point, l E, m minus, n r, o o, p C, q blank
    EXPECT_EQ(tail("-0.", 4), "qmak");
    EXPECT_EQ(tail("Error", 6), "qlnnon");
    // D shares the glyph of E, and the plus sign has none, so it comes out as a blank cell.
    EXPECT_EQ(tail(" 1D+16", 6), "qblqbg");
    EXPECT_EQ(tail("1234567890", 10), "bcdefghija");
    EXPECT_EQ(tail("", 23), std::string(23, 'q'));
    EXPECT_EQ(tail(std::string(22, '9') + ".", 23), std::string(22, 'j') + "k");
    // 25 characters for 23 cells: the leading 1 and 2 drop out and the right end is kept.
    EXPECT_EQ(tail("12" + std::string(23, '3'), 23), std::string(23, 'd'));
    EXPECT_EQ(GlyphCode('x'), kGlyphBlank);
}

TEST(DisplayCells, OriginsStepBy26FromTheLeft) {
    EXPECT_EQ(CellOriginX(1), 27);
    // Cell 23 is 22 steps on from cell 1: 27 + 22 * 26 = 599.
    EXPECT_EQ(CellOriginX(23), 599);
}

TEST_F(Screen, RefreshDrawsCellsAndHighlightsPendingOperator) {
    Calculator calc;
    calc.display = "-0.";
    calc.pendingOp = '+';
    RefreshDisplay(calc);
    // CellOriginX gives the left edge of the picture itself and 27 is its top row. Column 7, row
    // 25 is the middle of the point as pictured above.
    EXPECT_EQ(kit::GetPixel(CellOriginX(23) + 7, 27 + 25), 10);  // point, lit
    EXPECT_EQ(kit::GetPixel(CellOriginX(23) + 2, 27 + 25), 2);   // its bottom bar, dim
    EXPECT_EQ(kit::GetPixel(CellOriginX(22), 27 + 5), 10);       // 0: upper left lit
    EXPECT_EQ(kit::GetPixel(CellOriginX(21) + 6, 27 + 13), 10);  // minus: middle lit
    EXPECT_EQ(kit::GetPixel(CellOriginX(21) + 6, 27), 2);        // minus: top dim
    EXPECT_EQ(kit::GetPixel(CellOriginX(1) + 6, 27 + 13), 2);    // blank cell
    EXPECT_EQ(kit::GetPixel(450, 405), kColourHighlight);        // plus
    // SetUpScreen has not run here, so the 15 on these keys shows that a refresh also paints the
    // operators that are not pending.
    for (PixelCase p : {PixelCase{450, 315, 15}, {450, 225, 15}, {450, 135, 15}}) EXPECT_EQ(kit::GetPixel(p.x, p.y), p.colour);
    EXPECT_EQ(kit::GetPixel(570, 365), 0);                       // equals is not redrawn
}

TEST_F(Screen, EqualsIsNeverHighlighted) {
    Calculator calc;
    calc.pendingOp = '=';
    RefreshDisplay(calc);
    for (PixelCase p : {PixelCase{450, 405, 15}, {450, 315, 15}, {450, 225, 15}, {450, 135, 15}})
        EXPECT_EQ(kit::GetPixel(p.x, p.y), p.colour);
}

TEST_F(Screen, SetUpPaintsBodyKeysAndDimGreen) {
    SetUpScreen();
    uint8_t rgb[3];
    kit::GetDacs(2, 1, rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 22);
    EXPECT_EQ(rgb[2], 0);
    // The first three samples show the body as a raised panel over the 640 by 480 screen: 7
    // inside, 15 top left, 8 bottom right.
    for (PixelCase p : {PixelCase{5, 5, 7}, {0, 0, 15}, {639, 479, 8}, {20, 100, 15}, {120, 170, 8},
                        {60, 130, 7}, {20, 440, 8}, {240, 370, 8}, {620, 440, 8}, {578, 244, 15},
                        {450, 405, 15}, {570, 355, 15}})
        EXPECT_EQ(kit::GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

}  // namespace
