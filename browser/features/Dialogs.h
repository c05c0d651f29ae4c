// The dialogs the main loop opens: the document window, Find, About and the
// built-in help text.
#pragma once

namespace sylvanto {

// Shows lines (null-ended) under the title, followed by " From " and
// secondText when given. Colours are five palette indexes each (face,
// highlight, shadow, text, accent) or null for the scheme's; a picture name
// for the mode puts that picture behind the window. With disableButtons the
// page's buttons are disabled first; wide gives the table window. The page
// screen is restored afterwards.
int OpenDocument(const char* title, const char* secondText, const char* const* lines,
                 const int* colours256, const int* colours16, const char* picture16,
                 const char* picture256, bool disableButtons, bool wide);

// 0 nothing to show, 1 show FoundList, 2 show all pages.
int FindDialog();

void AboutDialog(int texture);

extern const char* const HelpText[];

}  // namespace sylvanto
