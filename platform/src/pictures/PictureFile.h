// Whole-file reads and writes for the picture codecs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pic {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data);  // false: cannot open or read
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace pic
