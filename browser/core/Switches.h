// The command-line switches: what each sets, and the texts the printing
// switches and the video test show on the text screen.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/State.h"

namespace sylvanto {

enum class SwitchAction { None, PrintVersion, PrintKitVersion, PrintHelp };

// Sets the flags of a switch matched whole without case; unknown arguments
// change nothing. The printing switches only report what to print.
SwitchAction ApplySwitch(std::string_view argument, SwitchFlags& flags);

// The arguments with "--data DIR" and "--data=DIR" taken out (the DOS
// switches never begin with "--"); the last one given sets dir. error says
// what is wrong when the option has no directory.
struct DataOption {
    std::vector<std::string> switches;
    std::string dir;
    std::string error;
};
DataOption TakeDataOption(const std::vector<std::string>& arguments);

constexpr int kChipsetCount = 35;
extern const char* const ChipsetNames[kChipsetCount];

std::string VersionText();
std::string KitVersionText(int major, int minor);
// The help text in the pieces shown between key waits.
std::vector<std::string> HelpPages();
// Chipset 0 reports that none was found.
std::string VideoTestText(int chipset, int videoMemoryKb);

// Applies one argument; after a printing switch prints its text and ends
// the program.
void SwitchHandler(std::string_view argument);

}  // namespace sylvanto
