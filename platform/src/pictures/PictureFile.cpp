#include "PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "dos/OpenFile.h"

namespace pic {

PictureFile::PictureFile(const std::string& path)
    : fd_(dos::detail::OpenWithoutBlocking(path, O_RDONLY, dos::detail::Accept::RegularFile)) {}

PictureFile::~PictureFile() {
    if (fd_ >= 0) close(fd_);
}

long PictureFile::Size() const {
    struct stat info;
    return fd_ >= 0 && fstat(fd_, &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

long PictureFile::Read(uint8_t* to, size_t count) {
    size_t total = 0;
    while (fd_ >= 0 && total < count) {
        ssize_t got = read(fd_, to + total, count - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return fd_ >= 0 ? static_cast<long>(total) : -1;
}

// In pieces, so a short file never costs the memory a long one may take.
// The file's size is only a hint for the first piece (a file may grow while
// it is read): the piece goes one byte past it, so that the end is seen.
bool PictureFile::ReadUpTo(std::vector<uint8_t>& data, size_t size) {
    constexpr size_t kPiece = 1 << 20, kLeast = 4096;
    const long known = Size();
    const size_t hint = known >= 0 ? static_cast<size_t>(known) + 1 : kPiece;
    while (data.size() < size) {
        const size_t had = data.size();
        const size_t expected = std::max(hint > had ? hint - had : 0, kLeast);
        const size_t want = std::min({size - had, kPiece, expected});
        data.resize(had + want);
        long got = Read(data.data() + had, want);
        data.resize(had + static_cast<size_t>(got > 0 ? got : 0));
        if (got < 0) return false;
        if (static_cast<size_t>(got) < want) break;
    }
    return true;
}

bool PictureFile::ReadAt(long offset, uint8_t* to, size_t count) {
    return offset >= 0 && lseek(fd_, offset, SEEK_SET) == offset && Read(to, count) == static_cast<long>(count);
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace pic
