// The browser's program entry: configuration, switches, data file, screen.
#pragma once

namespace sylvanto {

// Runs the browser; ends through FatalExit, never returns.
[[noreturn]] void ProgramEntry();

}  // namespace sylvanto
