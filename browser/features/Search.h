// Find over the data file: a search text's words, the scan that lists every
// page with a link holding all of them, and the marks on the found links of
// the page on the screen. Only page positions are kept between searches.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Page.h"

namespace sylvanto {

// Longest search text kept; the Find field holds as many characters.
constexpr size_t kFindTextChars = 65;

// The text of the last search that found a page; pre-fills the next Find.
inline std::string LastFindText;

// A search text split at runs of spaces, in upper case (a-z only), each word
// with a flag set once it has been seen in a tested line. Every word is
// used, however many the text holds.
class FindWords {
  public:
    explicit FindWords(std::string_view text);

    size_t Count() const { return words_.size(); }
    const std::string& Word(size_t i) const { return words_[i]; }
    // Sets the flag of each unseen word that occurs in line, ignoring case.
    void TestLine(std::string_view line);
    // True when there are words and all have been seen.
    bool AllFound() const { return !words_.empty() && unseen_ == 0; }
    // True when some word not yet seen occurs nowhere in the first
    // aheadLength bytes of buffered, the file's bytes from offset on,
    // ignoring case: then no line there can complete the words. Long
    // words, the rarer ones, are looked for first; what a look finds
    // serves the next ones further on in the file.
    bool UnseenWordMissingFrom(long offset, size_t aheadLength, std::string_view buffered);
    void ClearFlags();

  private:
    std::vector<std::string> words_;
    std::vector<size_t> longestFirst_;
    // Each word occurs nowhere from absentFrom_ to before absentUntil_ (file offsets).
    std::vector<long> absentFrom_, absentUntil_;
    std::vector<bool> seen_;
    size_t unseen_ = 0;
};

// Scans the data file for pages with a link holding every word of text and
// refills FoundList with them; true when at least one page matched. A
// search that finds nothing keeps FoundList and LastFindText. The text of
// the last successful search (in any case) returns true without reading.
bool SearchPages(std::string_view text);

// Which of the first sixteen links of the page whose title line is at offset
// hold every word of text; all clear when the file or offset fails.
std::array<bool, kMaxLinks> FoundLinkMarks(const std::string& path, long offset,
                                           std::string_view text);

// SearchMarks of CurrentPage from LastFindText.
void MarkFoundLinks();

}  // namespace sylvanto
