#include <platform/Console.h>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <platform/Keyboard.h>
#include <string>

#include "host/Host.h"
#include "input/TerminalKeys.h"

namespace {

// One key stroke's bytes from a terminal in raw mode: the first byte, then
// whatever follows within a few milliseconds (an escape sequence).
std::string ReadStroke() {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return {};
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::string bytes;
    char c;
    if (read(STDIN_FILENO, &c, 1) == 1) {
        bytes += c;
        pollfd more{STDIN_FILENO, POLLIN, 0};
        while (bytes.size() < 8 && poll(&more, 1, 30) == 1 && read(STDIN_FILENO, &c, 1) == 1) bytes += c;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return bytes;
}

}  // namespace

namespace plat::console {

void Write(std::string_view text) {
    host::Current().ConsoleWriting();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void WriteError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void Clear() {
    if (isatty(STDOUT_FILENO)) Write("\x1b[2J\x1b[H");
}

uint16_t WaitKey() {
    const host::Backend backend = host::CurrentBackend();
    if (backend == host::Backend::Headless || backend == host::Backend::Web) return bios::ReadKey();
    if (!isatty(STDIN_FILENO)) return 0;
    host::Current().ConsoleWriting();
    return input::DecodeTerminalKey(ReadStroke());
}

}  // namespace plat::console
