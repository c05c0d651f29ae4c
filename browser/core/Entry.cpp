#include "core/Entry.h"

#include "core/Config.h"
#include "core/DataIndex.h"
#include "core/FatalExit.h"
#include "core/State.h"
#include "core/Switches.h"
#include "core/VideoModeChoice.h"
#include "platform/Dos.h"
#include "platform/Platform.h"

namespace sylvanto {
namespace {

// Banner names in the data file are relative to the working directory, so
// the browser works from its own directory whatever the shell's was.
void EnterProgramDir() { dos::ChangeDir(ProgramDir.empty() ? "/" : ProgramDir); }

// The screen's part of the run: the mode choice and the video test, then
// the screen start-up and the main loop once they are built in here.
void RunScreen() {
    VideoModeChoice choice = ChooseVideoMode();
    RunVideoTestIfAsked(choice);
}

}  // namespace

void ProgramEntry() {
    ReadConfig(dos::ProgramDir());
    EnterProgramDir();
    DataPath = ProgramDir + "/SYLVANTO.DAT";
    for (const std::string& argument : plat::Arguments()) SwitchHandler(argument);
    FoundList.clear();
    PageIndex.clear();
    LoadDataFile();
    RunScreen();
    WriteConfig();
    FatalExit(0, "");
}

}  // namespace sylvanto
