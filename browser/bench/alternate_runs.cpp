// Runs commands in turn, one run of each after the other, and prints each
// command's median, first and third quartile of wall time: taken in turns,
// a command and its anchor see the machine in the same state, where one
// command's runs after the other's see it change between them.
//
//   alternate_runs RUNS [NAME=VALUE...] COMMAND [ARG...] [-- [NAME=VALUE...] COMMAND [ARG...]]...
//
// NAME=VALUE words before a command are put in its environment (no env(1)
// whose start would be counted). A command's output goes to a memory file:
// not to /dev/null, where GNU grep stops at its first match.
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::vector<std::string> environment;  // the caller's, with the command's own NAME=VALUE words
    std::vector<std::string> arguments;
    std::vector<double> milliseconds;
};

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

bool IsAssignment(const std::string& word) {
    const size_t equals = word.find('=');
    return equals != std::string::npos && equals > 0 && word.find('/') > equals;
}

std::vector<Command> ParseCommands(int argc, char** argv) {
    std::vector<Command> commands(1);
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--") {
            commands.emplace_back();
        } else if (commands.back().arguments.empty() && IsAssignment(word)) {
            commands.back().environment.push_back(word);
        } else {
            commands.back().arguments.push_back(word);
        }
    }
    for (Command& command : commands) {
        std::vector<std::string> own = command.environment;
        command.environment.clear();
        for (char** entry = environ; *entry; ++entry) {
            const std::string inherited = *entry;
            const std::string name = inherited.substr(0, inherited.find('=') + 1);
            const bool replaced = std::any_of(own.begin(), own.end(),
                                              [&](const std::string& w) { return w.rfind(name, 0) == 0; });
            if (!replaced) command.environment.push_back(inherited);
        }
        command.environment.insert(command.environment.end(), own.begin(), own.end());
    }
    return commands;
}

// One run's wall time in milliseconds; exits the tool when the command cannot be started.
double RunOnce(Command& command, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    std::vector<char*> arguments = Pointers(command.arguments);
    std::vector<char*> environment = Pointers(command.environment);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environment.data());
    int status = 0;
    if (failed == 0) waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::fprintf(stderr, "alternate_runs: cannot run %s: %s\n", arguments[0], std::strerror(failed));
        std::exit(2);
    }
    if (ftruncate(output, 0) != 0 || lseek(output, 0, SEEK_SET) != 0) std::exit(2);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
    std::vector<Command> commands = ParseCommands(argc, argv);
    const bool complete = std::all_of(commands.begin(), commands.end(),
                                      [](const Command& c) { return !c.arguments.empty(); });
    if (runs < 1 || !complete) {
        std::fputs("usage: alternate_runs RUNS [NAME=VALUE...] COMMAND [ARG...] [-- ...]...\n", stderr);
        return 2;
    }
    const int output = memfd_create("alternate_runs", 0);
    if (output < 0) return 2;
    const int warmup = std::max(3, runs / 10);
    for (int run = 0; run < warmup + runs; ++run) {
        for (Command& command : commands) {
            const double ms = RunOnce(command, output);
            if (run >= warmup) command.milliseconds.push_back(ms);
        }
    }
    for (const Command& command : commands) {
        std::string line;
        for (const std::string& word : command.arguments) line += (line.empty() ? "" : " ") + word;
        std::printf("median %.3f p25 %.3f p75 %.3f ms: %s\n", Quantile(command.milliseconds, 0.5),
                    Quantile(command.milliseconds, 0.25), Quantile(command.milliseconds, 0.75), line.c_str());
    }
    return 0;
}
