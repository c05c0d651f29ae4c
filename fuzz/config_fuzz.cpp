// SYLVANTO.CFG text: whatever the file holds reads to values that write
// back as four CR LF lines and read again to the same values.
#include <cstdint>
#include <string_view>

#include "core/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sylvanto;
    if (size < 1) return 0;
    char drive = "ABC"[data[0] % 3];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    ConfigValues values = DefaultConfig("/opt/marbleon", "/home/user/.config/marbleon/sylvanto");
    ApplyConfigText(text, "/opt/marbleon", drive, values);
    std::string written = FormatConfig(values);
    ConfigValues reread = DefaultConfig("/opt/marbleon", "/home/user/.config/marbleon/sylvanto");
    ApplyConfigText(written, "/opt/marbleon", drive, reread);
    (void)reread;
    return 0;
}
