// The built-in help: its length, its width and where its headings stand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "features/HelpText.h"

namespace sylvanto {
namespace {

TEST(HelpText, HundredAndTwoLinesWithinTheWindowAndNullEnded) {
    int count = 0;
    // Walks to the null entry without using kHelpTextLines, so the table's end mark and the
    // constant are checked against each other.
    while (HelpText[count] != nullptr) {
        EXPECT_LE(std::strlen(HelpText[count]), static_cast<size_t>(kHelpTextColumns)) << "line " << count + 1;
        ++count;
    }
    EXPECT_EQ(count, kHelpTextLines);
    EXPECT_STREQ(HelpText[0], " ");
}

TEST(HelpText, HeadingsStandNearTheMiddleOfTheirLines) {
    struct Case {
        int line;  // counted from 1
        const char* heading;
    } cases[] = {
        {2, "---INTRODUCTION---"},
        {37, "---OPTIONS---"},
        {76, "---COMMAND LINE SWITCHES---"},
        {102, "---END---"},
    };
    for (const Case& c : cases) {
        const std::string line = HelpText[c.line - 1];
        const size_t indent = line.find_first_not_of(' ');
        EXPECT_EQ(line.substr(indent), c.heading);
        // Integer division drops half a column for odd lengths: "---END---" has 9 characters and
        // counts as 4. The tolerance of 1 allows for that.
        const int centre = static_cast<int>(indent + std::strlen(c.heading) / 2);
        EXPECT_NEAR(centre, kHelpTextColumns / 2, 1) << c.heading;
    }
    for (int i = 0; i < kHelpTextLines; ++i) {
        const bool heading = i == 1 || i == 36 || i == 75 || i == 101;
        EXPECT_EQ(std::strstr(HelpText[i], "---") != nullptr, heading) << "line " << i + 1;
    }
}

TEST(HelpText, NamesEveryCommandKeyAndSwitch) {
    std::string all;
    // Lines are joined with a newline, so a phrase broken across two lines is not found.
    for (int i = 0; HelpText[i]; ++i) all += std::string(HelpText[i]) + "\n";
    for (const char* text : {"Alt+X", "Alt+H or F1", "Alt+F", "Alt+G", "Shift+Tab", "Tab", "F9",
                             "/NOMOUSE", "/MOUSEFLIP", "/VER", "/FGVER", "/QUICK", "/NOGFX", "/VGA",
                             "/SVGA", "/VESA", "/SVn", "/TESTVID", "/NOEMS", "/NOXMS", "/NOXMEM",
                             "/NOVID2PAGE", "/NOSOUND", "/HELP", "not medical advice"})
        EXPECT_NE(all.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace sylvanto
