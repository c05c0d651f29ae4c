// The generated VGA font and the code page 437 to Unicode table.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "Font.h"

namespace {

using plat::detail::Glyph;

// Draws a glyph as text so that a failed comparison can be read. Each row is one byte with bit 7
// at the left, so 0x18 becomes "...##...".
std::vector<std::string> Rows(int height, uint8_t ch) {
    std::vector<std::string> rows;
    const uint8_t* glyph = Glyph(height, ch);
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int bit = 7; bit >= 0; --bit) row += (glyph[r] >> bit & 1) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(Font, CheckMarkAndBarAtEachHeight) {
    // In 16 rows the mark takes rows 1 to 11 and leaves the rest blank; in 8 rows it fills the
    // cell, with a shorter stem.
    EXPECT_EQ(Rows(16, 0xfb), (std::vector<std::string>{
                                  "........", "....####", "....##..", "....##..", "....##..", "....##..",
                                  "....##..", "###.##..", ".##.##..", ".##.##..", "..####..", "...###..",
                                  "........", "........", "........", "........"}));
    EXPECT_EQ(Rows(8, 0xfb), (std::vector<std::string>{"....####", "....##..", "....##..", "....##..",
                                                        "###.##..", ".##.##..", "..####..", "...###.."}));
    // The bar has to reach the first and the last row at each height, or bars in stacked cells
    // would not join into one line.
    for (int height : {8, 14, 16})
        for (const std::string& row : Rows(height, 0xb3)) EXPECT_EQ(row, "...##...") << height;
}

TEST(Font, SmileyLeadsEachTableAfterABlankGlyph) {
    const uint8_t smiley8[8] = {0x7e, 0x81, 0xa5, 0x81, 0xbd, 0x99, 0x81, 0x7e};
    EXPECT_EQ(std::vector<uint8_t>(Glyph(8, 1), Glyph(8, 1) + 8), std::vector<uint8_t>(smiley8, smiley8 + 8));
    for (int height : {8, 14, 16})
        for (int r = 0; r < height; ++r) EXPECT_EQ(Glyph(height, 0)[r], 0) << height;
    // Row 2 holds the same top edge, 0x7e, that row 0 holds in the 8-row glyph.
    EXPECT_EQ(Glyph(14, 1)[2], 0x7e);
    EXPECT_EQ(Glyph(16, 'A')[2], 0x10);
}

// The upper half and the printable ASCII agree with the C library's IBM437.
TEST(Cp437, MatchesIconvFromSpaceUp) {
    // Naming the byte order keeps iconv from putting a byte order mark first, so one character
    // fills the four bytes of out exactly.
    iconv_t convert = iconv_open("UTF-32LE", "IBM437");
    ASSERT_NE(convert, reinterpret_cast<iconv_t>(-1));
    for (int ch = 0x20; ch <= 0xff; ++ch) {
        // The C library gives the control code DEL here, while the table gives the house that the
        // next test expects.
        if (ch == 0x7f) continue;
        char in = static_cast<char>(ch);
        char32_t out = 0;
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(&out);
        // The call moves the pointers and counts down the sizes, so they are set anew for each
        // character.
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1)) << ch;
        EXPECT_EQ(plat::detail::Cp437ToUnicode(static_cast<uint8_t>(ch)), out) << std::hex << ch;
    }
    iconv_close(convert);
}

// The expected pictures are written out, since iconv would give control codes for these. Code 0
// has no picture and shows as a space.
TEST(Cp437, ControlRangeShowsItsPictures) {
    struct Case {
        uint8_t ch;
        char32_t code;
    };
    for (Case c : {Case{0x00, U' '}, {0x01, U'☺'}, {0x0f, U'☼'}, {0x10, U'►'}, {0x18, U'↑'}, {0x19, U'↓'},
                   {0x1f, U'▼'}, {0x7f, U'⌂'}})
        EXPECT_EQ(plat::detail::Cp437ToUnicode(c.ch), c.code) << int(c.ch);
}

}  // namespace
