// Picture files for the codecs: read only as far as a picture can need,
// written whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pic {

// A picture file open for reading: a regular file only (a FIFO, a device or
// a directory cannot be opened), looked at without blocking.
class PictureFile {
  public:
    explicit PictureFile(const std::string& path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    long Size() const;  // -1 when unknown
    // Up to `count` bytes from the current position, fewer at the end; -1 on a read error.
    long Read(uint8_t* to, size_t count);
    // Appends to `data` until it holds `size` bytes or the file ends; false on a read error.
    bool ReadUpTo(std::vector<uint8_t>& data, size_t size);
    // Exactly `count` bytes at `offset`.
    bool ReadAt(long offset, uint8_t* to, size_t count);

  private:
    int fd_;
};

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace pic
