// What pagevu sends a terminal for one line down: the terminal scrolls its
// rows itself and only the new row's text follows, in the colours already
// on the screen, also in tmux (which erases in the current colour though
// its terminal descriptions do not say so).
#include <gtest/gtest.h>

#include <string>

#include "TerminalRun.h"

namespace {

// Bytes that are not text the row shows: escape sequences and control bytes.
size_t Overhead(const std::string& bytes) {
    size_t overhead = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            const size_t end = bytes.find_first_not_of("0123456789;?", i + 2);
            const size_t last = end == std::string::npos ? bytes.size() - 1 : end;
            overhead += last - i + 1;
            i = last;
        } else if (c < 0x20 || c == 0x7F) {
            ++overhead;
        }
    }
    return overhead;
}

TEST(TerminalOutput, ALineDownSendsTheNewRowsTextWithoutColoursOrBlanks) {
    const char* kTmux = "/tmp/tmux-1000/default,4242,0";
    struct Case {
        const char* term;
        const char* tmux;
    } cases[] = {{"xterm-256color", ""}, {"tmux-256color", kTmux}, {"screen", kTmux}, {"xterm", ""}};
    for (const Case& c : cases) {
        testsupport::TerminalRunOptions options;
        options.cols = 80;
        options.rows = 25;
        options.env = {{"TERM", c.term}, {"TMUX", c.tmux}};
        options.steps = {{"\x1bOB", 500}, {"\x1bOB", 500}, {"\x1bOB", 500}, {"\x1b"}};  // a busy machine may be slow
        const auto run = testsupport::RunInTerminal("pagevu", options);
        ASSERT_EQ(run.stepOffsets.size(), 4u) << c.term;
        for (size_t step = 1; step < 3; ++step) {  // the first brings in a blank row
            const std::string sent =
                run.output.substr(run.stepOffsets[step], run.stepOffsets[step + 1] - run.stepOffsets[step]);
            EXPECT_GT(sent.size() - Overhead(sent), 20u) << c.term << ": the row's text is sent";
            EXPECT_LE(Overhead(sent), 12u) << c.term << ": " << testing::PrintToString(sent);
            EXPECT_EQ(sent.find("        "), std::string::npos) << c.term << ": blanks sent as spaces";
        }
    }
}

}  // namespace
