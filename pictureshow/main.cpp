#include <string>

#include "CommandTail.h"
#include "PictureShower.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"

namespace {

// DOS hands the program its command tail; here the arguments stand for it.
std::string CommandTail() {
    std::string tail;
    for (const std::string& argument : plat::Arguments()) {
        if (!tail.empty()) tail += ' ';
        tail += argument;
    }
    return tail;
}

constexpr const char* kUsage =
    "pixlet FILE DISPLAY,X,Y[,BACK[,MODE]]\n"
    "Marbleon's Pixlet: shows the PCX picture FILE (\".PCX\" added when the name has\n"
    "no \".\") in display DISPLAY of the picture kit at X,Y, and ends. With BACK it\n"
    "waits for a key, then selects display BACK in mode MODE (0 text, the default;\n"
    "1 graphics). It prints no messages: a bad command line shows nothing.\n"
    "\n"
    "Displays:\n"
    "  0 CGA 320x200x4      6 VGA 640x480x2       12 Tseng 640x480x256    18 Video7 800x600x16\n"
    "  1 CGA 640x200x2      7 VGA 640x480x16      13 Tseng 800x600x256    19 Video7 640x400x256\n"
    "  2 EGA 320x200x16     8 VGA 320x200x256     14 Paradise 800x600x16  20 Video7 640x480x256\n"
    "  3 EGA 640x200x16     9 Hercules 720x348x2  15 Paradise 800x600x2   21 Video7 800x600x256\n"
    "  4 EGA 640x350x2     10 Tseng 800x600x16    16 Paradise 640x400x256\n"
    "  5 EGA 640x350x16    11 Tseng 640x350x256   17 Paradise 640x480x256\n"
    "\n"
    "Keys: any key ends the wait (also the window's close button).\n";

}  // namespace

int main(int argc, char** argv) {
    plat::Start(argc, argv, {"pixlet", bios::key::Esc, false, "Pixlet", kUsage});
    if (auto request = pixlet::ParseCommandTail(CommandTail())) pixlet::ShowPicture(*request);
    plat::Exit(0);
}
