/*
 * Carries out one command-line argument: a flag switch only changes Switches and returns, while a
 * printing switch writes its text to the console and then goes on to FatalExit.
 */
#include "core/FatalExit.h"
#include "core/Switches.h"
#include "platform/Console.h"
#include "platform/Kit.h"

namespace sylvanto {
namespace {

void PrintHelp() {
    std::vector<std::string> pages = HelpPages();
    plat::console::Clear();
    for (size_t i = 0; i < pages.size(); ++i) {
        plat::console::Write(pages[i]);
        // No key wait or clear follows the last page, so its text is still on the screen when
        // FatalExit is called.
        if (i + 1 == pages.size()) break;
        plat::console::WaitKey();
        plat::console::Clear();
    }
}

}  // namespace

void SwitchHandler(std::string_view argument) {
    switch (ApplySwitch(argument, Switches)) {
        case SwitchAction::None: return;
        case SwitchAction::PrintVersion: plat::console::Write(VersionText()); break;
        case SwitchAction::PrintKitVersion: {
            int major = 0, minor = 0;
            kit::Version(major, minor);
            plat::console::Write(KitVersionText(major, minor));
            break;
        }
        case SwitchAction::PrintHelp: PrintHelp(); break;
    }
    // Only the printing switches get here, as None has returned above.
    FatalExit(0, "");
}

}  // namespace sylvanto
