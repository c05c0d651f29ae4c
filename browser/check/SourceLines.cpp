#include "check/SourceLines.h"

#include <algorithm>
#include <cstring>

#include "core/DataStream.h"

namespace sylvanto::check {

SourceLines::SourceLines(const std::string& bytes) {
    const char* base = bytes.data();
    const long size = static_cast<long>(bytes.size());
    byteOrderMark_ = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    endsWithLineEnd_ = size == 0 || bytes.back() == '\n';
    long start = 0;
    while (start < size) {
        starts_.push_back(start);
        const void* newline = std::memchr(base + start, '\n', static_cast<size_t>(size - start));
        const long end = newline ? static_cast<const char*>(newline) - base : size;
        // A read takes at most kLineBound - 1 bytes, the line end included.
        if (end - start + 1 > kLineBound - 1) longLines_.push_back({Count(), end - start + 1});
        start = end + 1;
    }
}

long SourceLines::LineOf(long offset) const {
    return static_cast<long>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
}

bool SourceLines::IsSplit(long offset) const {
    const long line = LineOf(offset);
    return std::binary_search(longLines_.begin(), longLines_.end(), LongLine{line, 0},
                              [](const LongLine& a, const LongLine& b) { return a.number < b.number; });
}

}  // namespace sylvanto::check
