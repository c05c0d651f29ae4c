// The two message boxes: where they stand, which keys and clicks answer
// them, and the screen put back as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RunProgram.h"
#include "core/State.h"
#include "features/MessageBox.h"
#include "gui/ColourScheme.h"
#include "gui/TextureTiles.h"
#include "platform/Kit.h"
#include "platform/Keyboard.h"
#include "platform/Mouse.h"
#include "platform/Platform.h"

namespace sylvanto {
namespace {

constexpr MessageLines kQuit = {"Do you really", "want to quit?"};

TEST(MessageBoxLayout, QuitQuestionStandsInTheMiddle) {
    kit::SetMode(18);
    const MessageBoxGeometry g = MessageBoxLayout(kQuit);
    // Both lines have 13 characters, so the width is 13 * 8 + 20 = 124, from 257 to 381. The
    // middle is 319 by 239 on a 640 by 480 screen.
    EXPECT_EQ((std::array{g.left, g.top, g.right, g.bottom}), (std::array{257, 195, 381, 283}));
    // The button centres, 288 and 350, are where the mouse tests below click.
    EXPECT_EQ((std::array{g.yesCentre - 20, g.yesCentre + 20}), (std::array{268, 308}));
    EXPECT_EQ((std::array{g.noCentre - 20, g.noCentre + 20}), (std::array{330, 370}));
    EXPECT_EQ((std::array{g.buttonTop, g.buttonBottom}), (std::array{251, 275}));
    const MessageBoxGeometry wide = MessageBoxLayout({"Make SVGA the default mode", "next time?"});
    EXPECT_EQ(wide.right - wide.left, 26 * 8 + 20) << "the longer line sets the width";
    // With no text the 20 pixels of margin are all that is left.
    EXPECT_EQ(MessageBoxLayout({"", ""}).right - MessageBoxLayout({"", ""}).left, 20);
}

// In a child on the headless backend: a patterned 16-colour screen, the box
// over it, then exits with the answer, plus 2 when the screen differs
// afterwards, plus 4 when the key after the box is not "z".
enum class Box { YesNo, Note };
void RunBox(Box which, const std::string& script) {
    const std::string dir = testsupport::MakeTempDir();
    // The extra "z" is meant for the reader after the box. If the box closes too early or takes
    // one key too many, something else is read there.
    testsupport::WriteFile(dir + "/script", script + "key z\n");
    setenv("MARBLEON_BACKEND", "headless", 1);
    setenv("MARBLEON_SCRIPT", (dir + "/script").c_str(), 1);
    static char name[] = "messagebox_test";
    static char* argv[] = {name, nullptr};
    plat::Start(1, argv, {"messagebox_test", 0x011B});
    kit::SetMode(18);
    mouse::Init();
    VideoMode = 18;
    SelectColourScheme(18);
    BuildTextureTiles(18);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Blocks of 7 by 5 pixels differ in colour from their neighbours, so an area put back
            // a few pixels off changes the checksum.
            kit::SetColour((x / 7 + y / 5) % 16);
            kit::Point(x, y);
        }
    auto checksum = [] {
        // Multiplying by 31 makes the sum depend on the order of the pixels as well as their
        // colours. The area, 240 to 399 by 180 to 299, encloses the quit box with room to spare.
        unsigned long sum = 0;
        for (int y = 180; y < 300; ++y)
            for (int x = 240; x < 400; ++x) sum = sum * 31 + kit::GetPixel(x, y);
        return sum;
    };
    const unsigned long before = checksum();
    const int answer = which == Box::YesNo ? AskYesNo(kQuit) : ShowNote({"Search text was", "not found."});
    const int changed = checksum() != before ? 2 : 0;
    const int next = (bios::ReadKey() & 0xFF) == 'z' ? 0 : 4;
    // The parts 1, 2 and 4 add up without overlap: status 3 means answer 1 on a screen that was
    // not restored.
    plat::Exit(answer + changed + next);
}

TEST(MessageBoxKeys, AskYesNoAnswersYesOnlyToY) {
    struct Case {
        const char* script;
        // Keys that belong to neither button, such as x and F1, also close the box and count as
        // No.
        int answer;
    } cases[] = {
        {"key y\n", 1}, {"key Y\n", 1}, {"key alt+y\n", 1}, {"key enter\n", 0},
        {"key esc\n", 0}, {"key n\n", 0}, {"key x\n", 0}, {"key f1\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(RunBox(Box::YesNo, c.script), ::testing::ExitedWithCode(c.answer), "") << c.script;
}

TEST(MessageBoxKeys, ShowNoteClosesOnOEnterAndEscOnly) {
    for (const char* close : {"key o\n", "key O\n", "key alt+o\n", "key enter\n", "key esc\n"}) {
        // The first three keys must be ignored. If one closed the box, the next key read would not
        // be "z" and the status would be 5 instead of 1.
        const std::string script = std::string("key x\nkey alt+x\nkey space\n") + close;
        EXPECT_EXIT(RunBox(Box::Note, script), ::testing::ExitedWithCode(1), "") << close;
    }
}

TEST(MessageBoxMouse, OnlyAReleaseOnAButtonAnswers) {
    struct Case {
        Box box;
        const char* script;
        int answer;
    } cases[] = {
        {Box::YesNo, "wait 1\nclick left 288 263\n", 1},
        {Box::YesNo, "wait 1\nclick left 350 263\n", 0},
        {Box::YesNo, "wait 1\nclick left 10 10\npress left 288 263\nrelease left 10 10\nclick left 350 263\n", 0},
        {Box::YesNo, "wait 1\nclick right 288 263\n", 0},
        {Box::Note, "wait 1\nclick left 10 10\nclick left 319 263\n", 1},
        {Box::Note, "wait 1\nclick right 10 10\n", 1},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(RunBox(c.box, c.script), ::testing::ExitedWithCode(c.answer), "") << c.script;
}

}  // namespace
}  // namespace sylvanto
