#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "gui/TextView.h"

namespace sylvanto {
namespace {

using TextViewTest = testing::KitPage;

constexpr TextViewColours kColours{9, 15, 5, 0, 12};
constexpr ScrollBarColours kBarColours{9, 15, 5, 15, 5, 0, 15};
constexpr int kX1 = 50, kY1 = 50, kX2 = 350, kY2 = 200;  // 8 rows of 36 columns
constexpr int kMarker = 13;

struct Text {
    std::vector<std::string> owned;
    std::vector<const char*> lines;
    explicit Text(std::vector<std::string> l) : owned(std::move(l)) {
        for (const auto& s : owned) lines.push_back(s.c_str());
        lines.push_back(nullptr);
    }
};

Text Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("Line " + std::to_string(i) + " of the text");
    return Text(lines);
}

std::vector<int> Capture() {
    std::vector<int> pixels;
    for (int y = kY1; y <= kY2; ++y)
        for (int x = kX1; x <= kX2; ++x) pixels.push_back(kit::GetPixel(x, y));
    return pixels;
}

// The view as a fresh Draw shows it from first line p.
std::vector<int> Reference(const Text& text, int p) {
    auto bar = ScrollBar::Create(360, 50, 374, 200, kBarColours);
    auto view = TextView::Create(kX1, kY1, kX2, kY2, kColours, text.lines.data(), bar.get(), 3, 0);
    bar->SetPosition(p);
    view->Sync();
    view->Draw();
    return Capture();
}

TEST_F(TextViewTest, LayoutCountsRowsAndGivesTheBarItsRange) {
    const struct { int lines, maximum; } cases[] = {{20, 12}, {8, 0}, {3, 0}, {0, 0}};
    for (const auto& c : cases) {
        const Text text = Numbered(c.lines);
        auto bar = ScrollBar::Create(360, 50, 374, 200, kBarColours);
        auto view = TextView::Create(kX1, kY1, kX2, kY2, kColours, text.lines.data(), bar.get(), 3, 0);
        EXPECT_EQ(view->VisibleRows(), 8);
        EXPECT_EQ(view->MaxFirstLine(), c.maximum) << c.lines;
        EXPECT_EQ(bar->Maximum(), c.maximum);
        bar->SetPosition(99);
        EXPECT_EQ(bar->Position(), c.maximum);  // PgDn steps by the rows shown
    }
    const Text text = Numbered(1);
    auto view = TextView::Create(kX1, kY1, kX2, kY2, kColours, text.lines.data(), nullptr, 3, 0);
    EXPECT_EQ(view->RowBottom(0), kY1 + 3 + 16 + 4);
    EXPECT_EQ(view->RowBottom(7), kY1 + 3 + 16 + 4 + 7 * 16);
}

TEST_F(TextViewTest, RowsAreCutCentredAndBlankAfterTheEnd) {
    const Text text({std::string(50, 'M'), "\x03" "AB", "left"});
    auto view = TextView::Create(kX1, kY1, kX2, kY2, kColours, text.lines.data(), nullptr, 3, 0);
    view->Draw();
    const int tx = kX1 + 3 + 4;
    const testing::Box cut = testing::BoundsOf(kColours.text, kX1, view->RowBottom(0) - 15, kX2, view->RowBottom(0));
    EXPECT_EQ(cut.x1, tx);
    EXPECT_LE(cut.x2, tx + 36 * 8 - 1);
    EXPECT_GE(cut.x2, tx + 35 * 8);
    const testing::Box centred = testing::BoundsOf(kColours.text, kX1, view->RowBottom(1) - 15, kX2, view->RowBottom(1));
    const int centre = tx + (kX2 - kX1 - 6 + 1) / 2;
    EXPECT_GE(centred.x1, centre - 8);
    EXPECT_LE(centred.x2, centre + 7);
    EXPECT_TRUE(testing::BoundsOf(kColours.text, kX1, view->RowBottom(3) - 15, kX2 - 3, kY2 - 3).empty());
    // Sunken frame: dark at the top left.
    EXPECT_EQ(kit::GetPixel(kX1, kY1 + 20), kColours.dark);
    EXPECT_EQ(kit::GetPixel(kX2, kY1 + 20), kColours.light);
}

TEST_F(TextViewTest, EmptyTextShowsOneBlankRow) {
    const Text text({});
    auto bar = ScrollBar::Create(360, 50, 374, 200, kBarColours);
    auto view = TextView::Create(kX1, kY1, kX2, kY2, kColours, text.lines.data(), bar.get(), 3, 0);
    view->Draw();
    EXPECT_EQ(bar->Maximum(), 0);
    EXPECT_TRUE(testing::BoundsOf(kColours.text, kX1 + 3, kY1 + 3, kX2 - 3, kY2 - 3).empty());
    EXPECT_EQ(testing::CountOf(kColours.fill, kX1 + 3, kY1 + 3, kX2 - 3, kY2 - 3), 295 * 145);
}

// A marker put into row 1 shows where the rows went: a shifted row carries
// it, a redrawn row does not.
TEST_F(TextViewTest, OneLineScrollShiftsTheRowsAndDrawsOnlyTheNewOne) {
    const Text text = Numbered(20);
    const std::vector<int> atOne = Reference(text, 1), atZero = Reference(text, 0);
    const struct { int from, to; bool shifted; } cases[] = {
        {0, 1, true}, {1, 0, true}, {0, 2, false}, {5, 3, false},
    };
    for (const auto& c : cases) {
        kit::Erase();
        auto bar = ScrollBar::Create(360, 50, 374, 200, kBarColours);
        auto view = TextView::Create(kX1, kY1, kX2, kY2, kColours, text.lines.data(), bar.get(), 3, 0);
        bar->SetPosition(c.from);
        view->Sync();
        view->Draw();
        const int row = c.to > c.from ? 1 : 0;  // the row that moves to row 0 or 1
        kit::SetColour(kMarker);
        kit::Point(300, view->RowBottom(row) - 8);
        bar->SetPosition(c.to);
        view->Sync();
        EXPECT_EQ(view->FirstLine(), c.to);
        const int landed = c.to > c.from ? 0 : 1;
        EXPECT_EQ(kit::GetPixel(300, view->RowBottom(landed) - 8) == kMarker, c.shifted) << c.from << "->" << c.to;
        kit::SetColour(kColours.fill);
        kit::Point(300, view->RowBottom(landed) - 8);
        if (c.to <= 1) {
            EXPECT_TRUE(Capture() == (c.to == 1 ? atOne : atZero)) << c.from << "->" << c.to;
        }
    }
}

}  // namespace
}  // namespace sylvanto
