// The calculator run as a process under the headless backend, read back
// from snapshots of its display cells.
#include <gtest/gtest.h>

#include <string>

#include "RunProgram.h"

namespace {

using testsupport::Pgm;

constexpr int kLit = 10, kDim = 2;

// Lit segments (top, middle, bottom, upper left, upper right, lower left,
// lower right, point) of what a cell can show.
struct Shape {
    char shows;
    const char* segments;
};
constexpr Shape kShapes[] = {
    {'0', "10111110"}, {'1', "00001010"}, {'2', "11101100"}, {'3', "11101010"}, {'4', "01011010"},
    {'5', "11110010"}, {'6', "11110110"}, {'7', "10011010"}, {'8', "11111110"}, {'9', "11111010"},
    {'.', "00000001"}, {'E', "11110100"}, {'-', "01000000"}, {'r', "01000100"}, {'o', "01100110"},
    {' ', "00000000"},
};

// One pixel of each segment, from the cell's origin. The point lies inside
// the bottom bar, so its pixel also shows a lit bottom bar.
constexpr int kProbe[8][2] = {{6, 0}, {6, 13}, {2, 26}, {0, 6}, {13, 6}, {0, 20}, {13, 20}, {7, 25}};

std::string AsProbed(std::string segments) {
    if (segments[2] == '1') segments[7] = '1';
    return segments;
}

// The 23 cells as characters; '?' for a cell that is no glyph.
std::string ReadDisplay(const Pgm& screen) {
    std::string text;
    for (int cell = 1; cell <= 23; ++cell) {
        int ox = 26 * cell + 1, oy = 27;
        std::string lit;
        for (int s = 0; s < 8; ++s) {
            int colour = screen.at(ox + kProbe[s][0], oy + kProbe[s][1]);
            lit += colour == kLit ? '1' : colour == kDim ? '0' : '?';
        }
        char shows = '?';
        for (const Shape& shape : kShapes)
            if (lit == AsProbed(shape.segments)) shows = shape.shows;
        text += shows;
    }
    return text;
}

std::string RightAligned(const std::string& text) { return std::string(23 - text.size(), ' ') + text; }

class Tallix : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testsupport::MakeTempDir(); }

    testsupport::RunResult Run(const std::string& script) {
        testsupport::RunOptions options;
        options.workDir = dir_;
        options.script = script;
        return testsupport::Run("tallix", options);
    }

    Pgm Snap(const std::string& name) {
        Pgm screen;
        EXPECT_TRUE(testsupport::ReadPgm(dir_ + "/" + name, screen)) << name;
        return screen;
    }

    std::string Shot(const std::string& name) { return "snap " + dir_ + "/" + name + "\n"; }

    std::string dir_;
};

TEST_F(Tallix, BannerKeyIsThrownAwayThenTheCalculatorComputes) {
    auto run = Run(Shot("banner.pgm") + "key 5\n" + Shot("start.pgm") + "type 12+\n" + Shot("plus.pgm") +
                   "type 3=\n" + Shot("sum.pgm") + "key esc\n");
    EXPECT_EQ(run.status, 0) << run.err;
    Pgm banner = Snap("banner.pgm");
    ASSERT_EQ(banner.width, 640);
    EXPECT_EQ(banner.at(26 * 23 + 1 + 6, 27 + 26), 0) << "no cells behind the banner";
    bool textShown = false;
    for (int x = 14; x <= 625 && !textShown; ++x)
        for (int y = 32; y < 48; ++y) textShown = textShown || banner.at(x, y) == kLit;
    EXPECT_TRUE(textShown);

    EXPECT_EQ(ReadDisplay(Snap("start.pgm")), RightAligned("0."));
    Pgm plus = Snap("plus.pgm");
    EXPECT_EQ(ReadDisplay(plus), RightAligned("12."));
    EXPECT_EQ(plus.at(450, 405), 14) << "pending plus highlighted";
    EXPECT_EQ(plus.at(450, 315), 15);
    Pgm sum = Snap("sum.pgm");
    EXPECT_EQ(ReadDisplay(sum), RightAligned("15"));
    EXPECT_EQ(sum.at(450, 405), 15);
}

TEST_F(Tallix, ErrorLocksUntilClearAndAltXStillQuits) {
    auto run = Run("key space\ntype 1/0=7\n" + Shot("error.pgm") + "key C\n" + Shot("cleared.pgm") +
                   "type 1/0=\nkey alt+x\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadDisplay(Snap("error.pgm")), RightAligned("Error"));
    EXPECT_EQ(ReadDisplay(Snap("cleared.pgm")), RightAligned("0."));
}

TEST_F(Tallix, HelpBannerCyclesAndItsKeyDoesNotReachTheCalculator) {
    auto run = Run("key space\ntype -5\nkey ?\n" + Shot("help.pgm") + "wait 40\n" + Shot("later.pgm") +
                   "key 9\n" + Shot("back.pgm") + "key esc\n");
    EXPECT_EQ(run.status, 0) << run.err;
    Pgm help = Snap("help.pgm"), later = Snap("later.pgm");
    EXPECT_NE(help.pixels, later.pixels) << "the banner moved on to its next text";
    EXPECT_EQ(ReadDisplay(Snap("back.pgm")), RightAligned("-5."));
}

// The window's close button ends the calculator even while a banner shows,
// though a typed Esc there only ends the banner.
TEST_F(Tallix, WindowCloseEndsItEvenDuringTheBanner) {
    const struct {
        const char* script;
        int status;
    } cases[] = {
        {"close\n", 0},
        {"key space\nkey ?\nclose\n", 0},
        {"key space\nclose\n", 0},
        {"key esc\n", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.script).status, c.status) << c.script;
    }
}

}  // namespace
