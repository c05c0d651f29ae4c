/*
 * Starts a program with its standard streams redirected, exchanges data with it through pipes and
 * collects how it ended. RunChild fixes one deadline on the monotonic clock, then goes through
 * Spawn, Exchange and Reap, whose outcomes land in one ChildResult. Exchange and Reap share that
 * deadline, so time spent feeding the child is taken from the time left to wait for its end. Pipes
 * owns the descriptors; -1 marks one that is closed or was never opened, which lets the steps
 * close ends early without a second close in the destructor.
 */
#include "printer/Child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace printer::detail {
namespace {

long NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// One write with SIGPIPE held back, so that a child that quit gives EPIPE
// instead of ending the program. A SIGPIPE raised by this write is consumed.
long WriteWithoutSigpipe(int fd, const char* data, size_t count) {
    sigset_t pipeSignal, previous, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigpending(&pending);
    // A SIGPIPE that was pending before the write is not ours and must stay pending; only one that
    // appears after it is consumed.
    const bool alreadyPending = sigismember(&pending, SIGPIPE);
    const ssize_t written = write(fd, data, count);
    // The signal calls below may change errno, and Exchange decides by the value the write left.
    const int writeErrno = errno;
    sigpending(&pending);
    if (!alreadyPending && sigismember(&pending, SIGPIPE)) {
        timespec noWait{};
        sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = writeErrno;
    return written;
}

struct Pipes {
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    ~Pipes() {
        for (int fd : {input[0], input[1], output[0], output[1]})
            if (fd >= 0) close(fd);
    }
};

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

int Spawn(const std::vector<std::string>& args, Pipes& pipes, bool captureOutput, pid_t& pid) {
    // Close-on-exec keeps these descriptors out of the child, while the dup2 copies on its
    // standard streams lose the flag. If the second pipe fails, the destructor of Pipes closes the
    // first.
    if (pipe2(pipes.input, O_CLOEXEC) != 0) return errno;
    if (captureOutput && pipe2(pipes.output, O_CLOEXEC) != 0) return errno;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes.input[0], STDIN_FILENO);
    // The helper's messages would scribble over a terminal screen.
    if (captureOutput) posix_spawn_file_actions_adddup2(&actions, pipes.output[1], STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies of these ends. Were the read end kept open here, a child that
    // quit would not cause EPIPE; were the write end kept, its output would never come to an end
    // of file.
    CloseFd(pipes.input[0]);
    CloseFd(pipes.output[1]);
    // A blocking write larger than the room in the pipe would wait for the child, even past the
    // deadline.
    if (result == 0) fcntl(pipes.input[1], F_SETFL, O_NONBLOCK);
    return result;
}

// Feeds the input and reads the output until both are done or time is up.
void Exchange(Pipes& pipes, const std::string& input, ChildResult& result, long deadline) {
    size_t sent = 0;
    if (input.empty()) CloseFd(pipes.input[1]);
    while (pipes.input[1] >= 0 || pipes.output[0] >= 0) {
        // poll passes over a negative descriptor and leaves its revents 0, so a closed side simply
        // drops out.
        pollfd fds[2] = {{pipes.input[1], POLLOUT, 0}, {pipes.output[0], POLLIN, 0}};
        const long left = deadline - NowMs();
        if (left <= 0) return;
        if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) return;
        if (fds[0].revents != 0) {
            const long written = WriteWithoutSigpipe(pipes.input[1], input.data() + sent, input.size() - sent);
            if (written > 0) sent += static_cast<size_t>(written);
            else if (errno != EAGAIN && errno != EINTR) CloseFd(pipes.input[1]);  // it stopped reading
            if (sent == input.size()) CloseFd(pipes.input[1]);
        }
        if (fds[1].revents != 0) {
            char buffer[4096];
            const ssize_t got = read(pipes.output[0], buffer, sizeof buffer);
            if (got > 0) result.output.append(buffer, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR) CloseFd(pipes.output[0]);
        }
    }
    result.allTaken = sent == input.size();
}

// Waits for the child's end until the deadline; kills it after that.
void Reap(pid_t pid, ChildResult& result, long deadline) {
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return;
        if (NowMs() >= deadline) {
            kill(pid, SIGKILL);
            // The kill alone would leave a zombie; this wait collects it.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            result.error = ETIMEDOUT;
            return;
        }
        timespec pause{0, 2000000};
        nanosleep(&pause, nullptr);
    }
    // A child ended by signal 9 gives 128 + 9 = 137, as a shell reports it.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& args, const std::string& input, bool captureOutput,
                     int timeoutMs) {
    ChildResult result;
    Pipes pipes;
    pid_t pid = -1;
    const long deadline = NowMs() + timeoutMs;
    result.error = Spawn(args, pipes, captureOutput, pid);
    if (result.error != 0) return result;
    Exchange(pipes, input, result, deadline);
    CloseFd(pipes.input[1]);
    CloseFd(pipes.output[0]);
    Reap(pid, result, deadline);
    return result;
}

}  // namespace printer::detail
