// The page banner: its picture over the page with colour 1 left out, the
// subtitle from the IndexText, and the bare MBPC and MBWIN pages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "RunProgram.h"
#include "core/Page.h"
#include "core/State.h"
#include "drawing_fixture.h"
#include "features/PageBanner.h"
#include "platform/Kit.h"
#include "platform/Pictures.h"

namespace sylvanto {
namespace {

constexpr int kGround = 7;

class Banner : public testing::KitPage {
  protected:
    void SetUp() override {
        testing::KitPage::SetUp();
        kit::SetColour(kGround);
        kit::FillPage();
        PageIndex.push_back(std::make_unique<SLWord>("Aloe Vera (Leaf)", 0));
        CurrentPage = 0;
    }
    void TearDown() override {
        ReleasePage();
        PageIndex.clear();
        testing::KitPage::TearDown();
    }
    // A 20 x 6 picture at (10, 5): colour 1 with a 4 x 2 block of colour 4.
    std::string WriteBanner() {
        pic::Picture picture;
        picture.x = 10;
        picture.y = 5;
        picture.width = 20;
        picture.height = 6;
        picture.colours = 16;
        picture.pixels.assign(20 * 6, 1);
        for (int y = 2; y < 4; ++y)
            for (int x = 3; x < 7; ++x) picture.pixels[y * 20 + x] = 4;
        picture.palette.assign(16 * 3, 0);
        const std::string path = testsupport::MakeTempDir() + "/BANNER.PCX";
        EXPECT_TRUE(pic::SavePcx(path, picture, 4));
        return path;
    }
    int SubtitlePixels() { return testing::CountOf(Scheme.ClrAccent, 84, 30, 200, 60); }
};

TEST_F(Banner, PictureShowsWithoutItsTransparentColour) {
    CurrentPageRecord.title = "Aloe Vera";
    CurrentPageRecord.picture16 = WriteBanner();
    PageBanner();
    // image (13..16, 7..8) lands at x 30 + 13, y 1 + 7
    EXPECT_EQ(testing::BoundsOf(4, 0, 0, 639, 479), (testing::Box{43, 8, 46, 9}));
    EXPECT_EQ(testing::CountOf(1, 0, 0, 639, 479), 0);
    EXPECT_GT(SubtitlePixels(), 0);
}

// A banner named after an endless device or a FIFO is a picture that cannot
// be read: the banner stays empty and the program goes on.
TEST_F(Banner, SpecialFilesLeaveTheBannerEmpty) {
    const std::string fifo = testsupport::MakeTempDir() + "/BANNER.PCX";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    PageIndex[0] = std::make_unique<SLWord>("Aloe Vera", 0);  // no subtitle over the banner
    alarm(10);  // a blocked open or an endless read ends the test here
    for (const std::string& name : {std::string("/dev/zero"), fifo}) {
        kit::SetColour(kGround);
        kit::FillPage();
        CurrentPageRecord.title = "Aloe Vera";
        CurrentPageRecord.picture16 = name;
        PageBanner();
        EXPECT_EQ(testing::CountOf(kGround, 30, 1, 229, 30), 200 * 30) << name;
    }
    alarm(0);
}

TEST_F(Banner, BarePagesWithoutAPictureShowNothing) {
    struct Case {
        const char* title;
        bool drawn;
    } cases[] = {{"mbpc", false}, {"MbWin", false}, {"MBPC2", true}, {"Aloe", true}};
    for (const Case& c : cases) {
        kit::SetColour(kGround);
        kit::FillPage();
        CurrentPageRecord.title = c.title;
        CurrentPageRecord.picture16.reset();
        CurrentPageRecord.picture256 = "BANNER.PCX";  // not the mode's
        PageBanner();
        EXPECT_EQ(testing::CountOf(kGround, 0, 0, 639, 479) < 640 * 480, c.drawn) << c.title;
    }
}

TEST_F(Banner, SubtitleIsNineCharactersAfterTheFirstParenthesis) {
    struct Case {
        const char* indexText;
        int characters;
    } cases[] = {{"Aloe (Root)", 5}, {"Aloe (Leaves and flowers)", 9}, {"Aloe", 0}};
    for (const Case& c : cases) {
        kit::SetColour(kGround);
        kit::FillPage();
        PageIndex[0] = std::make_unique<SLWord>(c.indexText, 0);
        CurrentPageRecord.title = "Aloe";
        PageBanner();
        const testing::Box box = testing::BoundsOf(Scheme.ClrAccent, 0, 0, 639, 479);
        if (c.characters == 0) {
            EXPECT_TRUE(box.empty()) << c.indexText;
            continue;
        }
        EXPECT_EQ(box.x1 >= 84 && box.x2 < 84 + 8 * c.characters, true) << c.indexText;
        EXPECT_GT(box.x2, 84 + 8 * (c.characters - 1)) << c.indexText;
    }
}

}  // namespace
}  // namespace sylvanto
