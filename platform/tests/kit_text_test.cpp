// Text placement by the justification, glyph pixels, cell arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit_test_support.h"

namespace {

using kit_testing::Area;
using Rows = std::vector<std::string>;

// The smallest box around some pixels, edges included. It starts inside out, with the minimums
// beyond the page and the maximums at -1, so the first pixel found sets all four edges and a page
// without any match keeps these starting values.
struct Bounds {
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    bool operator==(const Bounds&) const = default;
};

Bounds BoundsOf(int colour) {
    Bounds b;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (kit::GetPixel(x, y) == colour)
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
    return b;
}

class Text : public kit_testing::KitTest {};

// Two cells are 16 pixels wide. Centred on 100 they start 8 to the left, at 92, and
// right-justified they end on 100 itself, so they start at 85. The cursor ends up just past the
// last cell in each case, and its row does not change.
TEST_F(Text, JustificationPlacesTheCellsAroundTheCursor) {
    struct Case {
        int h, v, height;
        Bounds cells;
        int cursorAfter;
    };
    const Case cases[] = {
        {-1, -1, 16, {100, 85, 115, 100}, 116},  // the cursor is the lower-left pixel
        {-1, 1, 16, {100, 100, 115, 115}, 116},
        {0, 0, 16, {92, 92, 107, 107}, 108},
        {1, -1, 16, {85, 85, 100, 100}, 101},  // the cursor is the lower-right pixel
        {-1, -1, 8, {100, 93, 115, 100}, 116},
        {-1, 0, 14, {100, 93, 115, 106}, 116},
    };
    for (const Case& c : cases) {
        kit::Erase();
        kit::SetColour(12);
        kit::SetFontHeight(c.height);
        kit::Justify(c.h, c.v);
        kit::Move(100, 100);
        kit::Text("\xdb\xdb!", 2);  // full blocks fill their cells; the third character is not drawn
        EXPECT_EQ(BoundsOf(12), c.cells) << c.h << "," << c.v << " height " << c.height;
        EXPECT_EQ(kit::CursorX(), c.cursorAfter);
        EXPECT_EQ(kit::CursorY(), 100);
    }
}

TEST_F(Text, GlyphBitsTakeTheColourAndTheRestStays) {
    // A background other than 0 shows that the clear bits of the glyph are not painted.
    kit::SetColour(3);
    kit::Rect(0, 15, 0, 15);
    kit::SetColour(15);
    kit::Move(0, 15);
    kit::Text("\xfb", 1);
    EXPECT_EQ(Area(0, 0, 8, 12), (Rows{"333333333", "3333ffff3", "3333ff333", "3333ff333", "3333ff333",
                                       "3333ff333", "3333ff333", "fff3ff333", "3ff3ff333", "3ff3ff333",
                                       "33ffff333", "333fff333", "333333333"}));
}

TEST_F(Text, CutAtThePageEdge) {
    kit::SetColour(1);
    kit::Move(636, 5);
    kit::Text("\xdb\xdb", 2);
    kit::Move(-4, 479);
    kit::Text("\xdb", 1);
    // The first text shows 4 columns of its first cell and rows 0 to 5; its second cell lies
    // wholly off the page. The other shows its right 4 columns at full height, 16 rows.
    EXPECT_EQ(kit_testing::CountOf(1), 4 * 6 + 4 * 16);
}

TEST_F(Text, CellArithmeticFollowsTheFontHeight) {
    EXPECT_EQ(kit::FontHeight(), 16);
    EXPECT_EQ(kit::ColumnToX(10), 80);
    // Partial cells round down: 87 / 8 gives 10, and below, 41 / 14 gives 2.
    EXPECT_EQ(kit::XToColumn(87), 10);
    EXPECT_EQ(kit::RowToY(3), 48);
    kit::SetFontHeight(14);
    EXPECT_EQ(kit::RowToY(3), 42);
    EXPECT_EQ(kit::YToRow(41), 2);
    // An unsupported height is ignored and the 14 set before stays.
    kit::SetFontHeight(12);  // not a font of the adapter
    EXPECT_EQ(kit::FontHeight(), 14);
    // Setting the mode brings back its own font height.
    kit::SetMode(kit::kMode16);
    EXPECT_EQ(kit::FontHeight(), 16);
}

}  // namespace
