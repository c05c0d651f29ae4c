// The picture kit of the picture shower: a display is chosen by code
// (0 to 21, each a screen of its size and colour count), set, given a
// PCX file's palette, and shown a PCX file. Each call returns 0 on success
// or a negative error code.
#pragma once
#include <cstdint>

namespace pcxkit {

constexpr int kDisplayCount = 22;
constexpr int kErrBadDisplay = -1, kErrNoDisplay = -2, kErrCannotOpen = -3, kErrNotPcx = -4,
              kErrBadPicture = -5, kErrNoBuffer = -6;

struct DisplayInfo {
    const char* name;  // "VGA 640x480, 16 colours"
    int width, height, colours;
};
const DisplayInfo* Display(int code);  // null outside 0..21

int SetWorkBuffer(void* buffer, unsigned size);
int SelectDisplay(int code);
int SetMode(int mode);  // 1: the selected display (set only if not already current); 0: text
// Reads the file's palette as the display takes it into buffer (at most 800 bytes).
int ReadFilePalette(int display, const char* file, uint8_t* buffer);
int LoadPalette(const uint8_t* buffer);
int ShowFile(const char* file, int x, int y, int page);

}  // namespace pcxkit
