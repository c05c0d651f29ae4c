// The About dialog's built-in texts: the publisher's notice and addresses,
// the limited warranty, and the credit lines of the presenting screen.
#pragma once

namespace sylvanto {

constexpr int kPublisherTextLines = 51;
constexpr int kWarrantyTextLines = 44;
// Each ends with a null entry.
extern const char* const PublisherText[kPublisherTextLines + 1];
extern const char* const WarrantyText[kWarrantyTextLines + 1];

// The presenting screen's texts chosen by the publisher.
extern const char* const ProductLineName;
extern const char* const ProgrammerCredit;
extern const char* const ArtworkCredit;
extern const char* const RightsNotice;
extern const char* const TrademarkNotice;

}  // namespace sylvanto
