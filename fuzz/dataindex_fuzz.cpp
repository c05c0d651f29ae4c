// Indexing a damaged data file: either a message or a usable index.
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "core/DataIndex.h"
#include "core/State.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::WriteScratch(data, size, ".DAT");
    sylvanto::PageIndex.clear();  // a run indexes one file
    sylvanto::IndexDataFile(path, [] { return 1L << 30; });
    return 0;
}
