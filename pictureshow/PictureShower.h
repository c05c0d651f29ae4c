// Shows one picture through the picture kit and, when asked, waits for a
// key and switches the display back.
#pragma once
#include "CommandTail.h"

namespace pixlet {

void ShowPicture(const ShowRequest& request);

}  // namespace pixlet
