// Make text file (Alt-F): the text block written to a file the user names.
#include <cctype>

#include "Box.h"
#include "DocumentViewer.h"
#include "platform/Dos.h"
#include "platform/TextScreen.h"

namespace docviewer {
namespace {

constexpr int kNameRow = 14, kNameCol = 31, kMaxName = 21;
constexpr uint8_t kEsc = 27, kEnter = 13, kBackspace = 8;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool NamesPrinter(const std::string& name) { return EndsWith(name, "PRN") || EndsWith(name, "LPT1"); }

}  // namespace

Box MakeFileBox() {
    constexpr int kWidth = 25;
    return {12, 29, kMakeFileAttr,
            {FrameTop(kWidth), FrameRow(" Text file to create:  "), FrameRow(std::string(23, ' ')),
             FrameBottom(kWidth, " Hit ESC to quit ")}};
}

void DocumentViewer::MakeTextFile() {
    SaveBoxArea();
    DrawBox(MakeFileBox());
    std::optional<std::string> name = ReadFileName();
    if (!name) {
        CloseBox();
        return;
    }
    view_.helpShown = true;  // wrong keys and F1 leave this box alone
    if (name->empty()) {
        CloseBox();
        return;
    }
    if (NamesPrinter(*name)) {
        PrintFromStatus();
        return;
    }
    // The old file is replaced only by the whole text: a failed write, or a
    // failed close that could lose the last bytes, leaves it as it was.
    auto file = dos::ReplacingFile::Create(*name);
    bool written = file && WriteTextBlock([&](const uint8_t* data, long count) { return file->Write(data, count); });
    if (!written || !file->Commit()) {
        io_.beep();
        bios::PutText(13, 31, " Cannot create file", kMakeFileAttr);
        return;
    }
    bios::PutText(13, 41, "created OK ", kMakeFileAttr);
}

// The typed name in upper case; nothing when the box is left with Esc.
std::optional<std::string> DocumentViewer::ReadFileName() {
    std::string name;
    for (;;) {
        bios::SetCursor(kNameRow, kNameCol + static_cast<int>(name.size()));
        uint16_t key = io_.readKey();
        uint8_t ch = key & 0xFF;
        if (ch >= 33 && ch <= 126) {
            if (name.size() == kMaxName) {
                io_.beep();
                continue;
            }
            ch = static_cast<uint8_t>(std::toupper(ch));
            bios::PutCell(kNameRow, kNameCol + static_cast<int>(name.size()), ch, kTypedAttr);
            name += static_cast<char>(ch);
        } else if (ch == kBackspace || key == scan::Left << 8) {
            if (name.empty()) continue;
            name.pop_back();
            bios::PutCell(kNameRow, kNameCol + static_cast<int>(name.size()), ' ', kMakeFileAttr);
        } else if (ch == kEsc) {
            return std::nullopt;
        } else if (ch == kEnter) {
            return name;
        } else {
            io_.beep();
        }
    }
}

}  // namespace docviewer
