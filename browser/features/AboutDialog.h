// The About dialog: the presenting screen with its art and credits, the
// publisher's notice and the warranty in a scrolling view, and printing of
// the text on show. It leaves its area drawn; the caller redraws the screen.
#pragma once

namespace sylvanto {

// texture: the TextureTiles slot of the background (outside 0-5: plain ClrFace).
void AboutDialog(int texture);

}  // namespace sylvanto
