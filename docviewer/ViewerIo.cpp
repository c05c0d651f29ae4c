/*
 * Ties the viewer's keyboard and speaker hooks to the platform's BIOS-style functions.
 */
#include "ViewerIo.h"

#include "platform/Keyboard.h"
#include "platform/Speaker.h"

namespace docviewer {

ViewerIo ViewerIo::Bios() {
    // Matched by position, so the order must follow the fields of ViewerIo.
    return {bios::ReadKey, bios::KeyWaiting, bios::FlushKeys, bios::Beep};
}

}  // namespace docviewer
