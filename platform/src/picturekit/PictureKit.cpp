// The picture kit over the graphics kit: each display code is a screen of
// its own size and colour count; pictures are decoded by the PCX reader.
#include "platform/PictureKit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Dos.h"
#include "platform/Kit.h"
#include "platform/Pictures.h"

namespace pcxkit {

namespace {

struct DisplayMode {
    DisplayInfo info;
    int mode;  // the number the graphics kit reports for the screen
};

constexpr int kSvgaBase = 0x100;

const DisplayMode kDisplays[kDisplayCount] = {
    {{"CGA 320x200, 4 colours", 320, 200, 4}, 4},
    {{"CGA 640x200, 2 colours", 640, 200, 2}, 6},
    {{"EGA 320x200, 16 colours", 320, 200, 16}, 13},
    {{"EGA 640x200, 16 colours", 640, 200, 16}, 14},
    {{"EGA 640x350, 2 colours", 640, 350, 2}, 15},
    {{"EGA 640x350, 16 colours", 640, 350, 16}, 16},
    {{"VGA 640x480, 2 colours", 640, 480, 2}, 17},
    {{"VGA 640x480, 16 colours", 640, 480, 16}, 18},
    {{"VGA 320x200, 256 colours", 320, 200, 256}, 19},
    {{"Hercules 720x348, 2 colours", 720, 348, 2}, kSvgaBase + 9},
    {{"Tseng 800x600, 16 colours", 800, 600, 16}, kSvgaBase + 10},
    {{"Tseng 640x350, 256 colours", 640, 350, 256}, kSvgaBase + 11},
    {{"Tseng 640x480, 256 colours", 640, 480, 256}, kSvgaBase + 12},
    {{"Tseng 800x600, 256 colours", 800, 600, 256}, kSvgaBase + 13},
    {{"Paradise 800x600, 16 colours", 800, 600, 16}, kSvgaBase + 14},
    {{"Paradise 800x600, 2 colours", 800, 600, 2}, kSvgaBase + 15},
    {{"Paradise 640x400, 256 colours", 640, 400, 256}, kSvgaBase + 16},
    {{"Paradise 640x480, 256 colours", 640, 480, 256}, kSvgaBase + 17},
    {{"Video7 800x600, 16 colours", 800, 600, 16}, kSvgaBase + 18},
    {{"Video7 640x400, 256 colours", 640, 400, 256}, kSvgaBase + 19},
    {{"Video7 640x480, 256 colours", 640, 480, 256}, kSvgaBase + 20},
    {{"Video7 800x600, 256 colours", 800, 600, 256}, kSvgaBase + 21},
};

// Palette buffer layout: a 16-bit colour count, then count RGB triples (6-bit).
constexpr size_t kPaletteBufferBytes = 800;

int selected = -1;
bool haveWorkBuffer = false;

const DisplayMode* Selected() { return selected >= 0 ? &kDisplays[selected] : nullptr; }

int ErrorFor(pic::Status status) {
    switch (status) {
        case pic::Status::Ok: return 0;
        case pic::Status::CannotOpen: return kErrCannotOpen;
        case pic::Status::WrongFormat: return kErrNotPcx;
        case pic::Status::Damaged: return kErrBadPicture;
    }
    return kErrBadPicture;
}

bool AllBlack(const std::vector<uint8_t>& rgb, size_t count) {
    return std::all_of(rgb.begin(), rgb.begin() + static_cast<long>(std::min(rgb.size(), count * 3)),
                       [](uint8_t v) { return v == 0; });
}

// The colours a display takes from a picture's palette; two-colour pictures
// without a palette of their own are black and white.
std::vector<uint8_t> PaletteFor(const DisplayInfo& display, const pic::Picture& picture) {
    size_t count = static_cast<size_t>(display.colours);
    std::vector<uint8_t> rgb(count * 3, 0);
    if (count == 2 && (!picture.hasPalette || AllBlack(picture.palette, 2))) {
        std::fill(rgb.begin() + 3, rgb.end(), 63);
        return rgb;
    }
    std::copy_n(picture.palette.begin(), std::min(rgb.size(), picture.palette.size()), rgb.begin());
    return rgb;
}

// Pixel values cut to the display's colours, eight at a time.
void MaskPixels(std::vector<uint8_t>& pixels, uint8_t mask) {
    if (mask == 0xff) return;
    const uint64_t eightMasks = 0x0101010101010101ull * mask;
    size_t i = 0;
    for (uint64_t eight; i + 8 <= pixels.size(); i += 8) {
        std::memcpy(&eight, &pixels[i], 8);
        eight &= eightMasks;
        std::memcpy(&pixels[i], &eight, 8);
    }
    for (; i < pixels.size(); ++i) pixels[i] &= mask;
}

void Draw(const DisplayInfo& display, pic::Picture& picture, int x, int y, int page) {
    if (picture.width <= 0 || picture.height <= 0) return;
    MaskPixels(picture.pixels, static_cast<uint8_t>(display.colours - 1));
    int previousPage = kit::ActivePage();
    kit::SetActivePage(page);
    kit::SetClip(0, display.width - 1, 0, display.height - 1);
    kit::Move(x, y + picture.height - 1);
    kit::PutImageClipped(picture.pixels.data(), picture.width, picture.height);
    kit::SetActivePage(previousPage);
}

}  // namespace

const DisplayInfo* Display(int code) {
    return code >= 0 && code < kDisplayCount ? &kDisplays[code].info : nullptr;
}

int SetWorkBuffer(void* buffer, unsigned size) {
    haveWorkBuffer = buffer != nullptr && size > 0;
    return haveWorkBuffer ? 0 : kErrNoBuffer;
}

int SelectDisplay(int code) {
    if (!Display(code)) return kErrBadDisplay;
    selected = code;
    return 0;
}

int SetMode(int mode) {
    if (mode == 0) {
        kit::SetMode(kit::kModeText);
        return 0;
    }
    const DisplayMode* display = Selected();
    if (mode != 1 || !display) return kErrNoDisplay;
    if (kit::GetMode() != display->mode)
        kit::SetCustomMode(display->mode, display->info.width, display->info.height, display->info.colours);
    return 0;
}

int ReadFilePalette(int code, const char* file, uint8_t* buffer) {
    const DisplayInfo* display = Display(code);
    if (!display) return kErrBadDisplay;
    pic::Picture picture;
    pic::Status status = pic::ReadPcxPalette(dos::ResolvePath(file), picture);
    if (status != pic::Status::Ok) return ErrorFor(status);
    std::vector<uint8_t> rgb = PaletteFor(*display, picture);
    auto count = static_cast<uint16_t>(rgb.size() / 3);
    std::memset(buffer, 0, kPaletteBufferBytes);
    std::memcpy(buffer, &count, sizeof count);
    std::memcpy(buffer + sizeof count, rgb.data(), rgb.size());
    return 0;
}

int LoadPalette(const uint8_t* buffer) {
    uint16_t count = 0;
    std::memcpy(&count, buffer, sizeof count);
    if (count == 0 || count > 256) return kErrBadPicture;
    kit::SetDacs(0, count, buffer + sizeof count);
    if (count <= 16) {
        uint8_t identity[16];
        for (int i = 0; i < 16; ++i) identity[i] = static_cast<uint8_t>(i);
        kit::SetAttributes(identity);
    }
    return 0;
}

int ShowFile(const char* file, int x, int y, int page) {
    const DisplayMode* display = Selected();
    if (!display) return kErrNoDisplay;
    if (!haveWorkBuffer) return kErrNoBuffer;
    pic::Picture picture;
    pic::Status status = pic::LoadPcx(dos::ResolvePath(file), picture);
    if (status == pic::Status::Ok || status == pic::Status::Damaged) Draw(display->info, picture, x, y, page);
    return ErrorFor(status);
}

}  // namespace pcxkit
