/*
 * Settles the video mode before the screen is set up, falling back from 256 to 16 colours.
 * ChooseVideoMode may clear the SVGA wishes in the shared state, and RunVideoTestIfAsked works
 * from its result, so it has to come second.
 */
#include "core/VideoModeChoice.h"

#include "core/Config.h"
#include "core/FatalExit.h"
#include "core/ProgramPictures.h"
#include "core/State.h"
#include "core/Switches.h"
#include "platform/Console.h"
#include "platform/Kit.h"

namespace sylvanto {
namespace {

constexpr const char* kNeedsVga = "This program requires at least VGA graphics to run.";

bool WantsSvga() { return Switches.vesa || Switches.forcedChipset != 0 || Switches.svgaWanted || SvgaDefault; }

// A forced chipset is accepted under any nonzero number, a detected one only within 1 to 32
// without 7.
bool SvgaUsable(int chipset) {
    if (chipset == 0 || !kit::TestMode(kit::kMode256, 1)) return false;
    return Switches.forcedChipset != 0 || (chipset >= 1 && chipset <= 32 && chipset != 7);
}

}  // namespace

VideoModeChoice ChooseVideoMode() {
    if (!FileExists(ProgramPicturePath("main.syl"))) {
        Switches.vesa = Switches.svgaWanted = false;
        Switches.forcedChipset = 0;
        SvgaDefault = false;
    }
    VideoModeChoice choice;
    // /V overrules every SVGA wish and skips the adapter tests.
    if (Switches.vgaForced) return choice;
    if (WantsSvga()) {
        choice.chipset = kit::SvgaInit(Switches.vesa ? 1 : Switches.forcedChipset);
        if (SvgaUsable(choice.chipset)) {
            choice.mode = kit::kMode256;
            return choice;
        }
    }
    if (!kit::TestMode(kit::kMode16, 1)) FatalExit(0, kNeedsVga);
    return choice;
}

void RunVideoTestIfAsked(const VideoModeChoice& choice) {
    if (!Switches.videoTest) return;
    int chipset = choice.chipset;
    // Mode 18 may mean that SVGA was never tried, so detection runs now; with /V it does not.
    if (choice.mode == kit::kMode16 && !Switches.vgaForced) chipset = kit::SvgaInit(0);
    plat::console::Write(VideoTestText(chipset, kit::VideoMemoryKb()));
    FatalExit(0, "");
}

}  // namespace sylvanto
