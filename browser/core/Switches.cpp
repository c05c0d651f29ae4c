/*
 * Turns command-line arguments into flags or a request to print, and builds the texts for those
 * requests. ApplySwitch tries the printing table, then the flag table, then the numbered chipset
 * switches, while TakeDataOption sorts the data directory out from the other arguments. The text
 * functions return strings and leave the output to their callers. The tables of names here decide
 * what is accepted; the help lines are separate text and have to be kept in step by hand.
 */
#include "core/Switches.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/DataStream.h"

namespace sylvanto {
namespace {

constexpr const char* kProductTitle = "Marbleon's Sylvanto";
constexpr const char* kVersion = "1.00";
constexpr const char* kRevision = "1";
constexpr const char* kAuthorLine = "Written and published by Marbleon Publishing";
constexpr const char* kRightsLine = "Copyright (c) Marbleon Publishing.  All rights reserved.";

struct FlagSwitch {
    const char* name;
    void (*set)(SwitchFlags&);
};

// A setter only ever turns flags on, so the order of these switches on the command line makes no
// difference. An empty setter accepts its switch without any effect.
const FlagSwitch kFlagSwitches[] = {
    {"/NOMOUSE", [](SwitchFlags& f) { f.mouseOff = true; }},
    {"/MOUSEFLIP", [](SwitchFlags& f) { f.mouseFlipped = true; }},
    {"/QUICK", [](SwitchFlags& f) { f.quickStart = true; }},
    {"/Q", [](SwitchFlags& f) { f.quickStart = true; }},
    {"/NOSOUND", [](SwitchFlags&) {}},
    {"/S", [](SwitchFlags&) {}},
    {"/V", [](SwitchFlags& f) { f.vgaForced = true; }},
    {"/VGA", [](SwitchFlags& f) { f.vgaForced = true; }},
    {"/VESA", [](SwitchFlags& f) { f.vesa = true; }},
    {"/SVGA", [](SwitchFlags& f) { f.svgaWanted = true; }},
    {"/NOEMS", [](SwitchFlags& f) { f.noEms = true; }},
    {"/NOXMS", [](SwitchFlags& f) { f.noXms = true; }},
    {"/NOXMEM", [](SwitchFlags& f) { f.noEms = f.noXms = true; }},
    {"/NOGFX", [](SwitchFlags& f) { f.noLinkPictures = true; }},
    {"/NOVID2PAGE", [](SwitchFlags& f) { f.noSecondVideoPage = true; }},
    {"/TESTVID", [](SwitchFlags& f) { f.videoTest = true; }},
};

struct PrintSwitch {
    const char* name;
    SwitchAction action;
};

const PrintSwitch kPrintSwitches[] = {
    {"/VER", SwitchAction::PrintVersion},  {"/FGVER", SwitchAction::PrintKitVersion},
    {"/?", SwitchAction::PrintHelp},       {"/H", SwitchAction::PrintHelp},
    {"/HELP", SwitchAction::PrintHelp},
};

// The size test keeps "/VGA" from also matching "/V", which is only its beginning.
bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

// "/SV2" to "/SV34" without 7; "/SV25" forces 24. 0 when the argument is none of them.
int ChipsetSwitch(std::string_view argument) {
    // "/SVGA" passes this prefix test too, but its rest "GA" fails the digit test below, so it
    // gives 0.
    if (!StartsWithNoCase(argument, "/SV")) return 0;
    std::string_view digits = argument.substr(3);
    // At most two digits are taken, so n stays below 100 and cannot overflow; a leading zero, as
    // in "/SV02", is refused.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    if (n < 2 || n > 34 || n == 7) return 0;
    return n == 25 ? 24 : n;
}

// A pattern with a single %s may leave b out, since snprintf ignores surplus arguments. Text
// beyond 255 characters is cut.
std::string Format(const char* pattern, const char* a, const char* b = "") {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string ChipsetLine(int n) {
    std::string name = "/SV" + std::to_string(n);
    // Pads to seven characters so that the names line up: "/SV2" gets three spaces, "/SV26" two.
    // Taking the larger size means resize never shortens the name.
    name.resize(std::max<size_t>(name.size(), 7), ' ');
    return "          " + name + (n == 32 ? "Realtek 3100 series" : ChipsetNames[n]) + "\n";
}

constexpr const char* kHelpLines[] = {
    "Switch    What it does",
    "/?,H      This Information",
    "/VER      Display program version information",
    "/Q        Bypass opening screens (Quick start)",
    "/NOMOUSE  Don't use the Mouse",
    "/NOXMS    Don't use XMS memory",
    "/NOEMS    Don't use EMS memory",
    "/NOXMEM   Don't use XMS memory or EMS memory",
    "/V        Force VGA graphics",
    "/SVGA     Use SVGA mode if available",
    "/VESA     Use VESA compatibility if available in SVGA mode",
    "          Note: The VESA switch does not work if you force a chipset",
    "/TESTVID  Display which SVGA chipset is detected on your system",
    "/SV##     Bypass SVGA autodetection and force a specific chipset",
    "          (where ## is a number between 2 and 32)",
    "          The following SVGA chipsets are supported:",
};

constexpr const char* kPressAnyKey = "\nPress any key to continue.";

}  // namespace

// The index is the chipset number used by "/SVn" and the video test, so the order must not change.
// Entry 0 is the message for no chipset found.
const char* const ChipsetNames[kChipsetCount] = {
    "No supported SVGA chipset or VESA BIOS found.",
    "VESA",
    "Ahead A",
    "Ahead B",
    "ATI 18800",
    "ATI 18800-1",
    "ATI 28800/38800(mach8)",
    "Chips & Technologies 82c451/455/456/457",
    "Chips & Technologies 82c452",
    "Chips & Technologies 82c450/453",
    "Genoa 6000 series",
    "Oak OTI-067",
    "Paradise PVGA1a",
    "Paradise WD90C00/10/24",
    "Paradise WD90C11/30/31/33",
    "Trident 8800",
    "Trident 8900/9000",
    "Tseng ET3000",
    "Tseng ET4000",
    "Video7",
    "Cirrus Logic 5400/6200/7540 series",
    "S3",
    "NCR 77C22/77C32",
    "Oak OTI-077",
    "Oak OTI-087",
    "Oak OTI-087 (Diamond Viper BIOS)",
    "Cirrus Logic 6400 series",
    "Avance Logic 2000 series",
    "ARK Logic 1000/2000",
    "ATI 68800 (mach32)",
    "ATI 88800 (mach64)",
    "Chips & Technologies 64000/65500 series",
    "Realtek 3100",
    "Matrox MGA-2064W (Millennium)",
    "SiS",
};

// A printing switch returns before any flag is touched. Flag names are unique, so at most one
// setter runs for an argument.
SwitchAction ApplySwitch(std::string_view argument, SwitchFlags& flags) {
    for (const PrintSwitch& entry : kPrintSwitches)
        if (EqualsNoCase(argument, entry.name)) return entry.action;
    for (const FlagSwitch& entry : kFlagSwitches)
        if (EqualsNoCase(argument, entry.name)) entry.set(flags);
    // 0 means the argument was no chipset switch and leaves an earlier choice alone; among several
    // valid ones the last wins.
    if (int chipset = ChipsetSwitch(argument)) flags.forcedChipset = chipset;
    return SwitchAction::None;
}

// For "/Q", "--data", "HERBS", "/V" the result is dir "HERBS" and the switches "/Q" and "/V", in
// their old order.
DataOption TakeDataOption(const std::vector<std::string>& arguments) {
    constexpr std::string_view kJoined = "--data=";
    DataOption option;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool separate = argument == "--data";
        if (!separate && argument.compare(0, kJoined.size(), kJoined) != 0) {
            option.switches.push_back(argument);
            continue;
        }
        // The joined form carries its directory in the same argument. The separate form steps i
        // past the next argument and takes it whatever it looks like, so "--data /Q" makes "/Q"
        // the directory.
        if (!separate) option.dir = argument.substr(kJoined.size());
        else option.dir = i + 1 < arguments.size() ? arguments[++i] : "";
        // Catches "--data" as the last argument as well as a bare "--data="; the arguments after
        // it are then left unread.
        if (option.dir.empty()) {
            option.error = "option '--data' needs a directory";
            return option;
        }
    }
    return option;
}

std::string VersionText() {
    return std::string(kProductTitle) + "\n" + Format("Version %s     (Rev %s)", kVersion, kRevision) + "\n" +
           kAuthorLine + "\n" + kRightsLine + "\n\n";
}

std::string KitVersionText(int major, int minor) {
    char text[64];
    std::snprintf(text, sizeof text, "Fastgraph ver. %d.%d\n", major, minor);
    return text;
}

// Pages one and two end with the key prompt, because PrintHelp waits after them; the last has
// none. Each of those two fills 25 rows, the height of the usual text screen, so one more line
// would scroll the top away.
std::vector<std::string> HelpPages() {
    std::string first = Format("%s v%s", kProductTitle, kVersion) + "\n" + kAuthorLine + "\n" + kRightsLine;
    first += "\nSyntax:\n" + Format("%s [/<switch>]\n\n", "SYLVANTO");
    for (const char* line : kHelpLines) first += std::string(line) + "\n";
    // The first chipset line takes the last free row of page one; the list goes on with 3 on the
    // next page.
    first += ChipsetLine(2) + kPressAnyKey;

    std::string second = "\n";
    // 22 chipset lines, as 7 is left out here just as ChipsetSwitch refuses it.
    for (int n = 3; n <= 25; ++n)
        if (n != 7) second += ChipsetLine(n);
    second += kPressAnyKey;

    std::string third = "\n";
    for (int n = 26; n <= 34; ++n) third += ChipsetLine(n);
    third += "\nEach switch must include a '/' and multiple switches\nmust be separated by at least one space.\n";
    return {first, second, third};
}

std::string VideoTestText(int chipset, int videoMemoryKb) {
    // Guards the table index as well as reporting a failed detection; the memory size is then left
    // out.
    if (chipset <= 0 || chipset >= kChipsetCount) return std::string(ChipsetNames[0]) + "\n";
    char text[160];
    std::snprintf(text, sizeof text, "SVGA chipset: %s\nVideo memory: %d kilobytes\n", ChipsetNames[chipset],
                  videoMemoryKb);
    return text;
}

}  // namespace sylvanto
