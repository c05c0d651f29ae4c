// The keyboard and speaker as the viewer uses them; the BIOS by default,
// a scripted queue in tests.
#pragma once
#include <cstdint>
#include <functional>

namespace docviewer {

struct ViewerIo {
    std::function<uint16_t()> readKey;
    std::function<bool()> keyWaiting;
    std::function<void()> flushKeys;
    std::function<void()> beep;

    static ViewerIo Bios();
};

}  // namespace docviewer
