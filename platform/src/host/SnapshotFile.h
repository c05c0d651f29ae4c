// A snapshot file being written, for the snapshot writers.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace plat::host {

using SnapshotFile = std::unique_ptr<FILE, int (*)(FILE*)>;

inline SnapshotFile OpenSnapshot(const std::string& path) {
    return SnapshotFile(std::fopen(path.c_str(), "wb"), &std::fclose);
}

// Closes the file; false when a write or the close failed.
inline bool FinishSnapshot(SnapshotFile file) {
    const bool ok = std::ferror(file.get()) == 0;
    return std::fclose(file.release()) == 0 && ok;
}

}  // namespace plat::host
