/*
 * Drives the text entry field with key codes and clicks, then compares its text, caret offset,
 * line layout and pixels with what is expected. Field builds a drawn field at a fixed place and
 * Capture copies the screen around it, so a test can tell whether a key left traces. HandleKey
 * returns true for a key the field takes, even when nothing changes, and false for one left to its
 * owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "gui/EditField.h"
#include "gui/SearchField.h"
#include "platform/Keyboard.h"

namespace sylvanto {
namespace {

using EditFieldTest = testing::KitPage;
using namespace bios::key;

constexpr EditFieldColours kColours{9, 15, 0, 14};
constexpr int kX1 = 20, kY1 = 100;
// Going through unsigned char keeps a character above 127 from spreading its sign into the high
// byte of the key code.
constexpr uint16_t Char(char c) { return static_cast<uint16_t>(static_cast<unsigned char>(c)); }

// The size follows from 8 by 16 pixel characters plus 4 pixels: 20 columns and one line span x 20
// to 184 and y 100 to 120. The caret starts at offset 0.
std::unique_ptr<EditField> Field(const char* text, int columns, int lines = 1, int maxLength = 65) {
    auto field = EditField::Create(kX1, kY1, kX1 + 4 + 8 * columns, kY1 + 16 * lines + 4, kColours,
                                   16, lines, maxLength, true);
    field->SetText(text);
    field->Redraw();
    return field;
}

// Covers 560 by 60 pixels, enough for the largest fields here: 65 columns are 524 pixels wide and
// three lines are 52 high.
std::vector<int> Capture() {
    std::vector<int> pixels;
    for (int y = kY1; y < kY1 + 60; ++y)
        for (int x = kX1; x < kX1 + 560; ++x) pixels.push_back(kit::GetPixel(x, y));
    return pixels;
}

TEST_F(EditFieldTest, KeysEditTheTextAndMoveTheCaret) {
    // Caret offsets count characters from 0. After End, Left, Left in "alpha beta" the caret is at
    // 8, so Backspace removes the "e" at 7. CtrlRight stops at the next word, offset 6, and then
    // at the end of the text, 10.
    const struct { std::vector<uint16_t> keys; const char* text; int caret; } cases[] = {
        {{End, Backspace}, "alpha bet", 9},
        {{Home, Del}, "lpha beta", 0},
        {{Right, Right, Char('X')}, "alXpha beta", 3},
        {{Ins, Char('X')}, "Xlpha beta", 1},
        {{End, Ins, Char('!')}, "alpha beta!", 11},
        {{End, Left, Left, Backspace}, "alpha bta", 7},
        {{CtrlRight}, "alpha beta", 6},
        {{CtrlRight, CtrlRight}, "alpha beta", 10},
        {{End, CtrlLeft}, "alpha beta", 6},
        {{End, CtrlLeft, CtrlLeft}, "alpha beta", 0},
        {{End, Right}, "alpha beta", 10},
        {{Right, Right, Home}, "alpha beta", 0},
        {{CtrlY}, "", 0},
        {{Char(' '), Char(' ')}, "  alpha beta", 2},
    };
    for (const auto& c : cases) {
        // A fresh field for each case, so that neither the caret nor overwrite mode carries over
        // from the case before.
        auto field = Field("alpha beta", 20);
        for (uint16_t key : c.keys) EXPECT_TRUE(field->HandleKey(key)) << std::hex << key;
        EXPECT_STREQ(field->Text(), c.text);
        EXPECT_EQ(field->CaretOffset(), c.caret) << c.text;
    }
}

TEST_F(EditFieldTest, OwnerKeysAreLeftAloneAndChangeNothing) {
    for (uint16_t key : {Enter, Tab, Esc, ShiftTab, AltX, F1, uint16_t{0x0E7F & 0xFF00}}) {
        auto field = Field("alpha", 20);
        // Moves the caret off 0 first; otherwise a key that wrongly sent it home would go
        // unnoticed.
        field->HandleKey(Right);
        EXPECT_FALSE(field->HandleKey(key)) << std::hex << key;
        EXPECT_STREQ(field->Text(), "alpha");
        EXPECT_EQ(field->CaretOffset(), 1);
    }
}

// Each refused key leaves the text, the caret and the screen as they were.
TEST_F(EditFieldTest, RefusedKeysLeaveEverythingUnchanged) {
    const std::string full(65, 'a');
    // The moves set the scene and the last key is the one refused. The overwrite case allows 80
    // characters, so there it is the 65 columns that stop the key and not the length.
    const struct { const char* name; const char* text; int columns, lines, maxLength;
                   std::vector<uint16_t> moves; uint16_t key; } cases[] = {
        {"65 characters in 65 columns", full.c_str(), 65, 1, 65, {End}, Char('x')},
        {"full text, caret inside", full.c_str(), 65, 1, 65, {Right}, Char('x')},
        {"overwrite past the last column", full.c_str(), 65, 1, 80, {Ins, End}, Char('x')},
        {"backspace at the start", "abc", 20, 1, 65, {}, Backspace},
        {"del on empty text", "", 20, 1, 65, {}, Del},
        {"del at the end", "abc", 20, 1, 65, {End}, Del},
        // "aa aaa" would wrap and push "bbbb cccccccccc" past the second line.
        {"blank pushing a word past max lines", "aaaaa bbbb cccccccccc", 10, 2, 40, {Right, Right}, Char(' ')},
    };
    for (const auto& c : cases) {
        auto field = Field(c.text, c.columns, c.lines, c.maxLength);
        for (uint16_t key : c.moves) field->HandleKey(key);
        const int caret = field->CaretOffset();
        // Taken after the moves, so that a difference can come from the refused key alone.
        const std::vector<int> before = Capture();
        EXPECT_TRUE(field->HandleKey(c.key)) << c.name;
        EXPECT_STREQ(field->Text(), c.text) << c.name;
        EXPECT_EQ(field->CaretOffset(), caret) << c.name;
        EXPECT_TRUE(Capture() == before) << c.name;
    }
}

TEST_F(EditFieldTest, ReflowBreaksAtBlanksReturnsOrFullLines) {
    const struct { const char* text; int lines; std::vector<std::pair<int, int>> layout; } cases[] = {
        {"aaaaa bbbb cccccccccc", 2, {{0, 10}, {11, 10}}},
        {"aaaa bbb cc", 2, {{0, 8}, {9, 2}}},
        {"ab\rcd", 2, {{0, 2}, {3, 2}}},
        {"abcdefghijklmn", 2, {{0, 10}, {10, 4}}},
        {"one two", 3, {{0, 7}}},
    };
    for (const auto& c : cases) {
        auto field = Field(c.text, 10, c.lines, 40);
        ASSERT_EQ(field->LastLine() + 1, static_cast<int>(c.layout.size())) << c.text;
        for (size_t k = 0; k < c.layout.size(); ++k) {
            EXPECT_EQ(field->LineStart(static_cast<int>(k)), c.layout[k].first) << c.text << " line " << k;
            EXPECT_EQ(field->LineLength(static_cast<int>(k)), c.layout[k].second) << c.text << " line " << k;
        }
    }
    // Fourteen characters need two lines of ten but the field has one, so Reflow reports failure.
    auto tooLong = Field("", 10, 1, 40);
    tooLong->SetText("abcdefghijklmn");
    EXPECT_FALSE(tooLong->Reflow());
}

TEST_F(EditFieldTest, TypingWrapsAWordOntoTheNextLineAndLinesMoveTheCaret) {
    auto field = Field("aaaa bbbb", 10, 3, 40);
    field->HandleKey(End);
    for (char c : std::string(" cc")) field->HandleKey(Char(c));
    EXPECT_STREQ(field->Text(), "aaaa bbbb cc");
    EXPECT_EQ(field->LastLine(), 1);
    EXPECT_EQ(field->CaretLine(), 1);
    EXPECT_EQ(field->CaretColumn(), 2);
    field->HandleKey(Up);
    EXPECT_EQ(field->CaretOffset(), 2);
    field->HandleKey(PgDn);
    EXPECT_EQ(field->CaretOffset(), 12);
    field->HandleKey(CtrlY);  // the last line is cleared
    EXPECT_STREQ(field->Text(), "aaaa bbbb ");
    EXPECT_EQ(field->CaretOffset(), 10);
    // The changed line was composed on the screen: text pixels on line 0 only.
    EXPECT_FALSE(testing::BoundsOf(kColours.text, kX1, kY1 + 1, kX1 + 84, kY1 + 16).empty());
    EXPECT_TRUE(testing::BoundsOf(kColours.text, kX1, kY1 + 17, kX1 + 84, kY1 + 32).empty());
}

TEST_F(EditFieldTest, CaretDrawnAndRemovedWithoutTraces) {
    for (int mode : {18, 25}) {
        UseMode(mode);
        for (bool overwrite : {false, true}) {
            auto field = Field("caret", 20);
            if (overwrite) field->HandleKey(Ins);
            field->HandleKey(Right);
            const std::vector<int> before = Capture();
            field->ShowCaret();
            EXPECT_FALSE(Capture() == before) << mode << overwrite;
            // Moving changes no text, so the capture taken before the caret was shown still holds
            // after it is hidden at its new place.
            field->HandleKey(Right);  // hides, moves, shows again
            EXPECT_TRUE(field->CaretShown());
            field->HideCaret();
            EXPECT_TRUE(Capture() == before) << mode << overwrite;
        }
    }
}

TEST_F(EditFieldTest, ClickPlacesTheCaretInsideOnly) {
    auto field = Field("aaaa bbbb cc", 10, 3, 40);
    // The clicks run in order on one field. The two outside it must leave the caret at 11, where
    // the third click put it; x equal to kX1 is the field's left edge and already counts as
    // outside.
    const struct { int x, y; bool inside; int caret; } cases[] = {
        {kX1 + 8 * 2 + 1, kY1 + 5, true, 2},
        {kX1 + 8 * 8 + 1, kY1 + 21, true, 10 + 2},  // line 1 holds 2 characters
        {kX1 + 8, kY1 + 40, true, 10 + 1},          // below the last line: the last line
        {kX1, kY1 + 5, false, 10 + 1},
        {kX1 + 20, kY1 + 100, false, 10 + 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(field->Click(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(field->CaretOffset(), c.caret) << c.x << "," << c.y;
    }
}

TEST_F(EditFieldTest, SearchFieldReplacesItsTextOnTheFirstCharacterOnly) {
    // Typing first replaces "old words", but any other first key here keeps the text. After Enter
    // the caret is still at 0, so "x" goes in front.
    const struct { std::vector<uint16_t> keys; const char* text; } cases[] = {
        {{Char('n')}, "n"},
        {{Char('n'), Char('e')}, "ne"},
        {{End, Char('s')}, "old wordss"},
        {{Enter, Char('x')}, "xold words"},
        {{Del}, "ld words"},
    };
    for (const auto& c : cases) {
        auto field = SearchField::Create(kX1, kY1, kX1 + 4 + 8 * 65, kY1 + 20, kColours, 16, 1, 65, true);
        ASSERT_TRUE(field);
        EXPECT_STREQ(field->Text(), "");
        field->SetText("old words");
        field->Redraw();
        for (uint16_t key : c.keys) field->HandleKey(key);
        EXPECT_STREQ(field->Text(), c.text);
        // One key of any kind in the table uses up the replacement, even Del, which types nothing.
        EXPECT_FALSE(field->ReplaceNext());
    }
}

TEST_F(EditFieldTest, GetTextAndSetTextKeepToTheMaximumLength) {
    auto field = Field("", 20, 1, 5);
    field->SetText("abcdefgh");
    char buffer[16];
    // The count leaves out the closing null, which GetText still writes.
    EXPECT_EQ(field->GetText(buffer), 5);
    EXPECT_STREQ(buffer, "abcde");
}

}  // namespace
}  // namespace sylvanto
