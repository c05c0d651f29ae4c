// The picture shower's command line: "file display,x,y[,back display[,back mode]]".
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pixlet {

struct ShowRequest {
    std::string file;
    int16_t display = 0;
    int16_t x = 0;
    int16_t y = 0;
    bool keyWait = false;
    int16_t backDisplay = 0;
    int16_t backMode = 0;
};

// Reads a number: blanks skipped, an optional "-", decimal digits with
// blanks between them skipped, up to the first other character; taken
// modulo 65536 as a signed 16-bit value; no digits read as 0.
int16_t ReadNumber(std::string_view text);

// The request a command tail asks for, or nothing when it holds no blank
// or fewer than two commas after the blank.
std::optional<ShowRequest> ParseCommandTail(std::string_view tail);

}  // namespace pixlet
