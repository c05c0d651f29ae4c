// The Find rule over a small data file: all words in one link, in its label
// or body lines up to and including "$EOP", without case, inside longer
// words; titles and dot lines never tested; results kept between searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "core/DataIndex.h"
#include "core/PageScreen.h"
#include "core/State.h"
#include "drawing_fixture.h"
#include "features/Search.h"
#include "platform/Kit.h"

namespace sylvanto {
namespace {

std::string Page(const std::string& title, const std::vector<std::string>& links) {
    std::string text = "$issue\n" + title + "\n.\n.\n.\n" + std::to_string(links.size()) + "\n.\n.\n.\n0\n";
    for (const std::string& link : links) text += "$program\n" + link + "$EOP\n";
    return text + "$EOC\n";
}

// A link: label, four look lines, then body lines.
std::string Link(const std::string& label, const std::string& body) {
    return label + "\nPICTURE.PCX\n1,2,3,4,5\n.\n.\n" + body;
}

const std::string kData =
    "$DOC\nSBIB\n1\n$market\nGeneral\n" +
    Page("Root Tea Notes", {Link("Leaves", "Nothing of note.\n")}) +                      // 0
    Page("Split", {Link("Root", "Dug in autumn.\n"), Link("Brew", "Made into a tea.\n")}) + // 1
    Page("Ginseng", {Link("Rootstock", "A steady GINSENG tea.\n"),                           // 2
                     Link("Other", "root only\n"),
                     Link("Dotted", ".root tea\n; root tea in a comment\n"),
                     Link("Mixed", "ROOT and\n\nTea.\n")}) +
    Page("No Links", {}) +                                                                   // 3
    Page("Plain", {Link("x", "y\n")}) +                                                      // 4
    // A line of 299 bytes and more comes in pieces: one that starts with
    // "$EOP" ends the link there; "$EOP" inside a line does not.
    Page("Pieces", {Link("Root", std::string(299, 'x') + "$EOP\nafter\n"),                 // 5
                    Link("Stem", "bark $EOP tea\n")});

// Pages that hold none of the words searched for: after them the scan looks
// ahead through the buffer (it reads line by line near the end of the file).
std::string Filler() {
    std::string filler;
    for (int i = 0; i < 40; ++i) filler += Page("Filler", {Link("Label", "Nothing here at all.\n")});
    return filler;
}

class SearchTest : public testing::KitPage {
  protected:
    void SetUp() override { SetUpWith(kData); }
    void SetUpWith(const std::string& data) {
        KitPage::SetUp();
        dir_ = testsupport::MakeTempDir();
        DataPath = dir_ + "/SYLVANTO.DAT";
        testsupport::WriteFile(DataPath, data);
        PageIndex.clear();
        ASSERT_EQ(IndexDataFile(DataPath), "");
        FoundList.clear();
        LastFindText.clear();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        FoundList.clear();
        PageIndex.clear();
        LastFindText.clear();
        KitPage::TearDown();
    }
  public:
    static std::set<int> FoundPages() {
        std::set<int> pages;
        for (const SLWord* entry : FoundList)
            for (size_t i = 0; i < PageIndex.size(); ++i)
                if (PageIndex[i].get() == entry) pages.insert(static_cast<int>(i));
        return pages;
    }

