// The box that lists the keys (F1 and wrong keys).
#include "Box.h"
#include "DocumentViewer.h"

namespace docviewer {

Box KeyBox() {
    constexpr int kWidth = 24;
    // Row 10, column 28 is the top left corner. Each row text must be 22 characters, such as 13
    // blanks and the 9 of "Home End ", to make kWidth with the two frame characters.
    return {10, 28, kKeyBoxAttr,
            {FrameTop(kWidth, " Valid Keystrokes "),
             FrameRow(" Browse: \x18 \x19 PgUp PgDn"),
             FrameRow(std::string(13, ' ') + "Home End "),
             FrameRow(" Go to a line: L      "),
             FrameRow(" Go to a page: P      "),
             FrameRow(" Print Text:    Alt-P "),
             FrameRow(" Make Txt File: Alt-F "),
             FrameRow(" Help: F1   Quit: ESC "),
             FrameBottom(kWidth)}};
}

void DocumentViewer::ShowKeyBox() {
    // Returns before SaveBoxArea, so a second wrong key neither saves nor draws again.
    if (view_.helpShown) return;
    SaveBoxArea();
    DrawBox(KeyBox());
    view_.helpShown = true;
}

}  // namespace docviewer
