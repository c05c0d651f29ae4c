// The browser's own pictures (main screen, opening screen, About): a
// reference may bring its own beside its data file; otherwise those that
// came with the program are used.
#pragma once
#include <string>

namespace sylvanto {

// ProgramDir/name when that file exists, else the copy in the program's
// own directory.
std::string ProgramPicturePath(const std::string& name);

}  // namespace sylvanto
