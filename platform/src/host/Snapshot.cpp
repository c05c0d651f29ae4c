/*
 * Saves what the screen shows to a file whose form follows from the ending of its path. The text
 * forms walk the text cells row by row, while the picture forms take a frame from VisibleFrame.
 * Text and PGM output go through OpenSnapshot and FinishSnapshot; PNG is left to pic::SavePng.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "Font.h"
#include "host/Frame.h"
#include "host/SnapshotFile.h"
#include "platform/Pictures.h"
#include "text/TextCells.h"

namespace plat::host {

namespace {

bool WriteText(const std::string& path, bool attributes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    const bios::Cell* cells = detail::TextCells();
    for (int row = 0; row < bios::kTextRows; ++row) {
        for (int col = 0; col < bios::kTextCols; ++col) {
            const bios::Cell cell = cells[row * bios::kTextCols + col];
            if (attributes) {
                if (col > 0) out += ' ';
                // Background digit first: attribute 0x1E becomes "1E".
                out += kHex[cell.attr >> 4];
                out += kHex[cell.attr & 0x0F];
            } else {
                detail::AppendUtf8(out, cell.ch == 0 ? U' ' : detail::Cp437ToUnicode(cell.ch));
            }
        }
        out += '\n';
    }
    SnapshotFile file = OpenSnapshot(path);
    if (!file) return false;
    // The count written can be ignored: a failed write sets the stream's error flag, which
    // FinishSnapshot tests.
    std::fwrite(out.data(), 1, out.size(), file.get());
    return FinishSnapshot(std::move(file));
}

bool WritePgm(const std::string& path) {
    const Frame frame = VisibleFrame();
    SnapshotFile file = OpenSnapshot(path);
    if (!file) return false;
    // The grey values are the frame's raw palette indices, not brightness; only WritePng looks
    // colours up.
    std::fprintf(file.get(), "P5\n%d %d\n255\n", frame.width, frame.height);
    std::fwrite(frame.pixels.data(), 1, frame.pixels.size(), file.get());
    return FinishSnapshot(std::move(file));
}

// The screen as a person sees it; false when it cannot (or the build has no PNG).
bool WritePng(const std::string& path) {
    const Frame frame = VisibleFrame();
    pic::ColourImage image{frame.width, frame.height, 3, {}};
    image.bytes.reserve(frame.pixels.size() * 3);
    for (const uint8_t pixel : frame.pixels) {
        for (int c = 0; c < 3; ++c) image.bytes.push_back(To8Bit(frame.rgb[pixel][c]));
    }
    return pic::SavePng(path, image);
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first: for "a" and ".png", 1 - 4 would wrap round and compare would
    // throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Endings match by exact case, so "A.PNG" returns false and creates nothing.
bool WriteSnapshot(const std::string& path) {
    if (EndsWith(path, ".png")) return WritePng(path);
    if (EndsWith(path, ".pgm")) return WritePgm(path);
    if (EndsWith(path, ".txt")) return WriteText(path, false);
    if (EndsWith(path, ".attr")) return WriteText(path, true);
    return false;
}

}  // namespace plat::host
