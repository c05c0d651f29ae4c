// Sends the text block out in 1024-byte pieces; Esc between pieces stops.
#include <algorithm>

#include "DocumentViewer.h"

namespace docviewer {
namespace {
constexpr long kPiece = 1024;
constexpr uint8_t kEsc = 27;
}  // namespace

// False when a write failed; stopping on Esc counts as done.
bool DocumentViewer::WriteTextBlock(const std::function<bool(const uint8_t*, long)>& write, bool* stopped) {
    if (stopped) *stopped = false;
    const uint8_t* data = doc_.bytes + doc_.textStart;
    long left = doc_.textLength;
    while (left > 0) {
        long piece = std::min(left, kPiece);
        if (!write(data, piece)) return false;
        data += piece;
        left -= piece;
        if (piece < kPiece) return true;
        if (io_.keyWaiting()) {
            bool esc = (io_.readKey() & 0xFF) == kEsc;
            io_.flushKeys();
            if (esc) {
                if (stopped) *stopped = true;
                return true;
            }
        }
    }
    return true;
}

}  // namespace docviewer
