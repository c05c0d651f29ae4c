// The browser's single way out, for the orderly end and every fatal error.
#pragma once
#include <string_view>

namespace sylvanto {

// What other modules hold until the end, released in this order between
// the index lists and the return to the entry video mode.
enum class ReleaseStep { VirtualPages, MainButtons, CurrentPage, TilesAndSaveUnder, Count };

// Registers (or, with null, clears) the release of one step. A step runs
// only when registered, so FatalExit may be called at any point of start-up.
void SetReleaseStep(ReleaseStep step, void (*release)());

// Releases what exists, restores the entry video mode when it was read,
// prints message on its own line unless empty, and ends with status.
[[noreturn]] void FatalExit(int status, std::string_view message);

}  // namespace sylvanto
