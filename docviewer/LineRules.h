// Division of a framed document into screen lines and pages. A CR (with
// an LF right after it) ends a line; an FF always starts a page-break line
// of its own, which takes the rest of its line when that rest holds
// nothing above a blank; a line that meets an FF ends just before it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace docviewer {

using Text = std::span<const uint8_t>;

constexpr uint8_t kCR = 13, kLF = 10, kFF = 12, kTab = 9;

bool IsPageBreakLine(Text text, size_t p);
// Start of the line after the one starting at p (text.size() at the end).
size_t NextLine(Text text, size_t p);
// Start of the line before the one starting at p. Needs a CR LF somewhere
// before that line (the block's guard); 0 when there is none.
size_t PrevLine(Text text, size_t p);

}  // namespace docviewer
