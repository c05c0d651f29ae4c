// The text screen as the programs see it before a graphics mode is set:
// switch texts and fatal messages go to standard output.
#pragma once
#include <cstdint>
#include <string_view>

namespace plat::console {

void Write(std::string_view text);  // written to standard output as is ("\n" ends a line)
void WriteError(std::string_view text);  // written to standard error as is
void Clear();                       // clears the text screen (ANSI clear on a tty, nothing otherwise)
// Waits for one key: from the script under the headless backend, else from
// the terminal when standard input is one, else returns at once. Returns the
// BIOS code (0 when none could be had).
uint16_t WaitKey();

}  // namespace plat::console
