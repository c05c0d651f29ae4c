// Pages of a damaged data file: every indexed page read, every link's text
// loaded, as the browser does when it shows them.
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "core/DataIndex.h"
#include "core/Page.h"
#include "core/State.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sylvanto;
    DataPath = fuzz::WriteScratch(data, size, ".DAT");
    PageIndex.clear();
    if (!IndexDataFile(DataPath, [] { return 1L << 30; }).empty()) return 0;
    for (int page = 0; page < static_cast<int>(PageIndex.size()); ++page) {
        PageRecord record;
        if (!ReadPage(DataPath, page, record)) continue;
        if (record.linkCount < 0 || record.linkCount > kMaxLinks) std::abort();
        LayoutLinkButtons(record);
        for (int link = 0; link < record.linkCount; ++link) {
            const LinkRecord& l = record.links[link];
            if (!LoadLinkText(l.bodyPosition, l.bodyLines, IsCommonNamesPage(record))) continue;
            if (LinkText.size() != LinkTextLines.size() + 1 || LinkText.back() != nullptr) std::abort();
        }
    }
    FreeLinkText();
    return 0;
}
