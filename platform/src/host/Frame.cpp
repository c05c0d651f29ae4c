#include "host/Frame.h"

#include <algorithm>
#include <cstring>

#include "Display.h"
#include "Font.h"
#include "text/TextCells.h"

namespace plat::host {

namespace {

constexpr uint8_t kCgaColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},   {42, 21, 0},   {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

void RenderCell(Frame& frame, int row, int col, bios::Cell cell) {
    // Bit 7 is the blink bit; the background takes colours 0-7 and blinking shows steady.
    const uint8_t foreground = cell.attr & 0x0F, background = (cell.attr >> 4) & 0x07;
    const uint8_t* glyph = detail::Glyph(kCellHeight, cell.ch);
    for (int y = 0; y < kCellHeight; ++y) {
        uint8_t* out = &frame.pixels[static_cast<size_t>(row * kCellHeight + y) * frame.width + col * kCellWidth];
        for (int x = 0; x < kCellWidth; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? foreground : background;
    }
}

}  // namespace

void RenderTextScreen(Frame& frame) {
    frame.text = true;
    frame.width = bios::kTextCols * kCellWidth;
    frame.height = bios::kTextRows * kCellHeight;
    frame.pixels.assign(static_cast<size_t>(frame.width) * frame.height, 0);
    std::memset(frame.rgb, 0, sizeof frame.rgb);
    std::memcpy(frame.rgb, kCgaColours, sizeof kCgaColours);
    const bios::Cell* cells = detail::TextCells();
    for (int row = 0; row < bios::kTextRows; ++row) {
        for (int col = 0; col < bios::kTextCols; ++col) RenderCell(frame, row, col, cells[row * bios::kTextCols + col]);
    }
}

Frame VisibleFrame() {
    Frame frame;
    const detail::DisplayView view = detail::CurrentDisplay();
    if (view.text || !view.pixels || view.width <= 0 || view.height <= 0) {
        RenderTextScreen(frame);
        return frame;
    }
    frame.width = view.width;
    frame.height = view.height;
    frame.pixels.assign(view.pixels, view.pixels + static_cast<size_t>(view.width) * view.height);
    std::memcpy(frame.rgb, view.rgb, sizeof frame.rgb);
    return frame;
}

}  // namespace plat::host
