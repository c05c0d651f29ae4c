/*
 * Prints a list of text lines while a box on the screen shows how far it has got. PrintLines
 * measures the list, saves the screen under the box, sends title and lines, then puts the screen
 * and the drawing colour back. Text reaches the printer through SendToPrinter, whose false result
 * travels up through the helpers and ends the run. The saved picture has one fixed place, so a
 * second run must not start inside the first.
 */
#include "features/Printing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gui/ColourScheme.h"
#include "gui/Drawing.h"
#include "gui/ProgressBox.h"
#include "gui/TextureTiles.h"
#include "platform/Keyboard.h"
#include "platform/Kit.h"
#include "platform/Printer.h"

namespace sylvanto {
namespace {

// The box, and where page 1 keeps what it covers.
constexpr int kBoxX1 = 170, kBoxY1 = 213, kBoxX2 = 470, kBoxY2 = 267;
// Bottom row of the saved copy, which takes rows 246 to 300 of page 1: the box spans 267 - 213 =
// 54 rows from edge to edge.
constexpr int kSavedBottom = 300;
constexpr int kLineWidth = 79;
constexpr const char* kProgressTitle = "Printing ... Press ESC to Cancel";

struct PrintColours {
    int face, light, dark, text, accent;
};

void SaveUnderBox() {
    kit::TransferRect(kBoxX1, kBoxX2, kBoxY1, kBoxY2, kBoxX1, kSavedBottom, kit::ActivePage(), 1);
}

void RestoreUnderBox() {
    HideMouse();
    kit::TransferRect(kBoxX1, kBoxX2, kSavedBottom - (kBoxY2 - kBoxY1), kSavedBottom, kBoxX1, kBoxY2,
                      1, kit::ActivePage());
    ShowMouse();
}

void DrawSearchingBox(const PrintColours& c, int texture) {
    // A number outside the slots, or a slot that gives no tile, falls back to a plain fill.
    const uint8_t* tile = texture >= 0 && texture < kTextureSlots ? TextureTile(texture) : nullptr;
    if (tile != nullptr) {
        TileImage(tile, kTileSize, kTileSize, kBoxX1, kBoxX2, kBoxY1, kBoxY2);
    } else {
        kit::SetColour(c.face);
        kit::Rect(kBoxX1, kBoxX2, kBoxY1, kBoxY2);
    }
    DrawBevel(c.light, c.dark, 0, kBoxX1, kBoxY1, kBoxX2, kBoxY2, 3);
    kit::SetColour(c.text);
    kit::SetBoxWidth(1, 1);
    kit::Box(kBoxX1, kBoxX2, kBoxY1, kBoxY2);
    DrawBevel(c.light, c.dark, 1, kBoxX1 + 5, kBoxY1 + 5, kBoxX2 - 5, kBoxY2 - 5, 2);
    const char* text = "Searching for Printer...";
    kit::Justify(0, 0);
    kit::Move(kit::MaxX() / 2, kit::MaxY() / 2);
    DrawShadowText(c.light, c.text, text, static_cast<int>(std::strlen(text)));
    kit::Justify(-1, -1);
}

// A lone CR, the title centred on a 79-column line, and a blank line.
bool SendTitle(const char* title) {
    // Width up to the title's last character: 9 characters give (79 + 9) / 2 = 44, so 35 spaces
    // and then the title. From 78 characters on, the title goes out without spaces.
    const int field = (kLineWidth + static_cast<int>(std::strlen(title))) / 2;
    std::string centred(static_cast<size_t>(std::max(field, 0)), ' ');
    const size_t length = std::strlen(title);
    if (length < centred.size()) centred.replace(centred.size() - length, length, title);
    else centred = title;
    return SendToPrinter("\r") && SendToPrinter(centred.c_str()) && SendToPrinter("\r\n\n");
}

bool SendIndentedLine(int indent, const char* line) {
    const std::string spaces(static_cast<size_t>(indent), ' ');
    return SendToPrinter((spaces + line).c_str()) && SendToPrinter("\r\n");
}

bool EscPressed() {
    // Takes one waiting key, so a key other than Esc is used up here; with none waiting it returns
    // at once.
    return bios::KeyWaiting() && bios::ReadKey() == bios::key::Esc;
}

}  // namespace

bool SendToPrinter(const char* text) {
    for (const char* p = text; *p != '\0'; ++p)
        if (!printer::Write(p, 1)) return false;
    return true;
}

void PrintLines(const char* const* lines, const char* title, bool useGivenColours, int texture,
                int c0, int c1, int c2, int c3, int c4) {
    const PrintColours colours = useGivenColours
        ? PrintColours{c0, c1, c2, c3, c4}
        : PrintColours{Scheme.ClrFace, Scheme.ClrHighlight, Scheme.ClrShadow, Scheme.ClrText,
                       Scheme.ClrAccent};
    const int savedColour = kit::GetColour();
    int count = 0, longest = 0;
    for (; lines != nullptr && lines[count] != nullptr; ++count)
        longest = std::max(longest, static_cast<int>(std::strlen(lines[count])));
    // One indent serves the whole list and keeps its left edge straight: a longest line of 59
    // gives (79 - 59) >> 1 = 10. A longest line of 79 gives 0, which is raised to 1.
    const int indent = std::max(1, std::abs((kLineWidth - longest) >> 1));

    // The pointer is hidden first, or it could be saved as part of the picture.
    HideMouse();
    SaveUnderBox();
    DrawSearchingBox(colours, texture);
    ShowMouse();

    std::unique_ptr<ProgressBox> progress;
    bool sent = SendTitle(title ? title : "");
    if (sent) {
        progress = ProgressBox::Create(kBoxX1, kBoxY1, kBoxX2, kBoxY2, colours.face, colours.light,
                                       colours.dark, colours.accent, kProgressTitle,
                                       static_cast<uint32_t>(count));
        if (progress) progress->Draw();
    }
    // With these two counted, the first sheet takes 57 lines before its form feed.
    int onSheet = 2;  // the title line and the blank line
    bool stopped = false;
    for (int i = 0; sent && i < count; ++i) {
        sent = SendIndentedLine(indent, lines[i]);
        if (sent && ++onSheet == kPrintLinesPerSheet) {
            sent = SendToPrinter("\f");
            onSheet = 0;
        }
        if (sent && EscPressed()) stopped = true;
        if (!sent || stopped) break;
        if (progress) progress->SetProgress(progress->Current() + 1);
    }
    // onSheet is 0 just after a form feed, so a list that fills its last sheet exactly gets no
    // blank one.
    if (sent && onSheet != 0) sent = SendToPrinter("\f");
    // A write refused was answered in the printer dialog, and Cancel there
    // dropped the job. Handing the job over may fail too (a spooler that
    // refuses it or does not answer): the same dialog asks, Retry hands the
    // whole job over again, Cancel drops it quietly.
    if (stopped) printer::CancelJob();
    else if (sent) printer::EndJob();
    progress.reset();
    RestoreUnderBox();
    kit::SetColour(savedColour);
}

}  // namespace sylvanto
