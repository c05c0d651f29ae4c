// Writing a file anew through a temporary beside it, renamed over the old
// file only once the whole text is safely written.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <random>
#include <utility>

#include "dos/OpenFile.h"
#include "host/Host.h"
#include "platform/Dos.h"

namespace dos {
namespace {

// Temporaries are named NAME.new-XXXXXX, X a letter or digit.
constexpr const char* kTemporaryMark = ".new-";
constexpr size_t kUniqueChars = 6;

// The file a name stands for: a symlink's target, so that the link stays.
std::string Target(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;  // a dangling link is replaced itself
    std::string target = real;
    std::free(real);
    return target;
}

std::string BaseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryOf(const std::string& entry, const std::string& base) {
    const std::string prefix = base + kTemporaryMark;
    return entry.size() == prefix.size() + kUniqueChars && entry.compare(0, prefix.size(), prefix) == 0;
}

// Every writer holds a lock on its temporary, from just after making it to
// just before renaming it: one that can be locked and has not changed for a
// minute, or a symlink planted in its place, was left by a run that was killed.
bool LeftAlone(int fd) {
    constexpr time_t kLeftAloneSeconds = 60;
    struct stat info;
    return fstat(fd, &info) == 0 && info.st_mtime + kLeftAloneSeconds < time(nullptr);
}

void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
    DIR* stream = opendir(dir.c_str());
    if (!stream) return;
    while (dirent* entry = readdir(stream)) {
        if (!IsTemporaryOf(entry->d_name, base)) continue;
        const std::string path = dir + "/" + entry->d_name;
        int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const bool stale = fd < 0 ? errno == ELOOP : flock(fd, LOCK_EX | LOCK_NB) == 0 && LeftAlone(fd);
        if (stale) unlink(path.c_str());
        if (fd >= 0) close(fd);
    }
    closedir(stream);
}

std::string UniqueSuffix() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string suffix;
    for (size_t i = 0; i < kUniqueChars; ++i) suffix += kChars[random() % (sizeof kChars - 1)];
    return suffix;
}

// The old file's permissions, and its owner where the writer may give it
// (root may); otherwise it becomes the writer's, as a copy would.
void TakeOwnerAndMode(int fd, const struct stat& old) {
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
        const bool given = fchown(fd, old.st_uid, old.st_gid) == 0;
        static_cast<void>(given);
    }
    fchmod(fd, old.st_mode & 0777);
}

// A new file beside `target` under a name nothing else holds (no file, no
// symlink), locked while it is written, with the old file's owner and
// permissions when there is one; -1 when none can be made.
int CreateTemporary(const std::string& target, const struct stat* old, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + kTemporaryMark + UniqueSuffix();
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        flock(fd, LOCK_EX | LOCK_NB);
        if (old) TakeOwnerAndMode(fd, *old);
        return fd;
    }
    return -1;
}

// What stands at the name may be replaced: a regular file with a write
// permission bit that this user may write.
bool Replaceable(const std::string& target, const struct stat& old) {
    return S_ISREG(old.st_mode) && !detail::HasNoWriteBit(old.st_mode) && access(target.c_str(), W_OK) == 0;
}

}  // namespace

std::unique_ptr<ReplacingFile> ReplacingFile::Create(const std::string& name) {
    const std::string target = Target(ResolvePath(name));
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return nullptr;
    if (exists && S_ISCHR(old.st_mode)) {
        auto device = File::Open(target, Mode::CreateWrite);
        return device ? std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(device), "", target)) : nullptr;
    }
    if (exists && !Replaceable(target, old)) return nullptr;
    RemoveStaleTemporaries(detail::DirectoryOf(target), BaseOf(target));
    std::string temporary;
    int fd = CreateTemporary(target, exists ? &old : nullptr, temporary);
    if (fd < 0) return nullptr;
    return std::unique_ptr<ReplacingFile>(
        new ReplacingFile(std::unique_ptr<File>(new File(fd, temporary)), temporary, target));
}

ReplacingFile::ReplacingFile(std::unique_ptr<File> file, std::string temporary, std::string target)
    : file_(std::move(file)), temporary_(std::move(temporary)), target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    if (file_ && !temporary_.empty()) file_->written_ = false;  // no one hears of a temporary given up
    file_.reset();
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool ReplacingFile::Write(const void* data, long count) { return file_ && file_->Write(data, count); }

bool ReplacingFile::Commit() {
    if (!file_) return false;
    const bool device = temporary_.empty();
    const bool synced = device || fsync(file_->fd_) == 0;
    file_->written_ = device && file_->written_;  // the host hears of the file under its own name
    const bool closed = file_->Close();
    file_.reset();
    if (device) return closed;
    const bool renamed = synced && closed && rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!renamed) unlink(temporary_.c_str());
    else plat::host::Current().FileWritten(target_);
    temporary_.clear();
    return renamed;
}

}  // namespace dos
