// The built-in help: what the reference holds and how to search it, the
// commands and their keys, the command-line switches, a medical disclaimer.
#pragma once

#include "features/Dialogs.h"

namespace sylvanto {

constexpr int kHelpTextLines = 102;
constexpr int kHelpTextColumns = 63;  // longest line

// HelpText (declared with the dialogs) holds kHelpTextLines lines, then null.

inline constexpr const char* kHelpTitle = "Marbleon's Sylvanto Help";

// The help document; the page screen is restored afterwards.
void ShowHelp(bool disableButtons);

}  // namespace sylvanto
