// Document blocks from arbitrary documents: the numbers agree with a walk
// over the lines, and every line step stays inside the block.
#include <cstdint>
#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "LineRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace docviewer;
    std::vector<uint8_t> document(data, data + size);
    FramedDocument framed;
    std::string error;
    if (!FrameDocument(document, framed, error)) return 0;
    const DocumentBlock& b = framed.block;
    Text text = b.text();
    if (b.size != framed.bytes.size() || b.sentinelLine >= b.size || b.textStart > b.endLine) std::abort();
    size_t lines = 0, breaks = 0;
    for (size_t p = b.textStart; p <= b.endLine; p = NextLine(text, p)) {
        size_t next = NextLine(text, p);
        if (next <= p || next > text.size()) std::abort();
        if (PrevLine(text, next) != p) std::abort();
        if (IsPageBreakLine(text, p)) ++breaks;
        ++lines;
    }
    if (lines != b.lineCount || breaks + 1 != b.pageCount) std::abort();
    return 0;
}
