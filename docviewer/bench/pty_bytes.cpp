// pty_bytes COMMAND...: runs COMMAND in an 80x25 pseudo-terminal and
// reports how many bytes it writes to the terminal for each key after the
// first screen:
//   pty_bytes --key NAME=BYTES --repeat N --quit BYTES -- COMMAND ARGS...
// e.g. --key down=$'\eOB' --repeat 20 --quit $'\e'.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kQuietMs = 300;

// Reads until the program has been quiet for a while; returns the bytes read.
long Drain(int fd) {
    long total = 0;
    char buffer[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kQuietMs) <= 0) return total;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return total;
        total += n;
    }
}

struct KeyRun {
    std::string name, bytes;
};

void Usage() {
    std::fprintf(stderr, "usage: pty_bytes [--key NAME=BYTES]... [--repeat N] [--quit BYTES] -- COMMAND...\n");
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<KeyRun> keys;
    int repeat = 10;
    std::string quit = "\x1b";
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) Usage();
        std::string option = argv[i], value = argv[++i];
        if (option == "--key") {
            size_t eq = value.find('=');
            if (eq == std::string::npos) Usage();
            keys.push_back({value.substr(0, eq), value.substr(eq + 1)});
        } else if (option == "--repeat") {
            repeat = std::atoi(value.c_str());
        } else if (option == "--quit") {
            quit = value;
        } else {
            Usage();
        }
    }
    if (i + 1 >= argc) Usage();
    char** command = argv + i + 1;

    winsize size{25, 80, 0, 0};
    int master;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        execvp(command[0], command);
        std::perror("exec");
        _exit(127);
    }
    std::printf("%s: first screen %ld bytes\n", command[0], Drain(master));
    for (const KeyRun& key : keys) {
        long total = 0;
        for (int r = 0; r < repeat; ++r) {
            if (write(master, key.bytes.data(), key.bytes.size()) < 0) break;
            total += Drain(master);
        }
        std::printf("%s: %s %.1f bytes per key (%d keys)\n", command[0], key.name.c_str(),
                    static_cast<double>(total) / repeat, repeat);
    }
    if (write(master, quit.data(), quit.size()) < 0) std::perror("write");
    Drain(master);
    close(master);
    int status;
    waitpid(child, &status, 0);
    return 0;
}
