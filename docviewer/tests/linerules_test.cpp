/*
 * Checks how a text is cut into lines and how a document is framed, each from a table of cases.
 * The line cases run NextLine from the start to the end, then PrevLine from the later line starts
 * and from the end, and both must agree on the same starts. The frame cases pass a document
 * through FrameDocument and compare the counts, the length and the bytes around the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "LineRules.h"

namespace docviewer {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The lines of a text, forwards from 0.
std::vector<std::string> Lines(const std::string& s) {
    std::vector<uint8_t> bytes = Bytes(s);
    // Text is only a view, so the vector has to be a named variable that outlives it.
    Text text(bytes);
    std::vector<std::string> lines;
    for (size_t p = 0; p < text.size();) {
        size_t next = NextLine(text, p);
        // The piece keeps its line ending, so the pieces joined give the whole text again.
        lines.push_back(s.substr(p, next - p));
        p = next;
    }
    return lines;
}

struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class LineRulesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRulesTest, SplitsForwardsAndBackwards) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Lines(c.text), c.lines);

    // Backwards, each line start leads to the one before; a guard CR LF
    // stands before the text as in a block.
    std::string guarded = "\r\n" + c.text;
    std::vector<uint8_t> bytes = Bytes(guarded);
    Text text(bytes);
    // The first line starts after the two guard bytes, and adding up the line lengths gives the
    // other starts: the CrLf case has lines of 5, 5 and 2 bytes, so they are 2, 7 and 12.
    size_t start = 2;
    std::vector<size_t> starts;
    for (const std::string& line : c.lines) {
        starts.push_back(start);
        start += line.size();
    }
    // Starts at the second line, because the line before the first one is the guard itself.
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_EQ(PrevLine(text, starts[i]), starts[i - 1]) << "line " << i;
    }
    // The end of the text serves as the start of a line after the last one.
    EXPECT_EQ(PrevLine(text, guarded.size()), starts.back());
}

// After an FF the scan passes over blanks and controls, a second FF among them, until a CR. So
// \f\f\r\n is one line, while in \f\fX the X ends the scan and each FF is a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineRulesTest,
    ::testing::Values(
        LineCase{"CrLf", "one\r\ntwo\r\n\r\n", {"one\r\n", "two\r\n", "\r\n"}},
        LineCase{"CrWithoutLf", "one\rtwo\r\n", {"one\r", "two\r\n"}},
        LineCase{"LfAloneIsText", "a\nb\r\n", {"a\nb\r\n"}},
        LineCase{"FfLineWithBlanks", "a\r\n\f  \r\nb\r\n", {"a\r\n", "\f  \r\n", "b\r\n"}},
        LineCase{"FfWithControlAfter", "a\r\n\f\x0f\r\nb\r\n", {"a\r\n", "\f\x0f\r\n", "b\r\n"}},
        LineCase{"FfWithTextAfter", "a\r\n\fTitle\r\nb\r\n", {"a\r\n", "\f", "Title\r\n", "b\r\n"}},
        LineCase{"FfAfterBlanksThenText", "\f \tX\r\n", {"\f", " \tX\r\n"}},
        LineCase{"LineMeetsFf", "text\f\r\nb\r\n", {"text", "\f\r\n", "b\r\n"}},
        LineCase{"TwoFfs", "\f\fX\r\n", {"\f", "\f", "X\r\n"}},
        LineCase{"FfTwiceThenBlank", "\f\f\r\nX\r\n", {"\f\f\r\n", "X\r\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineRules, PageBreakLines) {
    std::vector<uint8_t> bytes = Bytes("a\f\r\n");
    Text text(bytes);
    EXPECT_FALSE(IsPageBreakLine(text, 0));
    EXPECT_TRUE(IsPageBreakLine(text, 1));
    EXPECT_FALSE(IsPageBreakLine(text, 4));  // past the end
}

// The counts include the final empty line. LastLineWithoutEnd has 4 bytes, gets 2 to end its last
// line and 2 for the empty one, which makes 8 bytes and 3 lines.
struct FrameCase {
    const char* name;
    std::string document;
    int lines, pages, lastTopLine, textLength;
};

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, CountsAndFrames) {
    const FrameCase& c = GetParam();
    FramedDocument doc;
    std::string error;
    ASSERT_TRUE(FrameDocument(Bytes(c.document), doc, error)) << error;
    const DocumentBlock& b = doc.block;
    EXPECT_EQ(b.lineCount, c.lines);
    EXPECT_EQ(b.pageCount, c.pages);
    EXPECT_EQ(b.lastTopLine, c.lastTopLine);
    EXPECT_EQ(b.textLength, c.textLength);
    std::string all(doc.bytes.begin(), doc.bytes.end());
    EXPECT_EQ(all.substr(0, 6), "\r\n  \r\n");
    std::string text = all.substr(b.textStart, b.textLength);
    EXPECT_TRUE(text == "\r\n" || text.ends_with("\r\n\r\n")) << "ends in the final empty line";
    // Taken to the end of the bytes, so nothing may follow the sentinel line.
    EXPECT_EQ(all.substr(b.sentinelLine), " \r\n");
    EXPECT_EQ(b.endLine + 2, b.sentinelLine);
    EXPECT_EQ(b.size, all.size());
}

std::string NumberedLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

// lastTopLine is the line count less 24 but at least 1: FullScreen with 25 lines gives 1, Long
// with 101 gives 77.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTest,
    ::testing::Values(
        FrameCase{"Empty", "", 1, 1, 1, 2},
        FrameCase{"LastLineWithoutEnd", "a\r\nb", 3, 1, 1, 8},
        FrameCase{"PageBreaks", "a\r\n\f\r\nb\r\n\fc\r\n", 6, 3, 1, 15},
        FrameCase{"FullScreen", NumberedLines(24), 25, 1, 1, static_cast<int>(NumberedLines(24).size()) + 2},
        FrameCase{"Long", NumberedLines(100), 101, 1, 77, static_cast<int>(NumberedLines(100).size()) + 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins that 70000 bytes are refused with a message, not where the limit lies.
TEST(Frame, RefusesWhatPositionsCannotHold) {
    FramedDocument doc;
    std::string error;
    EXPECT_FALSE(FrameDocument(std::vector<uint8_t>(70000, 'x'), doc, error));
    EXPECT_NE(error.find("too long"), std::string::npos);
}

}  // namespace
}  // namespace docviewer
