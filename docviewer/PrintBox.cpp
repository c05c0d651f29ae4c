// Print (Alt-P): the whole text block to the printer, in a box that says
// how it went.
#include "Box.h"
#include "DocumentViewer.h"
#include "platform/Printer.h"
#include "platform/TextScreen.h"

namespace docviewer {
namespace {
constexpr uint8_t kNotReadyBits = printer::kTimeOut | printer::kIoError | printer::kOutOfPaper;
constexpr const char* kPrinting = "ing text... ";
constexpr const char* kNotReady = "er not ready";
}  // namespace

Box PrintBox(const std::string& message) {
    constexpr int kWidth = 21;
    return {13, 32, kPrintAttr,
            {FrameTop(kWidth), FrameRow(" Print" + message + " "), FrameBottom(kWidth, " Hit ESC to quit ")}};
}

void DocumentViewer::Print() {
    SaveBoxArea();
    PrintFromStatus();
}

// Also the way a file name of PRN or LPT1 prints, over the make-file box.
void DocumentViewer::PrintFromStatus() {
    bool ready = (printer::Status() & kNotReadyBits) == 0;
    if (!ready) io_.beep();
    DrawBox(PrintBox(ready ? kPrinting : kNotReady));
    if (!ready) return;
    bool stopped = false;
    bool written =
        WriteTextBlock([](const uint8_t* data, long count) { return printer::Write(data, count); }, &stopped);
    // Stopped with Esc: a file printer keeps what it got, a spooled or PDF
    // job is dropped. The spooler may refuse the job only when it is handed over.
    if (stopped) printer::CancelJob();
    bool spooled = stopped || !written || printer::EndJob();
    if (!written || !spooled) {
        io_.beep();
        DrawBox(PrintBox(kNotReady));
        return;
    }
    bios::PutText(14, 39, "ed OK      ", kPrintAttr);
}

}  // namespace docviewer
