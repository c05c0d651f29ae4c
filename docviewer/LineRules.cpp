#include "LineRules.h"

namespace docviewer {
namespace {

// The position after the line ending whose CR is at p.
size_t AfterLineEnd(Text text, size_t p) {
    ++p;
    if (p < text.size() && text[p] == kLF) ++p;
    return p;
}

// A page-break line: the FF alone, or with the blanks and controls up to
// and including the next line ending.
size_t AfterPageBreak(Text text, size_t p) {
    size_t q = p + 1;
    while (q < text.size() && text[q] != kCR && text[q] <= ' ') ++q;
    if (q < text.size() && text[q] == kCR) return AfterLineEnd(text, q);
    return q < text.size() ? p + 1 : q;
}

}  // namespace

bool IsPageBreakLine(Text text, size_t p) { return p < text.size() && text[p] == kFF; }

size_t NextLine(Text text, size_t p) {
    if (p >= text.size()) return text.size();
    if (text[p] == kFF) return AfterPageBreak(text, p);
    size_t q = p;
    while (q < text.size() && text[q] != kCR && text[q] != kFF) ++q;
    if (q < text.size() && text[q] == kCR) return AfterLineEnd(text, q);
    return q;
}

size_t PrevLine(Text text, size_t p) {
    // Every line ending is a line start; walk forward from the last one
    // before p.
    size_t start = 0;
    for (size_t c = p; c-- > 0;) {
        if (text[c] == kCR && AfterLineEnd(text, c) < p) {
            start = AfterLineEnd(text, c);
            break;
        }
    }
    for (size_t next = NextLine(text, start); next < p; next = NextLine(text, next)) start = next;
    return start;
}

}  // namespace docviewer
