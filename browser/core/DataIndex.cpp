/*
 * Checks the data file's document version, collects the market and start page texts, then adds one
 * entry to PageIndex for each page found. IndexDataFile opens the stream and runs the steps in
 * order; the first non-empty message stops the run, and whatever was stored up to then stays in
 * place. The steps share one DataStream, so those that must search the whole file rewind it first.
 */
#include "core/DataIndex.h"

#include <new>

#include "core/DataStream.h"
#include "core/State.h"
#include "platform/Dos.h"

namespace sylvanto {
namespace {

constexpr const char* kNoValidData = "Data file contains no valid data.";
constexpr const char* kNoMemory = "Not enough free memory to run program.";
constexpr int kEntriesPerMemoryCheck = 1024;

// Searches from the stream's current position without rewinding, so it has to run first, on a
// freshly opened stream.
std::string CheckDocument(DataStream& data) {
    if (!data.CheckDocChunk()) return "Data file does not contain a valid DOC chunk.";
    std::string line;
    if (!data.ReadDataLine(line)) return "Invalid DOC chunk in data file.";
    // ParseNumber stops at the first character that is not a digit, so "1.2" is accepted as 1
    // while "2" or plain text is refused.
    if (ParseNumber(CleanField(line)) != 1)
        return "The data file is in a new format not supported by this version of the program.";
    return "";
}

std::string ReadMarket(DataStream& data) {
    data.Seek(0);
    if (!data.FindMarker("$market")) return "Data file does not contain a valid MARKET chunk.";
    std::string line;
    if (!data.ReadDataLine(line)) return "Invalid MARKET chunk in data file.";
    MarketText = CleanField(line);
    return "";
}

std::string ReadStartPage(DataStream& data) {
    data.Seek(0);
    // This chunk is optional: without it StartPageText is left as it was and indexing goes on.
    if (!data.FindMarker("$startup")) return "";
    std::string line;
    if (!data.ReadDataLine(line)) return "Invalid STARTUP chunk in data file.";
    StartPageText = CleanField(line);
    return "";
}

// The title and label lines of a page, kept from page to page so that
// reading them seldom allocates.
struct TitleLines {
    std::string title, label;
};

// Title and label of the page at the stream's position, as its IndexText.
bool ReadIndexText(DataStream& data, TitleLines& lines, std::string& indexText) {
    if (!data.ReadDataLine(lines.title) || !data.ReadDataLine(lines.label)) return false;
    indexText = MakeIndexText(lines.title, lines.label);
    return true;
}

// The gauge is read when the list is about to grow and every so many entries.
bool MemoryRunsShort(const FreeMemoryGauge& freeBytes) {
    size_t count = PageIndex.size();
    bool due = count == PageIndex.capacity() || count % kEntriesPerMemoryCheck == 0;
    return due && freeBytes() <= kMemoryReserveBytes;
}

bool AddEntry(std::string indexText, long offset) {
    auto* entry = new (std::nothrow) SLWord(std::move(indexText), static_cast<uint32_t>(offset));
    if (!entry) return false;
    try {
        PageIndex.emplace_back(entry);
    } catch (const std::bad_alloc&) {
        // The list failed to grow before it took the pointer, so the entry still has to be freed
        // here.
        delete entry;
        return false;
    }
    return true;
}

std::string IndexPages(DataStream& data, const FreeMemoryGauge& freeBytes) {
    data.Seek(0);
    TitleLines lines;
    while (data.FindMarker("$issue")) {
        // FindMarker stops just after the marker line, so the stored offset leads to the title,
        // not to "$issue" itself.
        long offset = data.Tell();
        std::string indexText;
        if (!ReadIndexText(data, lines, indexText)) return "Invalid ISSUE chunk in data file.";
        if (MemoryRunsShort(freeBytes) || !AddEntry(std::move(indexText), offset)) return kNoMemory;
    }
    return "";
}

}  // namespace

// Each part is cleaned before it is cut to 30 characters. "Spring ; draft" with the label "May"
// gives "Spring (May)"; with a label line that starts with a dot it gives just "Spring".
std::string MakeIndexText(std::string_view titleLine, std::string_view labelLine) {
    const std::string_view title = CleanFieldView(titleLine).substr(0, kIndexPartChars);
    if (IsDotLine(labelLine)) return std::string(title);
    const std::string_view label = CleanFieldView(labelLine).substr(0, kIndexPartChars);
    std::string indexText;
    indexText.reserve(title.size() + label.size() + 3);
    indexText.append(title).append(" (").append(label).append(")");
    return indexText;
}

std::string IndexDataFile(const std::string& path, const FreeMemoryGauge& freeBytes) {
    auto data = DataStream::Open(path);
    if (!data) return kNoValidData;
    for (auto step : {CheckDocument, ReadMarket, ReadStartPage}) {
        if (std::string message = step(*data); !message.empty()) return message;
    }
    if (std::string message = IndexPages(*data, freeBytes); !message.empty()) return message;
    return PageIndex.empty() ? kNoValidData : "";
}

}  // namespace sylvanto
