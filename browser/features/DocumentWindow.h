// The document window: a titled, scrolling view of many lines with Print
// and Return buttons, and for links that have one, a picture with its own
// palette above the text. Serves the help text and every link's text.
#pragma once
#include <string>

#include "core/Page.h"
#include "features/Dialogs.h"

namespace sylvanto {

constexpr size_t kDocumentTitleChars = 89;  // longer titles are cut

// Where the parts of a window on x1, y1, x2, y2 stand (all inclusive).
struct DocumentLayout {
    int left, right;                  // text margins
    int titleY1, titleY2;             // title band, left to right
    int titleCentreX, titleCentreY;
    int pictureX, pictureY;           // upper-left corner of the picture
    int viewX1, viewY1, viewX2, viewY2;
    int barX1, barY1, barX2, barY2;
    int printX1, returnX1;            // each button is 75 wide
    int buttonY1, buttonY2;
};
DocumentLayout LayOutDocument(int x1, int y1, int x2, int y2, bool withPicture, bool wide);

// The rectangle of a link's window: the wide one spans the screen.
struct DocumentRect {
    int x1, y1, x2, y2;
};
DocumentRect LinkWindowRect(bool wide);
// Characters the text view of a link's window shows on a row, and the
// title band's width in characters.
int LinkWindowTextColumns(bool wide);
int LinkWindowTitleColumns(bool wide);
// Where a link's picture file is looked for.
std::string LinkPicturePath(const std::string& name);

// The window's title: title, then " From " and secondText when given.
std::string DocumentTitle(const char* title, const char* secondText);

// Draws the window and runs it until the user leaves. picturePath null for
// none; texture 0-5 tiles the background, anything else fills it with
// colours[0]. What was under the window is not restored.
void DocumentWindow(int x1, int y1, int x2, int y2, const char* const* lines, const char* title,
                    const DocColours& colours, const char* picturePath, int texture, bool wide);

}  // namespace sylvanto
