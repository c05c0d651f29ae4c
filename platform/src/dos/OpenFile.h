// Opening a file by name without ever waiting on it: a FIFO without a
// writer or a device would block open() and read() for ever.
#pragma once
#include <sys/types.h>

#include <string>

namespace dos::detail {

enum class Accept { RegularFile, RegularFileOrDevice };  // device: a character device such as /dev/null

// open(2) with O_NONBLOCK and O_CLOEXEC added, then kept only when fstat
// shows what `accept` allows, and put back into blocking mode. -1 with
// errno set otherwise (EISDIR for a directory, ENXIO for anything else).
int OpenWithoutBlocking(const std::string& path, int flags, Accept accept, mode_t mode = 0666);

// The folder part of a path: "." when it has none, "/" for a name at the root.
std::string DirectoryOf(const std::string& path);

// A file no one may write: no write permission bit at all, the DOS
// read-only attribute (root included).
bool HasNoWriteBit(mode_t mode);

}  // namespace dos::detail
