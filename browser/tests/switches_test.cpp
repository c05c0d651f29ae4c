// The switch table and the texts of the printing switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Switches.h"

namespace sylvanto {
namespace {

SwitchFlags Apply(std::initializer_list<const char*> arguments) {
    SwitchFlags flags;
    for (const char* argument : arguments) EXPECT_EQ(ApplySwitch(argument, flags), SwitchAction::None) << argument;
    return flags;
}

TEST(Switches, FlagSwitchesMatchWholeWithoutCase) {
    struct Case {
        const char* argument;
        bool SwitchFlags::*flag;
    } cases[] = {
        {"/NOMOUSE", &SwitchFlags::mouseOff},      {"/mouseflip", &SwitchFlags::mouseFlipped},
        {"/Quick", &SwitchFlags::quickStart},      {"/q", &SwitchFlags::quickStart},
        {"/V", &SwitchFlags::vgaForced},           {"/vga", &SwitchFlags::vgaForced},
        {"/VESA", &SwitchFlags::vesa},             {"/svga", &SwitchFlags::svgaWanted},
        {"/NOEMS", &SwitchFlags::noEms},           {"/noxms", &SwitchFlags::noXms},
        {"/NOGFX", &SwitchFlags::noLinkPictures},  {"/NoVid2Page", &SwitchFlags::noSecondVideoPage},
        {"/TESTVID", &SwitchFlags::videoTest},
    };
    for (const Case& c : cases) {
        SwitchFlags flags = Apply({c.argument});
        EXPECT_TRUE(flags.*c.flag) << c.argument;
        SwitchFlags only;
        only.*c.flag = true;
        only.forcedChipset = flags.forcedChipset;
        EXPECT_EQ(only, flags) << c.argument << " sets only its own flag";
    }
    SwitchFlags both = Apply({"/NOXMEM"});
    EXPECT_TRUE(both.noEms && both.noXms);
}

TEST(Switches, UnknownAndPartialArgumentsChangeNothing) {
    SwitchFlags none = Apply({"/QU", "/Q ", "NOMOUSE", "/", "", "/NOSOUND", "/s", "/SVGAX", "/SV05", "/SV7", "/SV1",
                              "/SV0", "/SV35", "/SV", "/SV2x", "-q"});
    SwitchFlags fresh;
    EXPECT_EQ(none, fresh);
}

TEST(Switches, ChipsetSwitches) {
    struct Case {
        const char* argument;
        int chipset;
    } cases[] = {{"/SV2", 2}, {"/sv6", 6}, {"/SV8", 8}, {"/SV23", 23}, {"/SV24", 24},
                 {"/SV25", 24}, {"/SV26", 26}, {"/sv34", 34}, {"/SV7", 0}, {"/SV1", 0}};
    for (const Case& c : cases) EXPECT_EQ(Apply({c.argument}).forcedChipset, c.chipset) << c.argument;
    EXPECT_EQ(Apply({"/SV3", "/SV7", "/SV12"}).forcedChipset, 12) << "a later chipset replaces an earlier one";
}

TEST(Switches, PrintingSwitches) {
    SwitchFlags flags;
    EXPECT_EQ(ApplySwitch("/ver", flags), SwitchAction::PrintVersion);
    EXPECT_EQ(ApplySwitch("/FGVER", flags), SwitchAction::PrintKitVersion);
    for (const char* help : {"/?", "/h", "/HELP"}) EXPECT_EQ(ApplySwitch(help, flags), SwitchAction::PrintHelp);
    EXPECT_EQ(ApplySwitch("/VERSION", flags), SwitchAction::None);
}

TEST(SwitchTexts, VersionKitAndVideoTest) {
    std::string version = VersionText();
    EXPECT_EQ(version.rfind("Marbleon's Sylvanto\nVersion 1.00     (Rev 1)\n", 0), 0u);
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 5) << "title, version, two credit lines, empty line";
    EXPECT_EQ(version.substr(version.size() - 2), "\n\n");
    EXPECT_EQ(KitVersionText(4, 4), "Fastgraph ver. 4.4\n");
    EXPECT_EQ(VideoTestText(0, 4096), "No supported SVGA chipset or VESA BIOS found.\n");
    EXPECT_EQ(VideoTestText(21, 2048), "SVGA chipset: S3\nVideo memory: 2048 kilobytes\n");
    EXPECT_EQ(VideoTestText(1, 4096), "SVGA chipset: VESA\nVideo memory: 4096 kilobytes\n");
}

TEST(SwitchTexts, HelpPagesBreakAfterSv2AndSv25) {
    std::vector<std::string> pages = HelpPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].rfind("Marbleon's Sylvanto v1.00\n", 0), 0u);
    EXPECT_NE(pages[0].find("All rights reserved.\nSyntax:\nSYLVANTO [/<switch>]\n\nSwitch    What it does\n"),
              std::string::npos);
    EXPECT_NE(pages[0].find("          The following SVGA chipsets are supported:\n"
                            "          /SV2   Ahead A\n\nPress any key to continue."),
              std::string::npos);
    EXPECT_EQ(pages[1].rfind("\n          /SV3   Ahead B\n", 0), 0u);
    EXPECT_EQ(pages[1].find("/SV7 "), std::string::npos);
    EXPECT_NE(pages[1].find("          /SV25  Oak OTI-087 (Diamond Viper BIOS)\n\nPress any key to continue."),
              std::string::npos);
    EXPECT_NE(pages[2].find("          /SV32  Realtek 3100 series\n"), std::string::npos);
    EXPECT_NE(pages[2].find("          /SV34  SiS\n\nEach switch must include a '/' and multiple switches\n"
                            "must be separated by at least one space.\n"),
              std::string::npos);
}

}  // namespace
}  // namespace sylvanto
