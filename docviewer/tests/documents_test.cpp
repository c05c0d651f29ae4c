// The two documents the programs carry.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DocumentFrame.h"

namespace docviewer {
namespace {

// A file that cannot be opened gives an empty vector, which the test stops on before framing.
std::vector<uint8_t> ReadDocument(const std::string& name) {
    std::ifstream in(std::string(DOCVIEWER_DOCUMENTS) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The line count includes the final empty line. lastTopLine is the top line when the last 25 lines
// fill the screen: 377 lines give 353.
struct DocumentCase {
    const char* file;
    int pages, lines, lastTopLine;
    std::string pageBreak;
};

class DocumentsTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentsTest, HasItsPagesAndLines) {
    const DocumentCase& c = GetParam();
    std::vector<uint8_t> bytes = ReadDocument(c.file);
    ASSERT_FALSE(bytes.empty());
    FramedDocument doc;
    std::string error;
    ASSERT_TRUE(FrameDocument(bytes, doc, error)) << error;
    EXPECT_EQ(doc.block.pageCount, c.pages);
    EXPECT_EQ(doc.block.lineCount, c.lines);
    EXPECT_EQ(doc.block.lastTopLine, c.lastTopLine);

    // Every line ends in CR LF and fits 79 columns; page breaks are the
    // document's own form.
    std::string text(bytes.begin(), bytes.end());
    int pageBreaks = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        // Has to be an ASSERT: with npos the step to end + 2 would wrap round to 1 and the loop
        // would never finish.
        ASSERT_NE(end, std::string::npos) << "unterminated line at " << start;
        std::string line = text.substr(start, end - start);
        EXPECT_LE(line.size(), 79u) << line;
        // The search stops at the first CR LF, so a CR found inside the line has no LF after it.
        EXPECT_EQ(line.find('\r'), std::string::npos) << "bare CR at " << start;
        for (char ch : line) {
            // Anything above 126 would show as a blank.
            EXPECT_TRUE((ch >= ' ' && ch <= '~') || ch == '\f' || ch == '\x0f') << line;
        }
        // Only an FF at the start of a line is counted. One further on passes the character check
        // but leaves the count short of the pages.
        if (!line.empty() && line[0] == '\f') {
            EXPECT_EQ(line, c.pageBreak);
            ++pageBreaks;
        }
        start = end + 2;
    }
    // Breaks stand between pages, so 7 pages have 6 of them.
    EXPECT_EQ(pageBreaks, c.pages - 1);
}

// The test name is the file name without ".TXT", since a dot is not allowed in a test name. A name
// that is not six letters long needs another cut.
INSTANTIATE_TEST_SUITE_P(Shipped, DocumentsTest,
                         ::testing::Values(DocumentCase{"PAGEVU.TXT", 7, 377, 353, "\f"},
                                           DocumentCase{"ESSAVU.TXT", 4, 206, 182, "\f\x0f"}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 6); });

}  // namespace
}  // namespace docviewer
