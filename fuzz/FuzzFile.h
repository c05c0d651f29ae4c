// A per-process scratch file for readers that take a path.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz {

inline const std::string& ScratchPath(const char* suffix) {
    static const std::string path = "/dev/shm/marbleon-fuzz-" + std::to_string(getpid()) + suffix;
    return path;
}

// Writes the input to the scratch file and returns its path.
inline const std::string& WriteScratch(const uint8_t* data, size_t size, const char* suffix = ".bin") {
    const std::string& path = ScratchPath(suffix);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

}  // namespace fuzz
