// DOS file handles over POSIX file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "Display.h"
#include "dos/CriticalErrorCall.h"
#include "dos/OpenFile.h"
#include "host/Host.h"
#include "platform/Dos.h"

namespace dos {
namespace {

int OpenFlags(Mode mode) {
    switch (mode) {
        case Mode::Read: return O_RDONLY;
        case Mode::ReadUpdate: return O_RDWR;
        case Mode::CreateWrite: return O_WRONLY | O_CREAT | O_TRUNC;
        case Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    }
    // Reached only by a value outside the enumeration; it falls back to the mode that cannot
    // change a file.
    return O_RDONLY;
}

// Reading takes regular files only; writing also reaches character devices
// (/dev/null), as DOS wrote to its devices.
detail::Accept AcceptedFor(Mode mode) {
    return mode == Mode::CreateWrite || mode == Mode::Append ? detail::Accept::RegularFileOrDevice
                                                             : detail::Accept::RegularFile;
}

// A file without any write permission is read-only for update even to
// root, like the DOS read-only attribute.
bool Acceptable(int fd, Mode mode) {
    struct stat info;
    return fstat(fd, &info) == 0 && (mode != Mode::ReadUpdate || !detail::HasNoWriteBit(info.st_mode));
}

// One write attempt: bytes written, or -1 with errno set.
long WriteOnce(int fd, const char* data, long count) {
    // Taken before write(), so an injected failure leaves the file untouched. Each retry is a new
    // attempt and uses up another pending failure.
    if (int injected = detail::TakeInjectedWriteFailure()) {
        errno = injected;
        return -1;
    }
    ssize_t written = write(fd, data, static_cast<size_t>(count));
    // A result of zero sets no errno, yet the caller reads errno whenever nothing was written; EIO
    // gives it a definite reason in place of a stale one.
    if (written == 0) {
        errno = EIO;
        return -1;
    }
    return written;
}

}  // namespace

std::unique_ptr<File> File::Open(const std::string& name, Mode mode) {
    std::string path = ResolvePath(name);
    int fd = detail::OpenWithoutBlocking(path, OpenFlags(mode), AcceptedFor(mode));
    if (fd < 0) return nullptr;
    if (!Acceptable(fd, mode)) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<File>(new File(fd, path));
}

File::File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

File::~File() { Close(); }

// Loops over short reads until count bytes are in or the file ends: asking for 100 bytes of a
// 60-byte file returns 60, and the next call returns 0. An error after some bytes returns those
// bytes; -1 means none were read.
long File::Read(void* buffer, long count) {
    if (fd_ < 0 || count < 0) return -1;
    char* out = static_cast<char*>(buffer);
    long total = 0;
    while (total < count) {
        ssize_t got = read(fd_, out + total, static_cast<size_t>(count - total));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return total > 0 ? total : -1;
        if (got == 0) break;
        total += got;
    }
    return total;
}

// Resumes after partial writes: if 60 of 100 bytes go out and the next attempt gets ENOSPC, Retry
// continues with the remaining 40. Fail returns false, but the 60 stay in the file. EINTR is
// retried without asking the handler.
bool File::Write(const void* data, long count) {
    if (fd_ < 0 || count < 0) return false;
    plat::detail::NoteOutput();
    const char* bytes = static_cast<const char*>(data);
    // Set before the first attempt, so Close reports the file even if writing then fails; an empty
    // write does not count.
    written_ = written_ || count > 0;
    while (count > 0) {
        long written = WriteOnce(fd_, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= written;
        } else if (errno != EINTR && detail::RaiseCriticalError(errno, false) != kRetry) {
            return false;
        }
    }
    return true;
}

// lseek accepts a position beyond the end, so true does not mean there is data at offset.
bool File::Seek(long offset) { return fd_ >= 0 && offset >= 0 && lseek(fd_, offset, SEEK_SET) == offset; }

long File::Tell() const { return fd_ < 0 ? -1 : static_cast<long>(lseek(fd_, 0, SEEK_CUR)); }

long File::Size() const {
    struct stat info;
    if (fd_ < 0 || fstat(fd_, &info) != 0) return -1;
    return static_cast<long>(info.st_size);
}

bool File::ReadOnly() const {
    struct stat info;
    return fd_ >= 0 && fstat(fd_, &info) == 0 && detail::HasNoWriteBit(info.st_mode);
}

// Clearing fd_ first makes a second call, such as the destructor's after an explicit Close, return
// true without closing or notifying again. The host hears of a written file only after its
// descriptor is closed, whether or not close succeeded.
bool File::Close() {
    if (fd_ < 0) return true;
    int fd = fd_;
    fd_ = -1;
    const bool closed = close(fd) == 0;
    if (written_) plat::host::Current().FileWritten(path_);
    return closed;
}

}  // namespace dos
