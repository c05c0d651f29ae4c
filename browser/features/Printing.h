// Plain-text printing on PRN: a centred title, the lines indented to sit in
// the middle of a 79-column sheet, 59 lines a sheet with form feeds. A small
// box shows the progress; Esc stops, and a printer fault asks Retry/Cancel
// through the critical-error dialog.
#pragma once

namespace sylvanto {

constexpr int kPrintLinesPerSheet = 59;

// lines ends with a null entry. The colours c0 to c4 (face, highlight,
// shadow, text, accent) are used when useGivenColours is set, else the
// scheme's; texture 0-5 tiles the box, anything else fills it with c0.
// The screen under the box is put back afterwards.
void PrintLines(const char* const* lines, const char* title, bool useGivenColours, int texture,
                int c0, int c1, int c2, int c3, int c4);

// Writes text to the printer; false at the first character it would not take.
bool SendToPrinter(const char* text);

}  // namespace sylvanto
