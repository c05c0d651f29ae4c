/*
 * Draws a progress box on a test page and reads the pixels back, checking that the bar's length
 * follows the amount, stops at the total, and that the panel and its title sit where they should.
 */
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "gui/ProgressBox.h"

namespace sylvanto {
namespace {

using ProgressBoxTest = testing::KitPage;

TEST_F(ProgressBoxTest, BarFillsItsShareOfTheLengthAndStopsAtTheTotal) {
    const struct { uint32_t total, amount, stored; int right; } cases[] = {
        {1000, 0, 0, 184},                 // one column at x1 + 14
        {1000, 500, 500, 184 + 136},       // 272 pixels long from 170 to 470
        {1000, 1000, 1000, 184 + 272},
        {1000, 5000, 1000, 184 + 272},
        {20000000, 10000000, 10000000, 184 + 136},  // products past 32 bits
    };
    for (const auto& c : cases) {
        // Clears the bar of the case before; a longer one left on the page would widen the bounds
        // measured below.
        kit::Erase();
        auto box = ProgressBox::Create(170, 200, 470, 280, 9, 15, 5, 12, "Searching...", c.total);
        box->Draw();
        box->SetProgress(c.amount);
        EXPECT_EQ(box->Current(), c.stored);
        EXPECT_EQ(box->FilledRight(), c.right);
        EXPECT_EQ(testing::BoundsOf(12, 184, 250, 456, 266), (testing::Box{184, 250, c.right, 266}));
    }
}

TEST_F(ProgressBoxTest, DrawsARaisedPanelWithTheTitleCentred) {
    auto box = ProgressBox::Create(170, 200, 470, 280, 9, 15, 5, 12, "Searching...", 10);
    // A colour that Draw is not given, so finding it again afterwards shows that Draw restores the
    // caller's colour.
    kit::SetColour(3);
    box->Draw();
    EXPECT_EQ(kit::GetColour(), 3);
    EXPECT_EQ(kit::GetPixel(170, 240), 15);
    EXPECT_EQ(kit::GetPixel(470, 240), 5);
    const testing::Box title = testing::BoundsOf(12, 172, 202, 468, 240);
    // The middle of the box is (170 + 470) / 2 = 320; the tolerance allows for the uneven edges of
    // the letters.
    EXPECT_NEAR((title.x1 + title.x2) / 2.0, 320, 4);
    EXPECT_NEAR((title.y1 + title.y2) / 2.0, 210, 4);
}

}  // namespace
}  // namespace sylvanto
