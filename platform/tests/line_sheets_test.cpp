// How the line printer lays a byte stream out on sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/LineSheets.h"

namespace {

using printer::detail::LayOutSheets;
using printer::detail::Sheet;

std::vector<Sheet> Lay(const std::string& bytes) {
    return LayOutSheets(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

TEST(LineSheets, ControlBytes) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Sheet> sheets;
    } kCases[] = {
        {"CR LF", "ab\r\ncd\r\n", {{"ab", "cd"}}},
        {"LF keeps the column", "ab\ncd", {{"ab", "  cd"}}},
        {"CR overprints, first ink stays", "abc\r__d_", {{"abc_"}}},
        {"TAB to multiples of 8", "a\tb\t\tc\r\n12345678\td", {{"a       b               c", "12345678        d"}}},
        {"other controls do nothing", std::string("a\x00\x07\x1b\x7f" "b", 6), {{"ab"}}},
        {"FF ends the sheet, at the margin", "one\f\ftwo\f", {{"one"}, {}, {"two"}}},
        {"leading CR alone prints nothing", "\r", {}},
        {"blank lines still make a sheet", "\r\n\r\n", {{}}},
        {"CP437 as Unicode", "\xc9\xcd\xbb \x82t\x82 \xb0\xfe\xff|", {{"╔═╗ été ░■ |"}}},
        {"past column 80 goes on below", std::string(85, 'x') + "\r\n" + std::string(80, 'y') + "\r\nz",
         {{std::string(80, 'x'), "xxxxx", std::string(80, 'y'), "z"}}},
    };
    for (const auto& c : kCases) EXPECT_EQ(Lay(c.bytes), c.sheets) << c.name;
}

TEST(LineSheets, SixtySixLinesASheet) {
    const auto sheets = Lay(Lines(70) + "\f");
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].size(), 66u);
    EXPECT_EQ(sheets[0][65], "line 66");
    EXPECT_EQ(sheets[1], (Sheet{"line 67", "line 68", "line 69", "line 70"}));
    // A form feed just after a full sheet does not add a blank one.
    EXPECT_EQ(Lay(Lines(66) + "\f").size(), 1u);
    EXPECT_EQ(Lay(Lines(66)).size(), 1u);
    // A line feed onto the next sheet keeps the column; that form feed still returns to the margin.
    EXPECT_EQ(Lay(Lines(65) + "abc\ndef\r\n")[1], (Sheet{"   def"}));
    EXPECT_EQ(Lay(std::string(66, '\n') + "\t\fX\r\n"), (std::vector<Sheet>{{}, {"X"}}));
}

}  // namespace
