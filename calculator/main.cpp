// TALLIX: the keyboard calculator.
#include "Banner.h"
#include "Display.h"
#include "Engine.h"
#include "Keypad.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kUsage =
    "tallix\n"
    "Marbleon's Tallix: a pocket calculator with a seven-segment display, worked from\n"
    "the keyboard; one operation at a time, from left to right, in double precision.\n"
    "\n"
    "Keys:\n"
    "  0 ... 9, .        the number\n"
    "  + - * x /         add, subtract, multiply, divide;  =, Enter  the result\n"
    "  E, Backspace      clear the entry;  C, Del  clear all\n"
    "  A                 the banner;  ?  the help banner\n"
    "  Esc, Alt+X        end (also the window's close button)\n";

}  // namespace

// One Calculator carries the state between keys; HandleKey changes it, and the outcome it returns
// decides what is drawn.
int main(int argc, char** argv) {
    plat::Start(argc, argv, {"tallix", bios::key::Esc, false, "Tallix", kUsage});
    tallix::SetUpScreen();
    tallix::Calculator calc;
    calc.ResetEntry();
    tallix::ShowBanner(calc);
    for (;;) {
        switch (calc.HandleKey(bios::ReadKey())) {
            // plat::Exit has to end the process: if it returned, control would run on into the
            // next case and the loop would read another key.
            case tallix::KeyOutcome::Quit: plat::Exit(0);
            case tallix::KeyOutcome::Ignored: break;
            // The banner takes over the display area, so this case runs on into the refresh to
            // bring the number back.
            case tallix::KeyOutcome::Banner: tallix::ShowBanner(calc); [[fallthrough]];
            case tallix::KeyOutcome::Refresh: tallix::RefreshDisplay(calc); break;
        }
    }
}
