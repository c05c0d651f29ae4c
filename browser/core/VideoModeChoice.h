// Choosing the video mode at start-up, and the video test that reports the
// SVGA chipset instead of starting.
#pragma once

namespace sylvanto {

struct VideoModeChoice {
    int mode = 18;     // 18 or 25
    int chipset = 0;   // result of the SVGA initialisation tried for it; 0 when none was tried
};

// Drops the 256-colour wishes when "main.syl" is missing, then picks mode 25
// when it is wanted and the adapter allows it, else 18. Ends the program
// when neither can be had.
VideoModeChoice ChooseVideoMode();

// With the video test switch: prints the chipset report and ends the program.
void RunVideoTestIfAsked(const VideoModeChoice& choice);

}  // namespace sylvanto
