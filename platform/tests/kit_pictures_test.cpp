// PCX and GIF files shown on the kit's page: position, palette, result codes.
#include <gtest/gtest.h>
#ifdef MARBLEON_GIF
#include <gif_lib.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kit_test_support.h"
#include "platform/Pictures.h"

namespace {

using kit_testing::Area;
using Rows = std::vector<std::string>;
namespace fs = std::filesystem;

class PictureFiles : public kit_testing::KitTest {
  protected:
    // The base class sets the 16-colour mode first, so each case starts from a cleared page and
    // the default palette; TearDown undoes the two steps in reverse.
    void SetUp() override {
        KitTest::SetUp();
        // ctest runs the cases in parallel processes: each gets its own folder.
        std::string pattern = (fs::temp_directory_path() / "kit_pictures_test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real folder
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        KitTest::TearDown();
    }
    // A 3x2 picture of colours 1..6 at (40, 30), palette entry i = (i, 2i, 3i) mod 64.
    std::string SavePicture(const char* name, int bits) {
        pic::Picture picture;
        picture.x = 40, picture.y = 30, picture.width = 3, picture.height = 2;
        // The palette length follows from this: 16 entries for any depth other than 8 bits.
        picture.colours = bits == 8 ? 256 : 16;
        picture.pixels = {1, 2, 3, 4, 5, 6};
        for (int i = 0; i < picture.colours; ++i)
            for (int c = 1; c <= 3; ++c) picture.palette.push_back(static_cast<uint8_t>(i * c % 64));
        std::string path = dir_ / name;
        EXPECT_TRUE(pic::SavePcx(path, picture, bits));
        return path;
    }
    fs::path dir_;
};

// The cursor is set elsewhere to show that without flags it neither places the picture nor moves.
// Entry 5 of the saved palette is (5, 10, 15), and reading it back from the DAC shows that the
// file's palette was loaded.
TEST_F(PictureFiles, PcxAtItsRecordedPositionSettingTheDac) {
    std::string path = SavePicture("pic.pcx", 4);
    kit::Move(7, 8);
    EXPECT_EQ(kit::ShowPcx(path.c_str(), 0), 0);
    EXPECT_EQ(Area(39, 29, 43, 32), (Rows{".....", ".123.", ".456.", "....."}));
    EXPECT_EQ(kit::CursorX(), 7);
    uint8_t rgb[3];
    kit::GetDacs(5, 1, rgb);
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 3), (std::vector<uint8_t>{5, 10, 15}));
}

TEST_F(PictureFiles, PcxAtTheCursorKeepingThePalette) {
    // Has to come before the palette is read, because setting a mode loads that mode's own
    // palette.
    kit::SetMode(kit::kMode256);
    std::string path = SavePicture("pic256.pcx", 8);
    uint8_t before[768], after[768];
    kit::GetDacs(0, 256, before);
    kit::Move(100, 200);
    EXPECT_EQ(kit::ShowPcx(path.c_str(), kit::kShowAtCursor | kit::kShowKeepPalette), 0);
    // The cursor marks the upper-left pixel here, so the picture reaches down to row 201.
    EXPECT_EQ(Area(100, 200, 102, 201), (Rows{"123", "456"}));
    kit::GetDacs(0, 256, after);
    EXPECT_EQ(std::vector<uint8_t>(before, before + 768), std::vector<uint8_t>(after, after + 768));
}

// The file is saved in lower case and asked for in upper case, both for its palette and for its
// pixels. The palette call returns the number of colours, and the blue of entry 7 is 7 * 3 = 21.
TEST_F(PictureFiles, NamesAreFoundWithoutRegardToCase) {
    std::string path = SavePicture("main.syl", 4);
    std::string dosName = (dir_ / "MAIN.SYL").string();
    uint8_t rgb[768];
    EXPECT_EQ(kit::ReadPcxPalette(dosName.c_str(), rgb), 16);
    EXPECT_EQ(rgb[3 * 7 + 2], 21);
    EXPECT_EQ(kit::ShowPcx(dosName.c_str(), 0), 0);
}

// -1 means the file cannot be found, -2 that it is not a picture of the wanted kind, and -3 that
// its pixel data ends too early. The GIF calls share the first two codes.
TEST_F(PictureFiles, ResultCodes) {
    std::string missing = (dir_ / "none.pcx").string();
    std::string text = (dir_ / "text.pcx").string();
    std::ofstream(text) << "not a picture";
    std::string damaged = SavePicture("cut.pcx", 8);
    // Keeps the 128-byte PCX header and three data bytes, enough for exactly the first row of
    // three pixels.
    fs::resize_file(damaged, 128 + 3);
    uint8_t rgb[768];
    struct Case {
        const std::string& path;
        int palette, pcx, gifPalette, gif;
    };
    for (const Case& c : {Case{missing, -1, -1, -1, -1}, Case{text, -2, -2, -2, -2}}) {
        EXPECT_EQ(kit::ReadPcxPalette(c.path.c_str(), rgb), c.palette) << c.path;
        EXPECT_EQ(kit::ShowPcx(c.path.c_str(), 0), c.pcx) << c.path;
        EXPECT_EQ(kit::ReadGifPalette(c.path.c_str(), rgb), c.gifPalette) << c.path;
        EXPECT_EQ(kit::ShowGif(c.path.c_str(), 0), c.gif) << c.path;
    }
    EXPECT_EQ(kit::ShowPcx(damaged.c_str(), 0), -3);
    EXPECT_EQ(Area(40, 30, 42, 31), (Rows{"123", "..."}));  // what was decoded stays drawn
}

#ifdef MARBLEON_GIF  // written with giflib, which a build without GIF pictures lacks
// The colour map is written with 8-bit values and read back as 6-bit ones, each divided by 4: 252,
// 128 and 4 become 63, 32 and 1. The palette call returns the map's 2 entries.
TEST_F(PictureFiles, GifOnThePage) {
    std::string path = (dir_ / "pic.gif").string();
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    GifColorType colours[2] = {{0, 0, 0}, {252, 128, 4}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, 2, 2, 1, 0, map);
    EGifPutImageDesc(gif, 0, 0, 2, 2, false, nullptr);
    GifPixelType rows[2][2] = {{1, 0}, {0, 1}};
    for (auto& row : rows) EGifPutLine(gif, row, 2);
    GifFreeMapObject(map);
    // Closing writes the end of the file and frees the handle, so it has to happen before the kit
    // reads the picture.
    ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);

    uint8_t rgb[768] = {};
    EXPECT_EQ(kit::ReadGifPalette(path.c_str(), rgb), 2);
    // Index 3 is the red value of entry 1, after the three bytes of entry 0.
    EXPECT_EQ(rgb[3], 63);
    kit::Move(10, 10);
    EXPECT_EQ(kit::ShowGif(path.c_str(), kit::kShowAtCursor), 0);
    EXPECT_EQ(Area(10, 10, 11, 11), (Rows{"1.", ".1"}));
    kit::GetDacs(1, 1, rgb);
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 3), (std::vector<uint8_t>{63, 32, 1}));
}
#endif

}  // namespace
