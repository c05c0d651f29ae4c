// Video and virtual pages, rectangle transfers, modes, and the palette the
// backends are shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Display.h"
#include "kit_test_support.h"

namespace {

using kit_testing::Area;
using kit_testing::CountOf;
using Rows = std::vector<std::string>;

class Pages : public kit_testing::KitTest {
  protected:
    // A 3x2 block of colours 1..6 at (x, y) top-left on the active page.
    void Block(int x, int y) {
        // Fills row by row: i = 4 puts colour 5 in the middle of the second row. The drawing
        // colour is left at 6.
        for (int i = 0; i < 6; ++i) {
            kit::SetColour(i + 1);
            kit::Point(x + i % 3, y + i / 3);
        }
    }
};

TEST_F(Pages, TransferPutsTheLowerLeftCornerAtTheNewPosition) {
    Block(10, 10);
    // Source columns 10 to 12 and rows 10 to 11, then the new corner, then source and target page.
    // The corner is the lower-left one, so the two rows land on 50 and 51.
    kit::TransferRect(10, 12, 10, 11, 100, 51, 0, 1);
    kit::SetActivePage(1);
    EXPECT_EQ(Area(99, 49, 103, 52), (Rows{".....", ".123.", ".456.", "....."}));
    kit::SetActivePage(0);
    // The same place on the source page must stay empty, which shows that the target page number
    // was used.
    EXPECT_EQ(CountOf(0, 90, 40, 110, 60), 21 * 21);
}

TEST_F(Pages, TransferWithinOnePageKeepsOverlappingStrips) {
    struct Case {
        int newX, newY;
        Rows expected;  // area 0..5 x 0..4
    };
    // In the first case the target's upper row covers the source's lower row, so 456 must be read
    // before 123 is written over it. In the second the target is rows -1 and 0: 123 falls off the
    // top and 456 replaces it, while the old second row stays.
    const Case cases[] = {
        {1, 2, {"123...", "4123..", ".456..", "......", "......"}},  // down and right
        {0, 0, {"456...", "456...", "......", "......", "......"}},  // up by one row
    };
    for (const Case& c : cases) {
        kit::Erase();
        Block(0, 0);
        kit::TransferRect(0, 2, 0, 1, c.newX, c.newY, 0, 0);
        EXPECT_EQ(Area(0, 0, 5, 4), c.expected) << c.newX << "," << c.newY;
    }
}

TEST_F(Pages, TransferIsCutAtBothPagesEdges) {
    Block(0, 0);
    // The target would be columns 637 to 642, and only the first three fit.
    kit::TransferRect(0, 5, 0, 1, 637, 479, 0, 1);   // runs off the target's corner
    // Source columns -2 and -1 do not exist, so targets 10 and 11 stay untouched and the colours
    // begin at column 12, not shifted left.
    kit::TransferRect(-2, 2, 0, 0, 10, 100, 0, 1);   // starts left of the source
    kit::SetActivePage(1);
    EXPECT_EQ(Area(636, 477, 639, 479), (Rows{"....", ".123", ".456"}));
    EXPECT_EQ(Area(10, 100, 15, 100), (Rows{"..123."}));
}

TEST_F(Pages, TransparentTransferSkipsTheTransparentColour) {
    kit::SetActivePage(1);
    kit::SetColour(9);
    kit::Rect(0, 5, 0, 5);
    kit::SetActivePage(0);
    Block(0, 0);
    // The last argument is the transparent colour. The source is one column wider than the block,
    // and that column of 0 leaves the 9 beneath it standing.
    kit::TransferRectTransparent(0, 3, 0, 1, 1, 2, 0, 1, 0);
    kit::SetActivePage(1);
    EXPECT_EQ(Area(0, 0, 5, 3), (Rows{"999999", "912399", "945699", "999999"}));
}

TEST_F(Pages, VirtualPagesAllocateFindAndFree) {
    EXPECT_TRUE(kit::PageExists(0));
    EXPECT_TRUE(kit::PageExists(1));
    EXPECT_FALSE(kit::PageExists(2));
    EXPECT_TRUE(kit::InitVirtualMemory(kit::VirtualMemory::Xms));
    int first = kit::FindFreePage();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(kit::AllocVirtualPage(first, kit::VirtualMemory::Xms), 0);
    // Any result other than 0 is a refusal, and the refused calls below take no number: the next
    // free page is still 3.
    EXPECT_NE(kit::AllocVirtualPage(first, kit::VirtualMemory::Ems), 0);  // taken
    EXPECT_NE(kit::AllocVirtualPage(1, kit::VirtualMemory::Ems), 0);      // a video page
    EXPECT_NE(kit::AllocVirtualPage(kit::kMaxPages, kit::VirtualMemory::Ems), 0);
    EXPECT_EQ(kit::FindFreePage(), 3);

    Block(0, 0);
    kit::CopyPage(0, first);
    kit::SetActivePage(first);
    EXPECT_EQ(Area(0, 0, 2, 1), (Rows{"123", "456"}));
    kit::FreePage(first);
    EXPECT_FALSE(kit::PageExists(first));
    EXPECT_EQ(kit::GetPixel(0, 0), 0);  // drawing on a freed page does nothing
    kit::Rect(0, 639, 0, 479);
    // The freed page is still the active one here; drawing on it must not bring it back into use.
    EXPECT_EQ(kit::FindFreePage(), 2);
    kit::FreePage(1);  // video pages stay
    EXPECT_TRUE(kit::PageExists(1));
}

TEST_F(Pages, EveryPageNumberCanBeTakenThenNoneIsFree) {
    // The assertion also ends the loop if an allocation fails, since the same number could
    // otherwise be offered forever. The fixture's TearDown frees the pages taken here.
    for (int page = kit::FindFreePage(); page >= 0; page = kit::FindFreePage())
        ASSERT_EQ(kit::AllocVirtualPage(page, kit::VirtualMemory::Ems), 0);
    EXPECT_TRUE(kit::PageExists(kit::kMaxPages - 1));
    EXPECT_EQ(kit::FindFreePage(), -1);
}

// A pixel value first picks an attribute, and the attribute picks the DAC entry that holds the
// colour. Pointing attribute 2 at entry 12 and making that entry orange therefore recolours the
// pixels of value 2 without touching the page.
TEST_F(Pages, DisplayShowsTheVisualPageThroughAttributesAndDac) {
    kit::SetActivePage(1);
    kit::SetColour(2);
    kit::Point(0, 0);
    kit::SetVisualPage(1);
    plat::detail::DisplayView view = plat::detail::CurrentDisplay();
    EXPECT_FALSE(view.text);
    EXPECT_EQ(view.width, 640);
    EXPECT_EQ(view.pixels[0], 2);
    EXPECT_EQ(view.rgb[2][1], 42);  // EGA green
    uint8_t attributes[16];
    kit::GetAttributes(attributes);
    attributes[2] = 12;
    kit::SetAttributes(attributes);
    const uint8_t orange[3] = {63, 32, 0};
    kit::SetDacs(12, 1, orange);
    // Asked for again, so that the checks do not depend on the earlier view following the change.
    view = plat::detail::CurrentDisplay();
    EXPECT_EQ(view.rgb[2][0], 63);
    EXPECT_EQ(view.rgb[2][1], 32);
    EXPECT_EQ(view.rgb[18][1], 32);  // pixel values repeat every 16
}

TEST_F(Pages, ModesAndTheirPalettes) {
    uint8_t rgb[6];
    // First entry, number of entries, then three values from 0 to 63 for each: here entries 14 and
    // 15, yellow and white.
    kit::GetDacs(14, 2, rgb);
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 6), (std::vector<uint8_t>{63, 63, 21, 63, 63, 63}));
    kit::SetMode(kit::kMode256);
    EXPECT_EQ(kit::GetMode(), 25);
    EXPECT_EQ(kit::Colours(), 256);
    kit::GetDacs(31, 2, rgb);  // the grey ramp's top, then the first hue (blue)
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 6), (std::vector<uint8_t>{63, 63, 63, 0, 0, 63}));
    kit::GetDacs(40, 1, rgb);  // red
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 3), (std::vector<uint8_t>{63, 0, 0}));
    kit::SetMode(kit::kModeText);
    EXPECT_TRUE(plat::detail::CurrentDisplay().text);
    kit::SetCustomMode(0x10c, 800, 600, 256);
    EXPECT_EQ(kit::GetMode(), 0x10c);
    EXPECT_EQ(kit::MaxX(), 799);
    EXPECT_EQ(kit::MaxY(), 599);
    kit::SetColour(1);
    kit::Point(799, 599);
    EXPECT_EQ(kit::GetPixel(799, 599), 1);
}

