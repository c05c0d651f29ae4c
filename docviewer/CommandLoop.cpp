// The command loop: one key at a time, with the key box for wrong keys.
#include <cctype>

#include "DocumentViewer.h"
#include "platform/TextScreen.h"

namespace docviewer {
namespace {
constexpr uint8_t kEsc = 27;
}

void DocumentViewer::Run() {
    Start();
    while (Command(io_.readKey())) {
    }
}

// Home and End set the numbers from fixed values whatever the scrolling
// counted; the key after an output command keeps afterOutput.
void DocumentViewer::BeginTurn() {
    if (!keepAfterOutput_) view_.afterOutput = false;
    keepAfterOutput_ = false;
    if (view_.lastKey == scan::Home) {
        view_.topLine = 1;
        view_.topPage = doc_.firstPage;
    } else if (view_.lastKey == scan::End) {
        view_.topLine = doc_.lastTopLine;
        view_.topPage = doc_.pageCount;
    }
    bios::SetCursor(kScreenRows, 0);
}

bool DocumentViewer::Command(uint16_t key) {
    uint8_t ch = key & 0xFF;
    bool extended = ch == 0 || ch == 0xE0;
    view_.lastKey = extended ? key >> 8 : std::tolower(ch);
    if (extended) {
        ExtendedKey(key >> 8);
    } else if (!CommandKey(ch)) {
        return false;
    }
    BeginTurn();
    return true;
}

void DocumentViewer::ExtendedKey(int scanCode) {
    switch (scanCode) {
        case scan::Down: MoveForward(1, false); break;
        case scan::Up: MoveBack(1, false); break;
        case scan::PgDn: MoveForward(ScreenStepForward(), true); break;
        case scan::PgUp: MoveBack(ScreenStepBack(), true); break;
        case scan::Home: Home(); break;
        case scan::End: End(); break;
        case scan::AltP: Print(); AfterOutputCommand(); break;
        case scan::AltF: MakeTextFile(); AfterOutputCommand(); break;
        case scan::F1: ShowKeyBox(); break;
        default: WrongKey(); break;
    }
}

// False when Esc ends the program.
bool DocumentViewer::CommandKey(uint8_t ch) {
    switch (std::tolower(ch)) {
        case kEsc:
            if (view_.afterOutput) {
                CloseBox();
                return true;
            }
            bios::ClearText(kExitAttr);
            bios::SetCursor(0, 0);
            return false;
        case 'l': GoTo(false); return true;
        case 'p': GoTo(true); return true;
        default: WrongKey(); return true;
    }
}

// The next Esc closes the output box instead of ending the program.
void DocumentViewer::AfterOutputCommand() {
    view_.afterOutput = true;
    keepAfterOutput_ = true;
}

void DocumentViewer::WrongKey() {
    io_.beep();
    ShowKeyBox();
}

}  // namespace docviewer
