// Two small modal boxes centred on the screen: a yes/no question and a
// note. Each shows two lines, saves the screen under it and puts it back.
#pragma once

namespace sylvanto {

struct MessageLines {
    const char* line1;
    const char* line2;
};

// Rectangle of a box (x1, y1, x2, y2 inclusive) and the centre x of each button.
struct MessageBoxGeometry {
    int left, top, right, bottom;
    int yesCentre, noCentre, okCentre;
    int buttonTop, buttonBottom;
};
MessageBoxGeometry MessageBoxLayout(const MessageLines& lines);

// 1 for Yes, 0 for No; 1 at once when the box cannot be made. With
// closeAnswersYes, a close of the window answers Yes; otherwise the close
// key it delivers answers like any other key.
int AskYesNo(const MessageLines& lines, bool closeAnswersYes = false);
// Always 1.
int ShowNote(const MessageLines& lines);

}  // namespace sylvanto
