#include "PictureShower.h"

#include <vector>

#include "platform/Keyboard.h"
#include "platform/PictureKit.h"

namespace pixlet {

namespace {

constexpr int kPaletteWords = 400;
constexpr int kWorkWords = 10000;
constexpr int kGraphics = 1;

void WaitForKey() {
    while (!bios::KeyWaiting()) {
    }
    bios::ReadKey();
}

}  // namespace

void ShowPicture(const ShowRequest& request) {
    std::vector<uint16_t> palette(kPaletteWords);
    std::vector<uint16_t> work(kWorkWords);
    pcxkit::SetWorkBuffer(work.data(), kWorkWords * 2);

    if (pcxkit::SelectDisplay(request.display) == 0 && pcxkit::SetMode(kGraphics) == 0) {
        auto* paletteBytes = reinterpret_cast<uint8_t*>(palette.data());
        if (pcxkit::ReadFilePalette(request.display, request.file.c_str(), paletteBytes) == 0)
            pcxkit::LoadPalette(paletteBytes);
        pcxkit::ShowFile(request.file.c_str(), request.x, request.y, 0);
    }
    if (!request.keyWait) return;

    WaitForKey();
    pcxkit::SelectDisplay(request.backDisplay);
    pcxkit::SetMode(request.backMode);
}

}  // namespace pixlet
