// A small program driven by the harness tests: shows the keys it reads on
// the text screen and reports each with the tick count on standard output.
#include <platform/Clock.h>
#include <platform/Keyboard.h>
#include <platform/Platform.h>
#include <platform/TextScreen.h>

#include <cstdio>

int main(int argc, char** argv) {
    plat::Start(argc, argv, {"harness_demo", bios::key::Esc});
    bios::TextMode();
    bios::ClearText(0x1F);
    bios::PutText(0, 0, "Harness demo \x01 keys:", 0x1E);
    int row = 1;
    for (;;) {
        const uint16_t code = bios::ReadKey();
        std::printf("key %04X at %u\n", code, static_cast<unsigned>(bios::Ticks()));
        if (code == bios::key::Esc) plat::Exit(0);
        char text[16];
        std::snprintf(text, sizeof text, "%04X", code);
        bios::PutText(row, 2, text, 0x70);
        bios::PutCell(row, 8, static_cast<uint8_t>(code & 0xFF), 0x1F);
        if (row < bios::kTextRows - 1) ++row;
        else bios::ScrollUp(1, 0, bios::kTextRows - 1, bios::kTextCols - 1, 0x1F);
    }
}
