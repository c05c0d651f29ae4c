// file:PATH: the job's bytes appended to a file or written to a character
// device, as they come.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "dos/OpenFile.h"
#include "host/Host.h"
#include "printer/Destination.h"
#include "printer/Port.h"

namespace printer::detail {
namespace {

class FilePort final : public Port {
  public:
    FilePort(int fd, bool regular, std::string path)
        : fd_(fd), regular_(regular), start_(regular ? lseek(fd, 0, SEEK_END) : 0), path_(std::move(path)) {}
    ~FilePort() override { Close(); }
    long Write(const uint8_t* data, long count) override {
        const ssize_t written = write(fd_, data, static_cast<size_t>(count));
        if (written == 0) errno = EIO;
        return written > 0 ? written : -1;
    }
    // A finished job is a file the host may offer (the browser's download).
    int Finish() override {
        if (!Close()) return errno;
        plat::host::Current().FileWritten(path_);
        return 0;
    }
    // The file goes back to its size before the job; a device cannot.
    void Abort() override {
        if (regular_ && fd_ >= 0) [[maybe_unused]] int cut = ftruncate(fd_, start_);
        Close();
    }
    void Stop() override { Close(); }

  private:
    bool Close() {
        if (fd_ < 0) return true;
        const bool closed = close(fd_) == 0;
        fd_ = -1;
        return closed;
    }
    int fd_;
    bool regular_;
    off_t start_;
    std::string path_;
};

}  // namespace

// A FIFO, socket or the like is no printer; writes to a slow device wait.
int OpenPrinterFile(const std::string& path, bool create, bool* regular) {
    const int fd = dos::detail::OpenWithoutBlocking(path, O_WRONLY | O_APPEND | (create ? O_CREAT : 0),
                                                    dos::detail::Accept::RegularFileOrDevice);
    struct stat info;
    if (fd >= 0 && regular) *regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    return fd;
}

std::unique_ptr<Port> OpenFilePort(const std::string& path) {
    bool regular = false;
    const int fd = OpenPrinterFile(path, true, &regular);
    if (fd < 0) return nullptr;
    return std::make_unique<FilePort>(fd, regular, path);
}

}  // namespace printer::detail
