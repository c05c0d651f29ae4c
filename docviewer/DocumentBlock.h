// The document a viewer carries: the framed text (guard CR LF, a dummy
// line of two blanks, the text ending in an empty line, a sentinel line of
// one blank) with its numbers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "LineRules.h"

namespace docviewer {

struct DocumentBlock {
    uint16_t firstPage;    // 1
    uint16_t pageCount;    // page-break lines + 1
    uint16_t lastTopLine;  // top line number when the final line is in the bottom row
    uint16_t textLength;   // first text byte through the CR LF of the final empty line
    uint16_t lineCount;    // screen lines, the final empty line included
    const uint8_t* bytes;  // the whole framed block
    uint16_t size;
    uint16_t dummyLine;     // start of the dummy line, the line above line 1
    uint16_t textStart;     // start of line 1
    uint16_t endLine;       // start of the final empty line
    uint16_t sentinelLine;  // start of the sentinel line

    Text text() const { return Text(bytes, size); }
};

// The block built into this program.
extern const DocumentBlock kDocument;

}  // namespace docviewer
