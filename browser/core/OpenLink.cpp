#include "core/Page.h"
#include "core/State.h"

namespace sylvanto {

void OpenLink(int link) {
    if (link < 0 || link >= CurrentPageRecord.linkCount) return;
    const LinkRecord& record = CurrentPageRecord.links[link];
    const bool tableForm = IsCommonNamesPage(CurrentPageRecord);
    if (!LoadLinkText(record.bodyPosition, record.bodyLines, tableForm)) {
        FreeLinkText();
        return;
    }
    // The document window shows LinkText titled with the label and the
    // page's IndexText once it is part of the program.
}

}  // namespace sylvanto
