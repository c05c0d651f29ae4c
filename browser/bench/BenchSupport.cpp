/*
 * Starts outside programs by posix_spawn with their standard output sent to a file, waits for them
 * and hands back the exit status. GeneratedFile uses this to make a data file that is not there
 * yet; since the size is part of the name, later calls reuse the file. CommandSeconds puts a clock
 * around the same helper.
 */
#include "BenchSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace benchsupport {

namespace {

int Run(const std::vector<std::string>& argv, const std::string& outputPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit status, so it gives -1 like a failed start.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

std::string GeneratedFile(long kilobytes) {
    const std::string dir = BENCH_DATA_DIR;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/gen" + std::to_string(kilobytes) + "k.dat";
    if (!std::filesystem::exists(path) &&
        Run({DATAGEN_PATH, path, std::to_string(kilobytes)}, dir + "/datagen.out") != 0)
        return "";
    return path;
}

double CommandSeconds(const std::vector<std::string>& argv, const std::string& outputPath, int maxStatus) {
    const auto start = std::chrono::steady_clock::now();
    const int status = Run(argv, outputPath);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // With maxStatus 1, grep's status 1 (no match) still yields a time.
    return status >= 0 && status <= maxStatus ? seconds : -1;
}

}  // namespace benchsupport
