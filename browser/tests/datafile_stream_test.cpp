// Line primitives over the data file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RunProgram.h"
#include "core/DataStream.h"

namespace sylvanto {
namespace {

std::unique_ptr<DataStream> StreamOf(const std::string& content) {
    std::string path = testsupport::MakeTempDir() + "/data.dat";
    testsupport::WriteFile(path, content);
    return DataStream::Open(path);
}

std::vector<std::string> RawLines(DataStream& data) {
    std::vector<std::string> lines;
    for (std::string line; data.ReadRawLine(line);) lines.push_back(line);
    return lines;
}

// Leading spaces are skipped and the first remaining byte decides: none, a semicolon, a control
// character such as tab, or a byte from 0x80 up makes the line ignorable. Dots, digits and $ are
// data, so markers and reserved lines are not lost.
TEST(LineRules, IgnorableLines) {
    struct Case {
        std::string line;
        bool ignorable;
    } cases[] = {
        {"", true},          {"    ", true},       {"; comment", true}, {"   ;x", true},
        {"\tTab first", true}, {"\x80" "high", true}, {"\xff", true},    {"Aloe", false},
        {"  Aloe", false},   {".", false},         {"$issue", false},  {"0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsIgnorableLine(c.line), c.ignorable) << "'" << c.line << "'";
}

TEST(LineRules, CleanFieldCutsCommentAndTrailingSpace) {
    struct Case {
        std::string line, field;
    } cases[] = {
        {"Aloe ; see notes", "Aloe"}, {"  Aloe\t \r", "  Aloe"}, {";all comment", ""},
        {"", ""},                     {"a;b;c", "a"},            {"Witch Hazel", "Witch Hazel"},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanField(c.line), c.field) << c.line;
}

TEST(LineRules, NumbersAndPrefixes) {
    struct Case {
        std::string text;
        long value;
    } numbers[] = {{"1", 1}, {"01", 1}, {"  -2", -2}, {"+7x", 7}, {"x", 0}, {"", 0}, {"99999999999999999999", LONG_MAX}};
    for (const Case& c : numbers) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;

    EXPECT_TRUE(StartsWithNoCase("$ISSUE 12", "$issue"));
    EXPECT_TRUE(StartsWithNoCase("sbib", "SBIB"));
    // A text shorter than the prefix does not match, and no leading blank is skipped, so an
    // indented marker is plain text.
    EXPECT_FALSE(StartsWithNoCase("$iss", "$issue"));
    EXPECT_FALSE(StartsWithNoCase(" $issue", "$issue"));
    EXPECT_FALSE(StartsWithNoCase("\xc9", "\xe9"));  // only ASCII letters fold
    EXPECT_TRUE(IsEndOfChunk("$eoc"));
    EXPECT_TRUE(IsDotLine(". none"));
    EXPECT_FALSE(IsDotLine(" ."));
}

// The last byte of a file is not read, whatever it is. "first", a line end and "last" therefore
// finish with "las", while a file that closes with a line end loses just that and its last line
// comes back whole. A line longer than 299 characters is returned in pieces.
TEST(DataStream, LineEndsLongLinesAndTheLastByte) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF and trailing blanks go", "one\r\ntwo  \t\r\n  three\n", {"one", "two", "  three"}},
        {"350 characters come as 299 and 51", std::string(350, 'x') + "\n",
         {std::string(299, 'x'), std::string(51, 'x')}},
        {"no final line end loses the last character", "first\nlast", {"first", "las"}},
        {"the final line end itself is never read", "only\n", {"only"}},
        {"a single byte is the end of the file", "x", {}},
        {"blank lines are lines", "\n\n\nz\n", {"", "", "", "z"}},
    };
    for (const Case& c : cases) {
        auto data = StreamOf(c.content);
        ASSERT_TRUE(data) << c.name;
        EXPECT_EQ(RawLines(*data), c.lines) << c.name;
    }
}

// Lines straddling the 16 KB buffer come back whole, and a seek back re-reads them.
TEST(DataStream, ReadsAcrossBufferRefillsAndSeeks) {
    std::string content;
    std::vector<std::string> expected;
    std::vector<long> offsets;
    for (int i = 0; i < 3000; ++i) {
        std::string line = "line " + std::to_string(i) + std::string(static_cast<size_t>(i % 37), '-');
        offsets.push_back(static_cast<long>(content.size()));
        content += line + "\n";
        expected.push_back(line);
    }
    auto data = StreamOf(content + "\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->BufferBytes(), kStreamBufferBytes);
    EXPECT_EQ(RawLines(*data), expected);

    std::string line;
    for (int i : {2999, 0, 1500, 1501, 700}) {
        ASSERT_TRUE(data->Seek(offsets[static_cast<size_t>(i)]));
        ASSERT_TRUE(data->ReadRawLine(line));
        EXPECT_EQ(line, expected[static_cast<size_t>(i)]);
        EXPECT_EQ(data->Tell(), offsets[static_cast<size_t>(i)] + static_cast<long>(line.size()) + 1);
    }
}

TEST(DataStream, DataLinesSkipIgnorableOnes) {
    auto data = StreamOf("; head\n\n   \n  ; note\nTitle ; c\n\x01x\nLabel\n");
    ASSERT_TRUE(data);
    std::string line;
    ASSERT_TRUE(data->ReadDataLine(line));
    EXPECT_EQ(line, "Title ; c");  // raw: cleaning is the caller's
    ASSERT_TRUE(data->ReadDataLine(line));
    EXPECT_EQ(line, "Label");
    EXPECT_FALSE(data->ReadDataLine(line));
}

// After a match the next read gives the line below the marker. The indented marker and the short
// "$issu" are passed over, while "$ISSUE 12" matches by its prefix in any letter case. Once no
// marker remains the search returns false.
TEST(DataStream, FindMarkerStopsAfterTheMarkerLine) {
    auto data = StreamOf("text\n  $issue indented\n$ISSUE 12\nTitle\n$issu\n$Issue\nNext\n");
    ASSERT_TRUE(data);
    std::string line;
    ASSERT_TRUE(data->FindMarker("$issue"));
    ASSERT_TRUE(data->ReadRawLine(line));
    EXPECT_EQ(line, "Title");
    ASSERT_TRUE(data->FindMarker("$issue"));
    ASSERT_TRUE(data->ReadRawLine(line));
    EXPECT_EQ(line, "Next");
    EXPECT_FALSE(data->FindMarker("$issue"));
}

// The chunk may start after other text, but the first data line below its marker must begin with
// SBIB in any letter case. "XBIB" is that line in the fourth case, so the SBIB after it does not
// count.
TEST(DataStream, DocChunkNeedsSbibInTheFirstColumn) {
    struct Case {
        std::string content;
        bool valid;
    } cases[] = {
        {"$doc\n; c\nsbib\n1\n", true},
        {"junk\n$DOC\n\nSBIB file\n1\n", true},
        {"$DOC\n SBIB\n1\n", false},
        {"$DOC\nXBIB\nSBIB\n", false},
        {"SBIB\n1\n", false},
    };
    for (const Case& c : cases) {
        auto data = StreamOf(c.content);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->CheckDocChunk(), c.valid) << c.content;
    }
}

TEST(DataStream, ReadOnlyOrMissingFileDoesNotOpen) {
    std::string dir = testsupport::MakeTempDir();
    EXPECT_FALSE(DataStream::Open(dir + "/missing.dat"));
    std::string path = dir + "/ro.dat";
    testsupport::WriteFile(path, "$DOC\nSBIB\n1\n");
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(DataStream::Open(path));
    EXPECT_FALSE(DataStream::Open(dir));
}

}  // namespace
}  // namespace sylvanto

