// The main loop: keys and mouse clicks become command numbers that
// RunCommand carries out.
#pragma once
#include <cstdint>

namespace sylvanto {

enum Command {
    CmdExit = 0, CmdHelp, CmdFind, CmdGoTo, CmdFirst, CmdPrevious, CmdNext, CmdLast,
    CmdLink = 8,  // 8 + link number, up to 23
    CmdLeaving = 90,
};

// Polls keyboard and mouse until the quit question is answered yes.
void MainLoop();
// Handles one key from the BIOS; nonzero when the program is to end.
int HandleKey(uint16_t key);
// Handles a primary-button press at (x, y); nonzero when the program is to end.
int HandleClick(int x, int y);
// Nonzero only from CmdExit when the user confirms.
int RunCommand(int command);

}  // namespace sylvanto
