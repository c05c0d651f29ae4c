// Colour pictures as PNG files: what is saved is read back, in either
// number of channels, and what is not a PNG is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Pictures.h"

namespace {

TEST(PngFiles, SavedPicturesReadBackInEitherForm) {
    const std::string dir = testing::TempDir();
    pic::ColourImage rgba{3, 2, 4, {}};
    // The largest value is 23 * 11 = 253, so no byte wraps.
    for (int i = 0; i < 3 * 2 * 4; ++i) rgba.bytes.push_back(static_cast<uint8_t>(i * 11));
    // These are the fourth bytes of the six pixels. With full alpha, reading three channels has to
    // give the same colours, whether alpha is dropped or blended.
    for (auto& alpha : {3, 7, 11, 15, 19, 23}) rgba.bytes[static_cast<size_t>(alpha)] = 255;  // opaque
    ASSERT_TRUE(pic::SavePng(dir + "/rgba.png", rgba));

    pic::ColourImage back;
    ASSERT_TRUE(pic::LoadPng(dir + "/rgba.png", 4, back));
    EXPECT_EQ(back.channels, 4);
    EXPECT_EQ(back.bytes, rgba.bytes);

    // The image is reused, so a load must replace the earlier four-channel content: 3 * 2 * 3 = 18
    // bytes.
    ASSERT_TRUE(pic::LoadPng(dir + "/rgba.png", 3, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    ASSERT_EQ(back.bytes.size(), 18u);
    for (size_t pixel = 0; pixel < 6; ++pixel)
        for (size_t c = 0; c < 3; ++c) EXPECT_EQ(back.bytes[pixel * 3 + c], rgba.bytes[pixel * 4 + c]) << pixel;
}

TEST(PngFiles, WhatIsNoPngOrDoesNotFitIsRefused) {
    const std::string dir = testing::TempDir();
    std::ofstream(dir + "/text.png") << "not a picture";
    // The image starts with old bytes in it, which a failed load must clear.
    pic::ColourImage image{5, 5, 3, {1, 2, 3}};
    EXPECT_FALSE(pic::LoadPng(dir + "/text.png", 3, image));
    EXPECT_TRUE(image.bytes.empty());
    EXPECT_FALSE(pic::LoadPng(dir + "/missing.png", 3, image));
    // A 2 x 2 picture of three channels needs 12 bytes and has 3, so it is refused and no file may
    // appear.
    EXPECT_FALSE(pic::SavePng(dir + "/short.png", pic::ColourImage{2, 2, 3, {0, 0, 0}}));
    EXPECT_FALSE(std::filesystem::exists(dir + "/short.png"));
    EXPECT_FALSE(pic::SavePng(dir + "/no/such/folder/x.png", pic::ColourImage{1, 1, 3, {0, 0, 0}}));
}

}  // namespace
