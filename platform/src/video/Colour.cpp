// Current colour, logic function, DAC and attribute registers.
#include <algorithm>
#include <cstring>

#include "Display.h"
#include "VideoState.h"

namespace kit {

using plat::detail::Video;

void SetColour(int colour) { Video().colour = colour; }
int GetColour() { return Video().colour; }

void SetLogic(int function) { Video().logic = function == kLogicXor ? kLogicXor : kLogicReplace; }

void SetDacs(int first, int count, const uint8_t* rgb) {
    if (first < 0 || count <= 0 || first >= 256 || !rgb) return;
    count = std::min(count, 256 - first);
    auto& dac = Video().dac;
    for (int i = 0; i < count * 3; ++i) dac[first + i / 3][i % 3] = rgb[i] & 63;
    plat::detail::NoteDisplayChanged();
}

void GetDacs(int first, int count, uint8_t* rgb) {
    if (first < 0 || count <= 0 || first >= 256 || !rgb) return;
    count = std::min(count, 256 - first);
    std::memcpy(rgb, Video().dac[first], static_cast<size_t>(count) * 3);
}

void SetAttributes(const uint8_t* registers16) {
    auto& attributes = Video().attributes;
    for (int i = 0; i < 16; ++i) attributes[i] = registers16[i] & 63;
    plat::detail::NoteDisplayChanged();
}

void GetAttributes(uint8_t* registers16) { std::memcpy(registers16, Video().attributes, 16); }

}  // namespace kit
