// pagevu and essavu as processes under the headless backend.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "PdfText.h"
#include "RunProgram.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunOptions;
using testsupport::RunResult;

// The text block a program carries, from its document file.
std::string TextBlock(const std::string& document) {
    std::string bytes = ReadFile(std::string(DOCVIEWER_DOCUMENTS) + "/" + document);
    docviewer::FramedDocument doc;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(docviewer::FrameDocument({bytes.begin(), bytes.end()}, doc, error)) << error;
    // The same range, textLength bytes from textStart, that WriteTextBlock sends out. It is copied
    // because doc ends with this function.
    return std::string(doc.bytes.begin() + doc.block.textStart,
                       doc.bytes.begin() + doc.block.textStart + doc.block.textLength);
}

// One string for each screen row, without its line feed, so that index 0 is the top row.
std::vector<std::string> SnapLines(const std::string& path) {
    std::istringstream in(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Only blanks at the end go. Those in front stay, so a comparison also checks the column.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Each test gets a fixture of its own and with it a new directory, so files made by one test are
// not seen by another.
class Program : public ::testing::Test {
  protected:
    // Runs the program to its end with the script as its input. Snapshots can be read only after
    // this returns, and the script names them by full path under dir_.
    RunResult RunScript(const std::string& program, const std::string& script,
                        std::map<std::string, std::string> env = {}) {
        RunOptions options;
        options.workDir = dir_;
        options.script = script;
        options.env = std::move(env);
        return testsupport::Run(program, options);
    }
    std::string dir_ = testsupport::MakeTempDir();
};

TEST_F(Program, PagevuScrollsAndEndsOnEsc) {
    RunResult r = RunScript("pagevu",
                            "snap " + dir_ + "/start.txt\n"
                            "snap " + dir_ + "/start.attr\n"
                            "key down\nsnap " + dir_ + "/down.txt\n"
                            "key end\nsnap " + dir_ + "/end.txt\n"
                            "key f1\nsnap " + dir_ + "/help.txt\nsnap " + dir_ + "/help.attr\n"
                            "key esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> start = SnapLines(dir_ + "/start.txt");
    ASSERT_EQ(start.size(), 25u);
    EXPECT_EQ(Trimmed(start[5]), "                        ==============================");
    EXPECT_EQ(Trimmed(start[6]), "                              L E X I C O N   L A D D E R");
    std::vector<std::string> down = SnapLines(dir_ + "/down.txt");
    // One line down moves what stood in row 6 up to row 5.
    EXPECT_EQ(down[5], start[6]);
    std::vector<std::string> attr = SnapLines(dir_ + "/start.attr");
    EXPECT_EQ(attr[0].substr(0, 6), "17 17 ");

    std::vector<std::string> end = SnapLines(dir_ + "/end.txt");
    EXPECT_EQ(Trimmed(end[21]), "                 Press ESC to return to DOS, or Home to start again.");
    EXPECT_EQ(Trimmed(end[24]), "");  // the final empty line

    std::vector<std::string> help = SnapLines(dir_ + "/help.txt");
    // KeyBox puts its top edge in row 10, so its first text row is row 11. The snapshot is UTF-8,
    // and the codes \x18 and \x19 of that row come out as arrows.
    EXPECT_NE(help[10].find("╔══ Valid Keystrokes ══╗"), std::string::npos) << help[10];
    EXPECT_NE(help[11].find("║ Browse: ↑ ↓ PgUp PgDn║"), std::string::npos) << help[11];
    std::vector<std::string> helpAttr = SnapLines(dir_ + "/help.attr");
    // An attribute snapshot has three characters a cell, two digits and a blank. Column 28 is the
    // left edge of the box, so its digits start at 28 * 3 = 84.
    EXPECT_EQ(helpAttr[12].substr(28 * 3, 2), "70");
}

TEST_F(Program, PageBreakLineAndPageStop) {
    // The third PgDn stops with the page break just above the screen. Up then brings that line
    // into row 0, where it shows as a rule across the screen.
    RunResult r = RunScript("pagevu", "key pgdn\nkey pgdn\nkey pgdn\nsnap " + dir_ + "/p.txt\nkey up\nsnap " + dir_ +
                                          "/up.txt\nkey esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> up = SnapLines(dir_ + "/up.txt");
    std::string rule;
    // The rule character takes several bytes in UTF-8, so the row is built by appending a string
    // 80 times and not by repeating a char.
    for (int i = 0; i < 80; ++i) rule += "─";
    EXPECT_EQ(up[0], rule);
    EXPECT_EQ(Trimmed(SnapLines(dir_ + "/p.txt")[1]), "                                   CONTENTS");
}

struct OutputCase {
    const char* program;
    const char* document;
};

// Program is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class TextFile : public Program, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(TextFile, IsTheTextBlockByteForByte) {
    RunResult r = RunScript(GetParam().program,
                            "key alt+f\ntype copy.txt\nkey enter\nwait 2\nsnap " + dir_ + "/made.txt\nkey esc\nkey esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The name is typed in lower case, but ReadFileName turns it to upper case, so the file to
    // look for is COPY.TXT.
    EXPECT_EQ(ReadFile(dir_ + "/COPY.TXT"), TextBlock(GetParam().document));
    // MakeTextFile overwrites the row only from column 41. The "Text file " already in the box
    // stays and forms the message with "created OK ".
    EXPECT_NE(SnapLines(dir_ + "/made.txt")[13].find(" Text file created OK "), std::string::npos);
}

TEST_P(TextFile, PrinterGetsTheTextBlock) {
    std::string printed = dir_ + "/printed.prn";
    RunResult r = RunScript(GetParam().program, "key alt+p\nwait 2\nsnap " + dir_ + "/print.txt\nkey esc\nkey esc\n",
                            {{"MARBLEON_PRINTER", "file:" + printed}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(printed), TextBlock(GetParam().document));
    // The box first says "Printing text..."; at the end "ed OK" and blanks are written from column
    // 39, right after "Print". The blanks clear the rest of the longer message.
    EXPECT_NE(SnapLines(dir_ + "/print.txt")[14].find("║ Printed OK        ║"), std::string::npos)
        << SnapLines(dir_ + "/print.txt")[14];
}

INSTANTIATE_TEST_SUITE_P(Both, TextFile,
                         ::testing::Values(OutputCase{"pagevu", "PAGEVU.TXT"}, OutputCase{"essavu", "ESSAVU.TXT"}),
                         [](const auto& info) { return std::string(info.param.program); });

// A missing directory, and a file marked read-only (no write bit), which
// stays as it was even for root.
TEST_F(Program, FileThatCannotBeCreated) {
    testsupport::WriteFile(dir_ + "/KEEP.TXT", "kept");
    chmod((dir_ + "/KEEP.TXT").c_str(), 0444);
    // Both names pass ReadFileName, which takes a slash like other printable characters, and fail
    // only when the file is made. Each run replaces fail.txt, so it is checked inside the loop.
    for (const char* name : {"nodir/x.txt", "keep.txt"}) {
        RunResult r = RunScript("pagevu", std::string("key alt+f\ntype ") + name + "\nkey enter\nsnap " + dir_ +
                                              "/fail.txt\nkey esc\nkey esc\n");
        // A file that cannot be made is reported in the box only; the program still ends with
        // status 0.
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_NE(SnapLines(dir_ + "/fail.txt")[13].find("║  Cannot create file:  ║"), std::string::npos) << name;
    }
    EXPECT_EQ(ReadFile(dir_ + "/KEEP.TXT"), "kept");
}

TEST_F(Program, PrinterNotReady) {
    RunResult r = RunScript("pagevu", "key alt+p\nsnap " + dir_ + "/np.txt\nkey esc\nkey esc\n",
                            {{"MARBLEON_PRINTER", "none"}});
    EXPECT_EQ(r.status, 0) << r.err;
    // PrintFromStatus shows this same text when the status is bad, a write fails or the job is
    // refused at its end, so the test does not tell these apart.
    EXPECT_NE(SnapLines(dir_ + "/np.txt")[14].find("║ Printer not ready ║"), std::string::npos);
}

TEST_F(Program, PrinterNamesPrintInsteadOfMakingAFile) {
    std::string printed = dir_ + "/printed.prn";
    // NamesPrinter looks only at the end of the name: A:PRN ends in PRN and XLPT1 in LPT1, so both
    // print.
    RunResult r = RunScript("essavu", "key alt+f\ntype a:prn\nkey enter\nwait 2\nkey esc\nkey alt+f\ntype xlpt1\nkey enter\nwait 2\n"
                                      "key esc\nkey esc\n",
                            {{"MARBLEON_PRINTER", "file:" + printed}});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string block = TextBlock("ESSAVU.TXT");
    // The second job is added after the first in the printer file, so the block appears twice.
    EXPECT_EQ(ReadFile(printed), block + block);
    EXPECT_FALSE(std::ifstream(dir_ + "/XLPT1").good());
}

TEST_F(Program, EscStopsPrintingAfterThePiece) {
    std::string printed = dir_ + "/printed.prn";
    // WriteTextBlock asks for a key after each full piece and flushes the keys once it has read
    // one. The Esc must still arrive after the flush that follows the x, or more than two pieces
    // would be printed.
    RunResult r = RunScript("pagevu", "key alt+p\nkey x\nkey esc\nsnap " + dir_ + "/stop.txt\nkey esc\nkey esc\n",
                            {{"MARBLEON_PRINTER", "file:" + printed}});
    EXPECT_EQ(r.status, 0) << r.err;
    // The x is thrown away after the first piece, the Esc stops after the second.
    EXPECT_EQ(ReadFile(printed), TextBlock("PAGEVU.TXT").substr(0, 2048));
    // Stopping is not a failure: WriteTextBlock returns true and EndJob is skipped, so the box
    // reports success for a partial printout.
    EXPECT_NE(SnapLines(dir_ + "/stop.txt")[14].find("║ Printed OK        ║"), std::string::npos);
}

// With nothing set and no CUPS destination, a print becomes a PDF in the
// documents folder, one page a sheet, reported on standard error.
TEST_F(Program, DefaultPrinterWithoutCupsWritesAPdfToTheDocumentsFolder) {
#ifndef MARBLEON_TESTS_HAVE_PDF
    GTEST_SKIP() << "built without the PDF printer";
#endif
    std::filesystem::create_directories(dir_ + "/bin");
    std::filesystem::create_directories(dir_ + "/home/Documents");
    testsupport::WriteFile(dir_ + "/bin/lpstat", "#!/bin/sh\nexit 0\n");
    // Without the execute permission the search through PATH could pass over the script and find
    // the system's own lpstat.
    std::filesystem::permissions(dir_ + "/bin/lpstat", std::filesystem::perms::owner_all);
    RunResult r = RunScript("pagevu", "key alt+p\nwait 2\nsnap " + dir_ + "/print.txt\nkey esc\nkey esc\n",
                            {{"PATH", dir_ + "/bin:/usr/bin:/bin"}, {"HOME", dir_ + "/home"}});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ + "/home/Documents")) made.push_back(entry.path());
    // Has to stop the test, as made[0] is used from here on.
    ASSERT_EQ(made.size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the file name is left open.
    EXPECT_EQ(made[0].rfind(dir_ + "/home/Documents/Pagevu 20", 0), 0u) << made[0];
    // Compares all of standard error, so any further message fails the test.
    EXPECT_EQ(r.err, "pagevu: printed to " + made[0] + "\n");
    EXPECT_NE(SnapLines(dir_ + "/print.txt")[14].find("Printed OK"), std::string::npos);
    const std::string block = TextBlock("PAGEVU.TXT");
    const auto pages = testsupport::PrintedPages(testsupport::PdfText(made[0]));
    // The same page count that documents_test expects for PAGEVU.TXT.
    EXPECT_EQ(testsupport::PdfInfo(made[0], "Pages"), "7");
    const auto sheets = testsupport::PrintedPages(block);
    // The loop below indexes both lists by one counter, so unequal sizes must end the test here.
    ASSERT_EQ(pages.size(), sheets.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(testsupport::LinesOfText(pages[i]), testsupport::LinesOfText(sheets[i])) << "page " << i + 1;
}

}  // namespace