  protected:
    std::string dir_;
};

// fillerPages: the pages after the table's, found by the words of every "$EOP" line.
void ExpectPagesFound(const std::set<int>& fillerPages) {
    struct Case {
        const char* text;
        std::set<int> pages;
        bool inEveryEop = false;
    } cases[] = {
        {"root tea", {2}},            // page 1 has them in two links; page 0 only in its title
        {"ROOT   TEA", {2}},
        {"   root tea", {2}},
        {"ginseng", {2}},
        {"Ginseng", {2}},
        {"stead", {2}},               // inside "steady"
        {"brew tea", {1}},            // label and body
        {"tea", {1, 2, 5}},
        {"p", {0, 1, 2, 4, 5}, true},  // every "$EOP" line holds P
        {"eop", {0, 1, 2, 4, 5}, true},
        {"notes", {}},                // a title alone
        {"picture", {}},              // look lines are read past
        {"dug brew", {}},
        {"root xxxx", {5}},           // the long line's first piece
        {"root after", {}},           // after the piece that ends the link
        {"stem bark tea", {5}},       // "$EOP" inside a line
    };
    for (const Case& c : cases) {
        std::set<int> expected = c.pages;
        if (c.inEveryEop) expected.insert(fillerPages.begin(), fillerPages.end());
        LastFindText.clear();
        FoundList.clear();
        EXPECT_EQ(SearchPages(c.text), !expected.empty()) << c.text;
        EXPECT_EQ(SearchTest::FoundPages(), expected) << c.text;
        EXPECT_EQ(LastFindText, expected.empty() ? "" : c.text) << c.text;
    }
}

TEST_F(SearchTest, PagesWithOneLinkHoldingEveryWord) { ExpectPagesFound({}); }

// The same rule where the scan looks ahead for the end of each link.
class SearchFarFromTheEnd : public SearchTest {
  protected:
    void SetUp() override { SetUpWith(kData + Filler()); }
};

TEST_F(SearchFarFromTheEnd, PagesWithOneLinkHoldingEveryWord) {
    std::set<int> filler;
    for (int i = 6; i < 46; ++i) filler.insert(i);
    ExpectPagesFound(filler);  // "p" and "eop" are in the filler's "$EOP" lines too
}

TEST_F(SearchTest, NothingFoundKeepsTheLastResult) {
    ASSERT_TRUE(SearchPages("autumn"));
    EXPECT_FALSE(SearchPages("zzz"));
    EXPECT_EQ(FoundPages(), std::set<int>{1});
    EXPECT_EQ(LastFindText, "autumn");
}

TEST_F(SearchTest, TheLastTextAgainDoesNotReadTheFile) {
    ASSERT_TRUE(SearchPages("autumn"));
    std::filesystem::remove(DataPath);
    EXPECT_TRUE(SearchPages("AUTUMN"));
    EXPECT_EQ(FoundPages(), std::set<int>{1});
    EXPECT_FALSE(SearchPages("tea")) << "a new text reads the file, which is gone";
    EXPECT_EQ(FoundPages(), std::set<int>{1});
}

TEST_F(SearchTest, ProgressBoxLeavesTheScreenAsItWas) {
    for (int y = 0; y < 480; y += 7) {
        kit::SetColour(y % 16);
        kit::Rect(0, 639, y, y + 6);
    }
    std::vector<int> before;
    for (int y = 200; y < 280; ++y)
        for (int x = 160; x < 480; ++x) before.push_back(kit::GetPixel(x, y));
    kit::SetColour(7);
    ASSERT_TRUE(SearchPages("tea"));
    std::vector<int> after;
    for (int y = 200; y < 280; ++y)
        for (int x = 160; x < 480; ++x) after.push_back(kit::GetPixel(x, y));
    EXPECT_EQ(after, before);
    EXPECT_EQ(kit::GetColour(), 7);
}

TEST_F(SearchTest, MarksTheMatchingLinksOfThePage) {
    using Marks = std::array<bool, kMaxLinks>;
    Marks zeroAndThree{};
    zeroAndThree[0] = zeroAndThree[3] = true;
    Marks firstFour{};
    firstFour[0] = firstFour[1] = firstFour[2] = firstFour[3] = true;
    struct Case {
        const char* text;
        int page;
        Marks marks;
    } cases[] = {
        {"root tea", 2, zeroAndThree},
        {"p", 2, firstFour},
        {"root tea", 1, {}},
        {"", 2, {}},
    };
    for (const Case& c : cases) {
        LastFindText = c.text;
        CurrentPage = c.page;
        SearchMarks.fill(true);
        MarkFoundLinks();
        EXPECT_EQ(SearchMarks, c.marks) << c.text << " on page " << c.page;
    }
    std::filesystem::remove(DataPath);
    LastFindText = "root tea";
    CurrentPage = 2;
    MarkFoundLinks();
    EXPECT_EQ(SearchMarks, Marks{}) << "no data file, no marks";
    CurrentPage = 0;
}

TEST(FindWords, SplitsAtRunsOfSpacesIntoUpperCaseWords) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"  root   tea ", {"ROOT", "TEA"}},
        {"St John's", {"ST", "JOHN'S"}},
        {"caf\xe9 Tea", {"CAF\xe9", "TEA"}},
        {"    ", {}},
        {"a b c d e f g h i j k l m n o p q r s t u v w",
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
          "S", "T", "U", "V", "W"}},
        {"pneumonoultramicroscopicsilicovolcanoconiosis",
         {"PNEUMONOULTRAMICROSCOPICSILICOVOLCANOCONIOSIS"}},
    };
    for (const Case& c : cases) {
        FindWords words(c.text);
        std::vector<std::string> got;
        for (size_t i = 0; i < words.Count(); ++i) got.push_back(words.Word(i));
        EXPECT_EQ(got, c.words) << c.text;
    }
}

TEST(FindWords, AllWordsMustBeSeenBeforeAMatch) {
    FindWords words("root tea");
    words.TestLine("Rootstock");
    EXPECT_FALSE(words.AllFound());
    words.TestLine("a steady brew");
    EXPECT_TRUE(words.AllFound());
    words.ClearFlags();
    EXPECT_FALSE(words.AllFound());
    EXPECT_FALSE(FindWords("   ").AllFound()) << "no words match nothing";
}

// Only a-z change case: the bytes around them and those from 80h compare
// exactly, wherever they fall in a line.
TEST(FindWords, CaseFoldsOnlyAsciiLetters) {
    struct Case {
        const char* word;
        const char* line;
        bool found;
    } cases[] = {
        {"{[`@", "0123456789 x{[`@y", true},
        {"[", "0123456789 {", false},
        {"@", "0123456789abc `", false},
        {"\xc1", "0123456789abc \xe1", false},
        {"\xe1z", "0123456789abc \xe1Z", true},
        {"zebra", "0123456789abcdefgh ZeBrA", true},
        {"aloe", "Alo", false},
    };
    for (const Case& c : cases) {
        FindWords words(c.word);
        words.TestLine(c.line);
        EXPECT_EQ(words.AllFound(), c.found) << c.word << " in " << c.line;
    }
}

}  // namespace
}  // namespace sylvanto
