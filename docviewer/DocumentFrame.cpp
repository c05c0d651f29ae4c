/*
 * Puts a guard, a dummy line and a sentinel line around a document and records where the parts
 * start. FrameDocument completes the text, checks the size, joins the parts in the caller's buffer
 * and fills in the block; CountLines then walks the finished bytes for the line and page numbers.
 * The block points into that buffer, which must stay alive and unchanged.
 */
#include "DocumentFrame.h"

#include <algorithm>

namespace docviewer {
namespace {

constexpr uint8_t kGuard[] = {kCR, kLF};
constexpr uint8_t kDummy[] = {' ', ' ', kCR, kLF};
constexpr uint8_t kSentinel[] = {' ', kCR, kLF};
constexpr size_t kScreenRows = 25;

bool EndsWithLineEnd(const std::vector<uint8_t>& text) {
    return text.size() >= 2 && text[text.size() - 2] == kCR && text.back() == kLF;
}

std::vector<uint8_t> FramedText(const std::vector<uint8_t>& document) {
    std::vector<uint8_t> text = document;
    // An empty document gets no line end here, so it has one line and not two.
    if (!text.empty() && !EndsWithLineEnd(text)) text.insert(text.end(), {kCR, kLF});
    text.insert(text.end(), {kCR, kLF});  // the final empty line
    return text;
}

void CountLines(DocumentBlock& block) {
    Text text = block.text();
    size_t lines = 0, pageBreaks = 0;
    for (size_t p = block.textStart; p < block.sentinelLine; p = NextLine(text, p)) {
        ++lines;
        if (IsPageBreakLine(text, p)) ++pageBreaks;
    }
    block.lineCount = static_cast<uint16_t>(lines);
    block.pageCount = static_cast<uint16_t>(pageBreaks + 1);
    // A document shorter than the screen always has line 1 on top.
    block.lastTopLine = static_cast<uint16_t>(lines >= kScreenRows ? lines - (kScreenRows - 1) : 1);
}

}  // namespace

bool FrameDocument(const std::vector<uint8_t>& document, FramedDocument& out, std::string& error) {
    std::vector<uint8_t> text = FramedText(document);
    size_t total = sizeof kGuard + sizeof kDummy + text.size() + sizeof kSentinel;
    // Checked before the casts below, which would cut larger values short; out is untouched on
    // failure.
    if (total > 0xFFFF) {
        error = "document too long: " + std::to_string(document.size()) + " bytes";
        return false;
    }
    std::vector<uint8_t>& bytes = out.bytes;
    bytes.assign(std::begin(kGuard), std::end(kGuard));
    bytes.insert(bytes.end(), std::begin(kDummy), std::end(kDummy));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), std::begin(kSentinel), std::end(kSentinel));

    DocumentBlock& block = out.block;
    block = {};
    block.firstPage = 1;
    block.textLength = static_cast<uint16_t>(text.size());
    // Taken after the last insert, since growing the vector may move its bytes.
    block.bytes = bytes.data();
    block.size = static_cast<uint16_t>(bytes.size());
    block.dummyLine = sizeof kGuard;
    block.textStart = sizeof kGuard + sizeof kDummy;
    block.sentinelLine = static_cast<uint16_t>(block.textStart + text.size());
    // Steps back over the CR LF of the final empty line. For a document of one letter the text
    // starts at 6, the sentinel at 11 and the empty line at 9.
    block.endLine = static_cast<uint16_t>(block.sentinelLine - 2);
    CountLines(block);
    return true;
}

}  // namespace docviewer
