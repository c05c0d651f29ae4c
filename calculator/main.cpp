// TALLIX: the keyboard calculator.
#include "Banner.h"
#include "Display.h"
#include "Engine.h"
#include "Keypad.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
    plat::Start(argc, argv, {"tallix", bios::key::Esc});
    tallix::SetUpScreen();
    tallix::Calculator calc;
    calc.ResetEntry();
    tallix::ShowBanner(calc);
    for (;;) {
        switch (calc.HandleKey(bios::ReadKey())) {
            case tallix::KeyOutcome::Quit: plat::Exit(0);
            case tallix::KeyOutcome::Ignored: break;
            case tallix::KeyOutcome::Banner: tallix::ShowBanner(calc); [[fallthrough]];
            case tallix::KeyOutcome::Refresh: tallix::RefreshDisplay(calc); break;
        }
    }
}