TEST_F(Pages, SvgaFromTheEnvironment) {
    struct Case {
        const char* chipset;
        const char* kb;
        int detected, forced, kb1;
        bool mode25;
    };
    // One 256-colour page needs 640 * 480 bytes, 300 KB, so 512 is enough and 256 is not. Chipset
    // 0 rules the mode out despite 4096 KB and also overrides the forced 5. Text that is no number
    // counts as unset.
    const Case cases[] = {
        {nullptr, nullptr, 1, 5, 4096, true},
        {"0", nullptr, 0, 0, 4096, false},
        {"12", "512", 12, 5, 512, true},
        {"12", "256", 12, 5, 256, false},  // too little memory for one 256-colour page
        {"junk", "junk", 1, 5, 4096, true},
    };
    for (const Case& c : cases) {
        // A null entry removes the variable, so the previous row's value cannot carry over.
        c.chipset ? setenv("MARBLEON_CHIPSET", c.chipset, 1) : unsetenv("MARBLEON_CHIPSET");
        c.kb ? setenv("MARBLEON_VIDEO_KB", c.kb, 1) : unsetenv("MARBLEON_VIDEO_KB");
        EXPECT_EQ(kit::SvgaInit(0), c.detected) << (c.chipset ? c.chipset : "unset");
        EXPECT_EQ(kit::SvgaInit(5), c.forced);
        EXPECT_EQ(kit::VideoMemoryKb(), c.kb1);
        EXPECT_EQ(kit::TestMode(kit::kMode256, 1), c.mode25);
        EXPECT_TRUE(kit::TestMode(kit::kMode16, 1));
    }
    // The environment belongs to the whole process, so later tests would otherwise see the last
    // row's values.
    unsetenv("MARBLEON_CHIPSET");
    unsetenv("MARBLEON_VIDEO_KB");
}

}  // namespace
