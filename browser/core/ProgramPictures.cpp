/*
 * Prefers a picture beside the data file; if neither directory has it, that path is returned
 * anyway, untested.
 */
#include "core/ProgramPictures.h"

#include "core/State.h"
#include "platform/Dos.h"

namespace sylvanto {

std::string ProgramPicturePath(const std::string& name) {
    const std::string beside = ProgramDir + "/" + name;
    if (dos::FileExists(beside)) return beside;
    const std::string own = dos::ProgramDir() + "/" + name;
    return dos::FileExists(own) ? own : beside;
}

}  // namespace sylvanto
