// Writes the browser's built-in artwork as C++ source (assets/Assets.h).
#pragma once
#include <string>

namespace art {

// false with a message on stderr when the file cannot be written.
bool WriteAssetSource(const std::string& path);

}  // namespace art
