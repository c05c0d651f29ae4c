/*
 * Tears the program down from whatever stage it has reached: it frees the index, runs the
 * registered releases, restores the video mode, then prints and exits. A negative EntryMode means
 * no mode was recorded, so the screen calls are skipped.
 */
#include "core/FatalExit.h"

#include <array>
#include <string>

#include "core/State.h"
#include "platform/Console.h"
#include "platform/Kit.h"
#include "platform/Platform.h"

namespace sylvanto {
namespace {

std::array<void (*)(), static_cast<size_t>(ReleaseStep::Count)> ReleaseSteps{};

void ReleaseIndex() {
    FoundList.clear();
    FoundList.shrink_to_fit();
    PageIndex.clear();
    PageIndex.shrink_to_fit();
    StartPageText.reset();
    MarketText.clear();
}

void RestoreEntryMode() {
    kit::SetVisualPage(0);
    kit::SetMode(EntryMode);
}

}  // namespace

void SetReleaseStep(ReleaseStep step, void (*release)()) { ReleaseSteps[static_cast<size_t>(step)] = release; }

void FatalExit(int status, std::string_view message) {
    const bool graphics = EntryMode >= 0;
    if (graphics) {
        kit::SetColour(0);
        kit::Dissolve(2);
    }
    ReleaseIndex();
    for (auto& release : ReleaseSteps) {
        if (release) release();
        // Cleared so that a release cannot run twice.
        release = nullptr;
    }
    if (graphics) RestoreEntryMode();
    // Printed after the mode switch, which would otherwise wipe the message.
    if (!message.empty()) plat::console::Write(std::string(message) + "\n");
    plat::Exit(status);
}

}  // namespace sylvanto
