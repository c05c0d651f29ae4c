// sylvanto in a graphics terminal, driven through a pseudo-terminal: what it
// sends, decoded, is what the headless backend shows for the same state.
#include <gtest/gtest.h>

#include <string>

#include "TerminalPictures.h"
#include "TerminalRun.h"
#include "screen_fixture.h"

namespace {

using screentest::Browser;
using testsupport::RgbImage;

constexpr int kCols = 100, kRows = 40, kCellWidth = 10, kCellHeight = 20;
constexpr char kRestored[] = "\x1b[?7h\x1b[0m\x1b[2J\x1b[?25h\x1b[?1049l";

testsupport::TerminalRunResult RunInTerminal(const Browser& browser, std::map<std::string, std::string> env,
                                             std::vector<testsupport::TerminalStep> steps,
                                             const std::string& answer = "") {
    testsupport::TerminalRunOptions options;
    options.args = {"/Q"};
    options.env = browser.env;
    for (const auto& [k, v] : env) options.env[k] = v;
    options.cols = kCols;
    options.rows = kRows;
    options.pixelWidth = kCols * kCellWidth;
    options.pixelHeight = kRows * kCellHeight;
    options.answerToQueries = answer;
    options.steps = std::move(steps);
    return testsupport::RunInTerminal("sylvanto", options);
}

RgbImage Headless(const Browser& browser, const std::string& script, const std::string& name) {
    auto result = browser.Run({"/Q"}, script + "wait 1\nsnap " + browser.dir + "/" + name + ".png\n" + screentest::kQuit);
    EXPECT_EQ(result.status, 0) << result.err;
    RgbImage image;
    EXPECT_TRUE(testsupport::ReadPng(browser.dir + "/" + name + ".png", image));
    return image;
}

// The pictures of the stream up to `end`, against the headless picture.
void ExpectShows(const std::string& stream, const RgbImage& headless, const std::string& what, double farAllowed) {
    testsupport::PictureCounts counts;
    std::string error;
    const RgbImage shown = testsupport::ComposePictures(stream, kCols, kRows, kCellWidth, kCellHeight, counts, error);
    EXPECT_EQ(error, "") << what;
    EXPECT_GT(counts.sixel + counts.kitty + counts.iterm, 0) << what;
    double mean = 0, far = 0;
    testsupport::Compare(shown, headless, mean, far);
    EXPECT_LT(mean, 2.0) << what;
    EXPECT_LT(far, farAllowed) << what;
    if (!::testing::Test::HasFailure()) return;
    testsupport::WritePng(std::string(MARBLEON_BIN_DIR) + "/../" + what + ".png", shown);
    testsupport::WriteFile(std::string(MARBLEON_BIN_DIR) + "/../" + what + ".stream", stream);
}

TEST(TerminalGraphics, EachPictureFormShowsThePageAndItsChangeAsHeadlessDoes) {
    Browser browser;
    const RgbImage first = Headless(browser, "", "first");
    const RgbImage next = Headless(browser, "key right\n", "next");
    for (const char* form : {"sixel", "kitty", "iterm"}) {
        auto run = RunInTerminal(browser, {{"MARBLEON_TERMINAL_GRAPHICS", form}, {"MARBLEON_MOUSE", "none"}},
                                 {{"\x1b[C"}, {"\x1b"}, {"y"}});
        ASSERT_EQ(run.stepOffsets.size(), 3u);
        EXPECT_EQ(run.status, 0) << form;
        const std::string atFirst = run.output.substr(0, run.stepOffsets[0]);
        const std::string atNext = run.output.substr(0, run.stepOffsets[1]);
        ExpectShows(atFirst, first, std::string(form) + "-first", 0.002);
        ExpectShows(atNext, next, std::string(form) + "-next", 0.002);
        // The page change sends the changed cells, not the whole screen again.
        EXPECT_LT(run.stepOffsets[1] - run.stepOffsets[0], run.stepOffsets[0]) << form;
        EXPECT_NE(run.output.rfind(kRestored), std::string::npos) << form << ": terminal given back";
    }
}

}  // namespace
