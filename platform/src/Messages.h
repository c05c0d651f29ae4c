// The running program's name, and the lines the layer tells the user on
// standard error beside the program's own screen.
#pragma once
#include <string>

namespace plat::detail {

// As the program introduced itself to plat::Start ("sylvanto", "pagevu",
// ...; the executable's name before that).
const char* ProgramName();

// Writes "PROGRAM: text" and a line end on standard error. While the text
// screen is on that same terminal the line waits until the screen is given
// back, so that it does not scribble over it.
void Tell(const std::string& text);

}  // namespace plat::detail
