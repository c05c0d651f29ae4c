// GIF decoding through giflib, on files written here with giflib's encoder.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Pictures.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string TempPath(const char* name) { return std::filesystem::temp_directory_path() / name; }

// Writes one image of width x height at (left, top) on a screen of the
// given size; rows go out in interlaced order when asked.
void WriteGif(const std::string& path, int screenWidth, int screenHeight, int left, int top, int width,
              int height, const Bytes& pixels, bool interlace, bool localMap) {
    // A fatal assertion returns from the function it stands in, so this helper has to return void,
    // and the calling test goes on after it.
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    // The last two entries use components that divide by 4, so their reduction to six bits is
    // exact: 252 becomes 63, and 8, 16, 32 become 2, 4, 8.
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 252, 0}, {8, 16, 32}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Background index 3 goes into the screen descriptor. The map is written just once, either
    // here for the screen or below for the image.
    ASSERT_EQ(EGifPutScreenDesc(gif, screenWidth, screenHeight, 2, 3, localMap ? nullptr : map), GIF_OK);
    ASSERT_EQ(EGifPutImageDesc(gif, left, top, width, height, interlace, localMap ? map : nullptr), GIF_OK);
    std::vector<int> order;
    if (interlace) {
        // giflib writes lines in the order they are given, so the four passes are laid out here.
        // For 11 rows that is 0, 8, then 4, then 2, 6, 10, then 1, 3, 5, 7, 9.
        for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int row = start; row < height; row += step) order.push_back(row);
    } else {
        for (int row = 0; row < height; ++row) order.push_back(row);
    }
    for (int row : order) {
        // EGifPutLine takes a non-const pointer, so each row is passed as a copy.
        Bytes line(pixels.begin() + row * width, pixels.begin() + (row + 1) * width);
        ASSERT_EQ(EGifPutLine(gif, line.data(), width), GIF_OK);
    }
    // giflib keeps its own copies of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

Bytes Pattern(int width, int height) {
    Bytes pixels(static_cast<size_t>(width * height));
    // With i = 3k + r the sum is 4k + r, so the values run 0, 1, 2 over and over. At a width of 5,
    // neighbouring rows start at 0, 2, 1, and swapping them would show.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i + i / 3) % 4);
    return pixels;
}

TEST(Gif, DecodesPlainAndInterlacedImagesWithTheirColourMap) {
    std::string path = TempPath("pictures_gif_test.gif");
    for (bool interlace : {false, true}) {
        Bytes pixels = Pattern(5, 11);
        WriteGif(path, 5, 11, 0, 0, 5, 11, pixels, interlace, false);
        pic::Picture picture;
        ASSERT_EQ(pic::LoadGif(path, picture), pic::Status::Ok) << interlace;
        EXPECT_EQ(picture.width, 5);
        EXPECT_EQ(picture.height, 11);
        EXPECT_EQ(picture.pixels, pixels) << interlace;
        EXPECT_EQ(picture.colours, 4);
        EXPECT_EQ(picture.palette, (Bytes{0, 0, 0, 63, 0, 0, 0, 63, 0, 2, 4, 8}));
    }
    std::filesystem::remove(path);
}

TEST(Gif, ImageOffsetOnItsScreenWithALocalMap) {
    std::string path = TempPath("pictures_gif_offset.gif");
    WriteGif(path, 6, 4, 2, 1, 3, 2, Bytes{1, 2, 1, 2, 1, 2}, false, true);
    pic::Picture picture;
    // The picture covers the whole 6 x 4 screen, so the image's first pixel lands at 1 * 6 + 2 =
    // 8.
    ASSERT_EQ(pic::LoadGif(path, picture), pic::Status::Ok);
    // Background colour 3 around the image.
    EXPECT_EQ(picture.pixels, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0}));
    pic::Picture palette;
    ASSERT_EQ(pic::ReadGifPalette(path, palette), pic::Status::Ok);
    EXPECT_EQ(palette.colours, 4);
    // Byte 3 is the red of entry 1, 255 cut to six bits.
    EXPECT_EQ(palette.palette[3], 63);
    std::filesystem::remove(path);
}

TEST(Gif, MissingWrongAndTruncatedFiles) {
    std::string path = TempPath("pictures_gif_bad.gif");
    pic::Picture picture;
    std::filesystem::remove(path);
    EXPECT_EQ(pic::LoadGif(path, picture), pic::Status::CannotOpen);
    EXPECT_EQ(pic::ReadGifPalette(path, picture), pic::Status::CannotOpen);
    for (const char* content : {"", "a text file, not a picture\n"}) {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before it is read.
        std::ofstream(path) << content;
        EXPECT_EQ(pic::LoadGif(path, picture), pic::Status::WrongFormat) << '"' << content << '"';
        EXPECT_EQ(pic::ReadGifPalette(path, picture), pic::Status::WrongFormat) << '"' << content << '"';
    }

    Bytes pixels(64 * 64);  // noise, so the data spans many sub-blocks
    uint32_t seed = 1;
    for (uint8_t& pixel : pixels) pixel = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16 & 3);
    WriteGif(path, 64, 64, 0, 0, 64, 64, pixels, false, false);
    auto size = std::filesystem::file_size(path);
    // The header takes 13 bytes and the four colours 12, so a length of 30 ends inside the image
    // descriptor.
    for (auto keep : {size / 2, size - 10, uintmax_t{30}}) {
        std::filesystem::resize_file(path, keep);
        pic::Status status = pic::LoadGif(path, picture);
        EXPECT_TRUE(status == pic::Status::Damaged || status == pic::Status::WrongFormat) << keep;
        if (status == pic::Status::Damaged && keep == size / 2) {
            // Even a damaged picture has its full size, and the rows decoded before the cut hold
            // their pixels.
            ASSERT_EQ(picture.pixels.size(), pixels.size());
            EXPECT_EQ(Bytes(picture.pixels.begin(), picture.pixels.begin() + 64), Bytes(pixels.begin(), pixels.begin() + 64));
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
