// Palette indexes of the browser's drawing, by role, one set per video mode.
#pragma once

namespace sylvanto {

struct ColourScheme {
    int ClrText;         // button text; shadow of titles; selected list line
    int ClrAccent;       // dialog titles and messages
    int ClrListText;     // unselected list lines
    int ClrInfoText;     // informational text
    int ClrTitleBar;     // title band of the list dialog
    int ClrShadow;       // dark edge of bevels
    int ClrFace;         // button faces and window fills
    int ClrPictureEdge;  // dark bevel edge of picture buttons
    int ClrHighlight;    // light edge of bevels; white text
    int ClrBackdrop;     // made current before a prepared page is copied to the screen
    int ClrDialog;       // dialog backgrounds
    int ClrHotKey;       // hot letters of button labels
};

// Mode 18 (16 colours) and mode 25 (256 colours).
inline constexpr ColourScheme kScheme16 = {
    .ClrText = 0, .ClrAccent = 12, .ClrListText = 6, .ClrInfoText = 10,
    .ClrTitleBar = 13, .ClrShadow = 5, .ClrFace = 9, .ClrPictureEdge = 4,
    .ClrHighlight = 15, .ClrBackdrop = 5, .ClrDialog = 9, .ClrHotKey = 12,
};

inline constexpr ColourScheme kScheme256 = {
    .ClrText = 0, .ClrAccent = 1, .ClrListText = 252, .ClrInfoText = 254,
    .ClrTitleBar = 226, .ClrShadow = 248, .ClrFace = 247, .ClrPictureEdge = 77,
    .ClrHighlight = 255, .ClrBackdrop = 121, .ClrDialog = 194, .ClrHotKey = 251,
};

// Mode 25's scheme for mode 25, mode 18's for any other mode.
constexpr const ColourScheme& SchemeFor(int mode) { return mode == 25 ? kScheme256 : kScheme16; }

// The scheme in use; SelectColourScheme sets it when the video mode is chosen.
inline ColourScheme Scheme = kScheme16;
void SelectColourScheme(int mode);

}  // namespace sylvanto
