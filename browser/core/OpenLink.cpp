#include "core/Page.h"
#include "core/State.h"
#include "features/Dialogs.h"

namespace sylvanto {
namespace {

const char* OptionalText(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

void OpenLink(int link) {
    if (link < 0 || link >= CurrentPageRecord.linkCount) return;
    const LinkRecord& record = CurrentPageRecord.links[link];
    const bool tableForm = IsCommonNamesPage(CurrentPageRecord);
    if (!LoadLinkText(record.bodyPosition, record.bodyLines, tableForm)) {
        FreeLinkText();
        return;
    }
    const char* pageText = PageIndex[CurrentPage]->IndexText().c_str();
    OpenDocument(record.label.c_str(), pageText, LinkText.data(), record.colours256.data(),
                 record.colours16.data(), OptionalText(record.picture16), OptionalText(record.picture256),
                 true, tableForm);
}

}  // namespace sylvanto
