/*
 * Draws bevels, shadowed text, hot-key labels and tiles on a 640x480 page and reads the pixels
 * back to compare them with rules worked out in the tests. The drawing tests start from the
 * fixture's blank page, since they take colour 0 as untouched. The kit's current colour and cursor
 * are shared state, so tests set them before a call and check what it leaves behind. Label parsing
 * and the mouse counter need no page and run as plain tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "gui/Drawing.h"

namespace sylvanto {
namespace {

using testing::BoundsOf;
using testing::Box;
using testing::CountOf;
using DrawingTest = testing::KitPage;

// The outer ring runs along 10 and 20, the inner one along 11 and 19. The first colour takes left
// and top with the top-right corner, the second takes right and bottom with the bottom-left, so
// the two conditions do not overlap.
TEST_F(DrawingTest, BevelRingsFollowThePixelRules) {
    const int A = 15, B = 5;
    DrawBevel(A, B, 0, 10, 10, 20, 20, 2);
    auto expected = [&](int x, int y) {
        if ((x == 10 && y >= 10 && y <= 19) || (x == 11 && y >= 11 && y <= 18) ||
            (y == 10 && x >= 10 && x <= 20) || (y == 11 && x >= 11 && x <= 19))
            return A;
        if ((x == 20 && y >= 11 && y <= 20) || (x == 19 && y >= 12 && y <= 19) ||
            (y == 20 && x >= 10 && x <= 20) || (y == 19 && x >= 11 && x <= 19))
            return B;
        return 0;
    };
    for (int y = 5; y <= 25; ++y)
        for (int x = 5; x <= 25; ++x) ASSERT_EQ(kit::GetPixel(x, y), expected(x, y)) << x << "," << y;
    EXPECT_EQ(kit::GetColour(), B);
}

TEST_F(DrawingTest, SunkenBevelSwapsTheColours) {
    DrawBevel(15, 5, 1, 10, 10, 20, 20, 2);
    EXPECT_EQ(kit::GetPixel(10, 15), 5);
    EXPECT_EQ(kit::GetPixel(20, 10), 5);  // top-right corner belongs to the first colour
    EXPECT_EQ(kit::GetPixel(20, 15), 15);
    EXPECT_EQ(kit::GetPixel(10, 20), 15);  // bottom-left to the second
    EXPECT_EQ(kit::GetColour(), 15);
}

TEST_F(DrawingTest, BevelOfWidthZeroDrawsNothingButLeavesSecondColour) {
    kit::SetColour(3);
    DrawBevel(15, 5, 0, 10, 10, 20, 20, 0);
    EXPECT_EQ(CountOf(0, 0, 0, 30, 30), 31 * 31);
    EXPECT_EQ(kit::GetColour(), 5);
}

TEST_F(DrawingTest, ShadowTextSitsOnePixelRightAndBelowAndKeepsColour) {
    kit::SetColour(7);
    kit::Move(100, 100);
    DrawShadowText(4, 14, "Herbs", 3);  // "Her"
    const Box text = BoundsOf(14, 90, 70, 200, 120);
    const Box shadow = BoundsOf(4, 90, 70, 200, 120);
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(shadow.empty());
    EXPECT_GE(text.x1, 100);
    EXPECT_LT(text.x2, 100 + 3 * 8);
    EXPECT_LE(text.y2, 100);
    // Where the text does not cover it, the shadow is the text moved by (1, 1).
    EXPECT_EQ(shadow.x2, text.x2 + 1);
    // The last row and column of the shadow lie beyond the text and stay visible; its first ones
    // may be covered by letters, so they are not compared.
    EXPECT_EQ(shadow.y2, text.y2 + 1);
    EXPECT_EQ(kit::GetColour(), 7);
}

struct LabelCase {
    const char* label;
    char hotKey;
    int visible;
    std::string before, after;
};

// Marks are not counted as visible: "a~b~c~d~" has 8 characters less the first pair, so 6, and its
// later tildes stay in the text after. A tilde with nothing behind it is an ordinary character.
TEST(HotLabel, KeysAndPartsOfLabels) {
    const LabelCase cases[] = {
        {"~N~o", 'N', 2, "", "o"},
        {"E~x~it", 'X', 4, "E", "it"},
        {"~G~o To", 'G', 5, "", "o To"},
        {"~3~ Mint", '3', 6, "", " Mint"},
        {"View ~L~ist", 'L', 9, "View ", "ist"},
        {"a~b~c~d~", 'B', 6, "a", "c~d~"},  // only the first mark counts
        {"Cancel", 0, 6, "Cancel", ""},
        {"", 0, 0, "", ""},
        {"ab~", 0, 3, "ab~", ""},       // nothing after the tilde
        {"ab~x", 'X', 3, "ab", ""},     // no closing tilde: nothing read past the end
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(HotKeyOf(c.label), c.hotKey);
        EXPECT_EQ(VisibleLength(c.label), c.visible);
        const HotLabel parts = SplitHotLabel(c.label);
        EXPECT_EQ(std::string(parts.before, parts.beforeLength), c.before);
        EXPECT_EQ(std::string(parts.after, parts.afterLength), c.after);
    }
    EXPECT_EQ(HotKeyOf(nullptr), 0);
    EXPECT_EQ(VisibleLength(nullptr), 0);
}

TEST_F(DrawingTest, HotLabelDrawsTheHotLetterInItsColourWithoutTildes) {
    kit::SetColour(2);
    kit::Move(200, 100);
    DrawHotLabel("E~x~it", 14, 12);
    // Text stands on row 100 and cells are 8 pixels wide, so the four letters fill columns 200 to
    // 231 and the cursor ends at 200 + 32 = 232.
    const int top = 100 - kit::FontHeight() + 1;
    EXPECT_EQ(CountOf(12, 200, top, 207, 100), 0);  // "E"
    EXPECT_GT(CountOf(14, 200, top, 207, 100), 0);
    EXPECT_GT(CountOf(12, 208, top, 215, 100), 0);  // "x"
    EXPECT_EQ(CountOf(14, 208, top, 215, 100), 0);
    EXPECT_EQ(CountOf(12, 216, top, 231, 100), 0);  // "it"
    EXPECT_GT(CountOf(14, 216, top, 231, 100), 0);
    EXPECT_EQ(CountOf(14, 232, top - 4, 260, 104), 0);  // three cells, no tilde
    EXPECT_EQ(kit::CursorX(), 232);
    EXPECT_EQ(kit::GetColour(), 2);
}

// A tile whose every pixel tells its row and column apart.
std::vector<uint8_t> PatternTile() {
    std::vector<uint8_t> tile(64 * 64);
    // Values run from 1 to 15, so 0 can only be background. One column on adds 1 and one row down
    // adds 5, modulo 15, which exposes a small shift.
    for (int row = 0; row < 64; ++row)
        for (int col = 0; col < 64; ++col) tile[row * 64 + col] = 1 + (row * 5 + col) % 15;
    return tile;
}

TEST_F(DrawingTest, TileImageIsAnchoredBottomLeftAndClippedToTheRectangle) {
    struct Rect { int x1, y1, x2, y2; };
    const Rect rects[] = {
        {10, 10, 109, 39},   // 100x30: two columns, the second cut at the right edge
        {0, 0, 64, 63},      // one pixel column past a whole tile
        {300, 200, 439, 479},
    };
    const std::vector<uint8_t> tile = PatternTile();
    for (const Rect& r : rects) {
        SCOPED_TRACE(::testing::Message() << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2);
        kit::Erase();
        // TileImage takes both x values before both y values, unlike the order in Rect.
        TileImage(tile.data(), 64, 64, r.x1, r.x2, r.y1, r.y2);
        for (int y = std::max(0, r.y1 - 1); y <= std::min(479, r.y2 + 1); ++y)
            for (int x = std::max(0, r.x1 - 1); x <= std::min(639, r.x2 + 1); ++x) {
                int want = 0;
                if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) {
                    const int col = (x - r.x1) % 64;
                    // The tile's last row sits on the bottom edge and rows count upward from
                    // there. In the first rectangle y 39 shows row 63 and y 10 shows row 63 - 29 =
                    // 34, so the tile is cut at the top.
                    const int row = 63 - (r.y2 - y) % 64;
                    want = tile[row * 64 + col];
                }
                ASSERT_EQ(kit::GetPixel(x, y), want) << x << "," << y;
            }
    }
    // The clip region is the whole screen again.
    kit::SetColour(6);
    kit::RectClipped(0, 639, 0, 479);
    EXPECT_EQ(kit::GetPixel(0, 0), 6);
    EXPECT_EQ(kit::GetPixel(639, 479), 6);
}

TEST_F(DrawingTest, TileImageOfNullImageDrawsNothing) {
    TileImage(nullptr, 64, 64, 0, 99, 0, 99);
    EXPECT_EQ(CountOf(0, 0, 0, 99, 99), 100 * 100);
}

// The calls move the counter from 0 to 1, down to -1 and back up to 1; above 0 means shown. It is
// a global, so the test sets it to 0 at both ends to stay independent of its neighbours.
TEST(MouseHiding, NestedPairsKeepTheCursorHiddenUntilTheOutermostShow) {
    MouseHideCount = 0;
    ShowMouse();  // start-up shows the cursor once
    EXPECT_EQ(MouseHideCount, 1);
    HideMouse();
    HideMouse();
    EXPECT_EQ(MouseHideCount, -1);
    ShowMouse();
    EXPECT_LE(MouseHideCount, 0);  // inner show: still hidden
    ShowMouse();
    EXPECT_EQ(MouseHideCount, 1);
    MouseHideCount = 0;
}

}  // namespace
}  // namespace sylvanto
