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

std::string CheckDocument(DataStream& data) {
    if (!data.CheckDocChunk()) return "Data file does not contain a valid DOC chunk.";
    std::string line;
    if (!data.ReadDataLine(line)) return "Invalid DOC chunk in data file.";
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
    if (!data.FindMarker("$startup")) return "";
    std::string line;
    if (!data.ReadDataLine(line)) return "Invalid STARTUP chunk in data file.";
    StartPageText = CleanField(line);
    return "";
}

// Title and label of the page at the stream's position, as its IndexText.
bool ReadIndexText(DataStream& data, std::string& indexText) {
    std::string title, label;
    if (!data.ReadDataLine(title) || !data.ReadDataLine(label)) return false;
    indexText = MakeIndexText(title, label);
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
        delete entry;
        return false;
    }
    return true;
}

std::string IndexPages(DataStream& data, const FreeMemoryGauge& freeBytes) {
    data.Seek(0);
    while (data.FindMarker("$issue")) {
        long offset = data.Tell();
        std::string indexText;
        if (!ReadIndexText(data, indexText)) return "Invalid ISSUE chunk in data file.";
        if (MemoryRunsShort(freeBytes) || !AddEntry(std::move(indexText), offset)) return kNoMemory;
    }
    return "";
}

}  // namespace

std::string MakeIndexText(const std::string& titleLine, const std::string& labelLine) {
    std::string indexText = CleanField(titleLine).substr(0, kIndexPartChars);
    if (!IsDotLine(labelLine)) indexText += " (" + CleanField(labelLine).substr(0, kIndexPartChars) + ")";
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
