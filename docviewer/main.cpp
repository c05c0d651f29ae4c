// pagevu and essavu: the document built into the program, on the text screen.
#include "DocumentViewer.h"
#include "platform/Platform.h"
#include "platform/TextScreen.h"

#ifndef DOCVIEWER_PROGRAM
#error "DOCVIEWER_PROGRAM names the program"
#endif

#ifndef DOCVIEWER_TITLE
#error "DOCVIEWER_TITLE is the program's name as shown (\"PageVu\")"
#endif

namespace {

// DOCVIEWER_PROGRAM must be a string literal, as it is joined to the text at compile time. KeyBox
// holds its own list of the keys, so a changed key has to be changed in both places.
constexpr const char* kUsage =
    DOCVIEWER_PROGRAM "\n"
    "A self-displaying document on the 80x25 text screen: in the terminal it is\n"
    "started in, else in a window.\n"
    "\n"
    "Keys:\n"
    "  Down, Up           a line forward, back\n"
    "  PgDn, PgUp         a screen forward, back (stopping at page breaks)\n"
    "  Home, End          the start, the end\n"
    "  L, P               go to a line, to a page\n"
    "  Alt+P              print the document\n"
    "  Alt+F              write the document to a text file\n"
    "  F1                 the keys;  Esc  end\n";

}  // namespace

int main(int argc, char** argv) {
    // The platform gets the command line and the usage text before the screen is touched.
    plat::Start(argc, argv, {DOCVIEWER_PROGRAM, 0x011B, /*textProgram*/ true, DOCVIEWER_TITLE, kUsage,
                             /*wheelScrolls*/ true});
    bios::TextMode();
    // The viewer reaches the keyboard and speaker only through the ViewerIo given here, which is
    // what lets a test pass in its own keys.
    docviewer::DocumentViewer viewer(docviewer::kDocument, docviewer::ViewerIo::Bios());
    viewer.Run();
    plat::Exit(0);
}
