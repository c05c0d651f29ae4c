// Pixel-run encoding and decoding: bottom row first, runs across row ends.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Pictures.h"

namespace {

using Bytes = std::vector<uint8_t>;

pic::Picture Make(int width, int height, Bytes pixels) {
    pic::Picture picture;
    picture.width = width, picture.height = height, picture.pixels = std::move(pixels);
    return picture;
}

TEST(PixelRuns, EncodeFromTheBottomRowAcrossRowEnds) {
    // Rows top to bottom: 1 1 2 / 2 2 2: the bottom row and the top row's last pixel make one run.
    EXPECT_EQ(pic::EncodeRuns(Make(3, 2, {1, 1, 2, 2, 2, 2})), (Bytes{2, 3, 1, 2, 2, 1}));
    // A plain 64x64 tile: sixteen full runs and one of 16.
    Bytes runs = pic::EncodeRuns(Make(64, 64, Bytes(64 * 64, 9)));
    ASSERT_EQ(runs.size(), 34u);
    for (size_t i = 0; i < 32; i += 2) EXPECT_EQ(runs[i + 1], 255);
    EXPECT_EQ(runs[33], 16);
    EXPECT_TRUE(pic::EncodeRuns(Make(3, 2, {1, 2})).empty());  // too few pixels
}

TEST(PixelRuns, DecodeRoundTripsAndStopsAtTheTop) {
    Bytes pixels;
    for (int i = 0; i < 7 * 5; ++i) pixels.push_back(static_cast<uint8_t>(i / 4 % 3));
    Bytes runs = pic::EncodeRuns(Make(7, 5, pixels));
    Bytes back;
    pic::DecodeRuns(runs.data(), static_cast<int>(runs.size() / 2), 7, 5, back);
    EXPECT_EQ(back, pixels);

    const Bytes extra = {4, 255, 5, 255};  // more than fits: the rest is dropped
    pic::DecodeRuns(extra.data(), 2, 2, 2, back);
    EXPECT_EQ(back, (Bytes{4, 4, 4, 4}));
    const Bytes few = {6, 1, 7, 0};  // fewer: the rest stays 0
    pic::DecodeRuns(few.data(), 2, 2, 2, back);
    EXPECT_EQ(back, (Bytes{0, 0, 6, 0}));
}

}  // namespace
