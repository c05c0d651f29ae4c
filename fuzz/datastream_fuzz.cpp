// The data file's line primitives over arbitrary bytes.
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "core/DataStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sylvanto;
    const std::string& path = fuzz::WriteScratch(data, size);
    auto stream = DataStream::Open(path);
    if (!stream) std::abort();
    std::string line;
    while (stream->ReadDataLine(line)) {
        if (line.size() >= kLineBound) std::abort();
        IsDotLine(line);
        IsEndOfChunk(line);
        std::string field = CleanField(line);
        ParseNumber(field);
    }
    if (!stream->Seek(0)) std::abort();
    stream->CheckDocChunk();
    stream->FindMarker("$issue");
    if (stream->Tell() > stream->Size()) std::abort();
    while (stream->ReadRawLine(line)) {
        if (line.size() >= kLineBound) std::abort();
    }
    return 0;
}
