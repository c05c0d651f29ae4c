// The find scan over a damaged data file: the first line of the input is
// the search text, the rest the file. Every indexed page, and one offset
// taken from the input, is scanned for the words.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFile.h"
#include "core/DataIndex.h"
#include "core/State.h"
#include "features/Search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sylvanto;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t end = input.find('\n');
    if (end == std::string_view::npos) return 0;
    std::string_view text = input.substr(0, std::min(end, kFindTextChars));
    std::string_view file = input.substr(end + 1);
    const std::string& path =
        fuzz::WriteScratch(reinterpret_cast<const uint8_t*>(file.data()), file.size(), ".DAT");
    FindWords words(text);
    words.TestLine(file.substr(0, std::min<size_t>(file.size(), 400)));
    PageIndex.clear();
    if (!IndexDataFile(path, [] { return 1L << 30; }).empty()) return 0;
    for (const auto& entry : PageIndex) FoundLinkMarks(path, entry->Offset(), text);
    FoundLinkMarks(path, static_cast<long>(text.size() * 37 % (file.size() + 1)), text);
    return 0;
}
