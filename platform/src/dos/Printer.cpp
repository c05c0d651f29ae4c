// PRN as MARBLEON_PRINTER says: a CUPS lp job, a file, or no printer.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "Display.h"
#include "settings/Settings.h"
#include "StartDirectory.h"
#include "dos/CriticalErrorCall.h"
#include "platform/Dos.h"
#include "platform/Printer.h"

extern char** environ;

namespace printer {
namespace {

constexpr uint8_t kReady = kNotBusy | kSelected;
constexpr uint8_t kNotReady = kTimeOut | kIoError;

enum class Kind { None, Lp, File };

struct Config {
    Kind kind = Kind::None;
    std::string path;  // for Kind::File
};

struct Job {
    int fd = -1;       // where the bytes go
    pid_t child = -1;  // the lp process, if any
    off_t start = 0;   // a printer file's size before the job
};

Job& CurrentJob() {
    static Job job;
    return job;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool LpOnPath() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (IsExecutableFile((dir.empty() ? "." : dir) + "/lp")) return true;
        start = end + 1;
    }
    return false;
}

Config ReadConfig() {
    const std::string value = plat::settings::Value("printer");
    if (value.empty()) return {LpOnPath() ? Kind::Lp : Kind::None, ""};
    if (value == "lp") return {Kind::Lp, ""};
    if (value.rfind("file:", 0) == 0 && value.size() > 5)
        return {Kind::File, plat::detail::FromStartDirectory(value.substr(5))};
    return {Kind::None, ""};
}

// Appendable now, or creatable in its directory. Non-blocking, so that a
// FIFO without a reader reports not ready instead of hanging.
bool CanAppend(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    if (errno != ENOENT) return false;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat info;
    return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(dir.c_str(), W_OK | X_OK) == 0;
}

// Starts lp reading the job from a pipe; returns 0 or an errno.
int SpawnLp(Job& job) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return errno;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // lp's messages would scribble over a terminal screen; failures show as write faults.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char lp[] = "lp", silent[] = "-s";
    char* argv[] = {lp, silent, nullptr};
    pid_t pid = -1;
    int result = posix_spawnp(&pid, "lp", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (result != 0) {
        close(fds[1]);
        return result;
    }
    job = {fds[1], pid};
    return 0;
}

int StartJob(Job& job) {
    Config config = ReadConfig();
    switch (config.kind) {
        case Kind::None: return ENODEV;
        case Kind::Lp: return SpawnLp(job);
        case Kind::File: {
            int fd = open(config.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) return errno;
            job = {fd, -1, lseek(fd, 0, SEEK_END)};
            return 0;
        }
    }
    return ENODEV;
}

// Closes the job's output and waits for lp; true when all went well.
bool FinishJob(Job& job) {
    bool ok = close(job.fd) == 0;
    if (job.child > 0) {
        int status = 0;
        pid_t waited;
        while ((waited = waitpid(job.child, &status, 0)) < 0 && errno == EINTR) {
        }
        ok = ok && waited == job.child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    job = {};
    return ok;
}

// A cancelled job leaves nothing: lp ends before it sees the end of its
// input, so nothing is spooled; a printer file goes back to its old size.
void AbortJob(Job& job) {
    if (job.child > 0) {
        kill(job.child, SIGTERM);
    } else {
        [[maybe_unused]] int cut = ftruncate(job.fd, job.start);  // a device cannot be cut back
    }
    FinishJob(job);
}

// One write with SIGPIPE held back, so that a dead lp gives EPIPE instead
// of ending the program. A SIGPIPE raised by this write is consumed.
long WriteOnce(int fd, const char* data, long count) {
    if (int injected = dos::detail::TakeInjectedWriteFailure()) {
        errno = injected;
        return -1;
    }
    sigset_t pipeSignal, previous, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE);
    ssize_t written = write(fd, data, static_cast<size_t>(count));
    int writeErrno = written == 0 ? EIO : errno;
    // The signal comes also with a short count when lp quits mid-write.
    sigpending(&pending);
    if (!alreadyPending && sigismember(&pending, SIGPIPE)) {
        timespec noWait{};
        sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = writeErrno;
    return written > 0 ? written : -1;
}

}  // namespace

uint8_t Status() {
    if (CurrentJob().fd >= 0) return kReady;
    Config config = ReadConfig();
    switch (config.kind) {
        case Kind::None: return kNotReady;
        case Kind::Lp: return LpOnPath() ? kReady : kNotReady;
        case Kind::File: return CanAppend(config.path) ? kReady : kNotReady;
    }
    return kNotReady;
}

bool Write(const void* data, long count) {
    if (count < 0) return false;
    plat::detail::NoteOutput();
    const char* bytes = static_cast<const char*>(data);
    Job& job = CurrentJob();
    while (count > 0) {
        int error = job.fd < 0 ? StartJob(job) : 0;
        if (error == 0) {
            long written = WriteOnce(job.fd, bytes, count);
            if (written > 0) {
                bytes += written;
                count -= written;
                continue;
            }
            error = errno;
        }
        if (error == EINTR) continue;
        // A dead lp cannot take more; Retry starts a new job with the rest.
        if (error == EPIPE && job.fd >= 0) FinishJob(job);
        if (dos::detail::RaiseCriticalError(error, true) != dos::kRetry) {
            if (job.fd >= 0) AbortJob(job);
            return false;
        }
    }
    return true;
}

bool EndJob() {
    Job& job = CurrentJob();
    return job.fd < 0 || FinishJob(job);
}

}  // namespace printer
