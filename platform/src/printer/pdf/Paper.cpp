#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cmath>

#include "printer/pdf/PdfWriter.h"
#include "settings/Settings.h"

namespace printer::detail {
namespace {

// The paper of the user's LC_PAPER locale, when it is Letter.
bool LocaleUsesLetter() {
    const locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    // glibc gives the paper's size in millimetres as the item's value.
    union {
        const char* string;
        unsigned int millimetres;
    } width{}, height{};
    width.string = nl_langinfo_l(_NL_PAPER_WIDTH, locale);
    height.string = nl_langinfo_l(_NL_PAPER_HEIGHT, locale);
    freelocale(locale);
    return width.millimetres == 216 && height.millimetres == 279;
}

}  // namespace

Paper ChosenPaper() {
    const std::string setting = plat::settings::Value("paper");
    if (strcasecmp(setting.c_str(), "letter") == 0) return kLetter;
    if (strcasecmp(setting.c_str(), "a4") == 0) return kA4;
    return LocaleUsesLetter() ? kLetter : kA4;
}

}  // namespace printer::detail
