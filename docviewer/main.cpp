// pagevu and essavu: the document built into the program, on the text screen.
#include "DocumentViewer.h"
#include "platform/Platform.h"
#include "platform/TextScreen.h"

#ifndef DOCVIEWER_PROGRAM
#error "DOCVIEWER_PROGRAM names the program"
#endif

int main(int argc, char** argv) {
    plat::Start(argc, argv, {DOCVIEWER_PROGRAM, 0x011B, /*textProgram*/ true});
    bios::TextMode();
    docviewer::DocumentViewer viewer(docviewer::kDocument, docviewer::ViewerIo::Bios());
    viewer.Run();
    plat::Exit(0);
}