namespace sylvanto {
namespace {

// Markers are found at line starts and at the starts of the 299-byte pieces
// of long lines, never inside a line, wherever they fall in the buffer.
TEST(DataStream, FindMarkerCountsPiecesOfLongLinesAnywhere) {
    std::string content, expectedTitles;
    for (int i = 0; i < 400; ++i) {
        content += "text with $issue inside " + std::string(static_cast<size_t>(i % 50), 'x') + "\n";
        content += "$issue\nT" + std::to_string(i) + "\n";
        // 299 filler characters complete the first piece, so the marker opens the second and must
        // be found, followed by its own title.
        if (i % 7 == 0) content += std::string(299, 'y') + "$issue piece\nP" + std::to_string(i) + "\n";
        // One filler character fewer leaves "$" as the last character of the first piece and
        // "issue" at the start of the second, so no match is due.
        if (i % 11 == 0) content += std::string(298, 'z') + "$issue not a piece\n";
    }
    content += "$issue\nLast\n";
    auto data = StreamOf(content);
    ASSERT_TRUE(data);
    std::vector<std::string> titles;
    std::string line;
    while (data->FindMarker("$issue") && data->ReadRawLine(line)) titles.push_back(line);

    std::vector<std::string> expected;
    for (int i = 0; i < 400; ++i) {
        expected.push_back("T" + std::to_string(i));
        if (i % 7 == 0) expected.push_back("P" + std::to_string(i));
    }
    expected.push_back("Last");
    EXPECT_EQ(titles, expected);
}

// Where the marker search stops after each marker line, against reading
// every line in turn, over files of random lines: short and long ones,
// markers in every letter case, near misses and markers inside lines,
// across many buffer refills and up to the end of the file.
TEST(DataStream, FindMarkerStopsWhereReadingEveryLineWould) {
    const std::vector<std::string> pieces = {"$issue", "$ISSUE", "$Issue x", "$iss", "$EOP", "$program",
                                             "text", " $issue", "\r", "$", ";$issue"};
    // A fixed seed yields the same files on each run, so a failure can be repeated from the file
    // number in its message.
    std::mt19937 random(7);
    for (int file = 0; file < 60; ++file) {
        std::string content;
        // Files grow from at least 40000 bytes to at least 69500 for the last one, so each spans
        // more than two 16 KB buffers.
        while (content.size() < 40000 + static_cast<size_t>(file) * 500) {
            std::string line = pieces[random() % pieces.size()];
            if (random() % 5 == 0) line += std::string(random() % 700, 'w');
            if (random() % 4 == 0) line += pieces[random() % pieces.size()];
            content += line + (random() % 3 == 0 ? "\r\n" : "\n");
        }
        if (random() % 2) content.resize(content.size() - random() % 40);  // an end inside a line

        std::vector<std::pair<long, long>> expected, found;  // line start, position after the line
        auto reference = StreamOf(content);
        ASSERT_TRUE(reference);
        // The slow reference: it reads each line or piece and notes where it starts and where the
        // stream stands after it. FindMarker must give the same pairs through LineStart() and
        // Tell(), so for a marker at a piece start LineStart() is the start of that piece.
        for (std::string line;;) {
            const long start = reference->Tell();
            if (!reference->ReadRawLine(line)) break;
            if (StartsWithNoCase(line, "$issue")) expected.emplace_back(start, reference->Tell());
        }
        auto data = StreamOf(content);
        ASSERT_TRUE(data);
        while (data->FindMarker("$issue")) found.emplace_back(data->LineStart(), data->Tell());
        // Guards against a comparison that passes because both lists are nearly empty.
        ASSERT_GT(expected.size(), 100u);
        ASSERT_EQ(found, expected) << "file " << file;
    }
}

}  // namespace
}  // namespace sylvanto
