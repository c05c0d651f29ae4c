// Screen images and pixel runs at the cursor's lower-left corner.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "kit_test_support.h"

namespace {

using kit_testing::Area;
using Rows = std::vector<std::string>;

class Images : public kit_testing::KitTest {};

const uint8_t kImage[6] = {1, 2, 3, 4, 5, 6};  // 3x2, rows top to bottom

TEST_F(Images, PutAndGetWithTheLowerLeftCornerAtTheCursor) {
    kit::Move(10, 21);
    kit::PutImage(kImage, 3, 2);
    EXPECT_EQ(Area(9, 19, 13, 22), (Rows{".....", ".123.", ".456.", "....."}));
    uint8_t back[6] = {};
    kit::GetImage(back, 3, 2);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), std::vector<uint8_t>(kImage, kImage + 6));
    EXPECT_EQ(kit::ImageSize(3, 2), 6);
    EXPECT_EQ(kit::ImageSize(64, 1), 64);
}

TEST_F(Images, PlainPutIsCutAtThePageClippedPutAtTheClipRegion) {
    kit::Move(638, 0);
    kit::PutImage(kImage, 3, 2);  // the top row and the right column fall off
    EXPECT_EQ(Area(637, 0, 639, 0), (Rows{".45"}));
    kit::SetClip(11, 639, 0, 479);
    kit::Move(10, 21);
    kit::PutImageClipped(kImage, 3, 2);
    EXPECT_EQ(Area(10, 20, 12, 21), (Rows{".23", ".56"}));
    kit::Move(638, 1);
    uint8_t back[6] = {9, 9, 9, 9, 9, 9};
    kit::GetImage(back, 3, 2);  // off the page reads as 0
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), (std::vector<uint8_t>{4, 5, 0, 0, 0, 0}));
}

TEST_F(Images, RunsFromTheBottomRowUpWrappingAtTheWidth) {
    const uint8_t runs[] = {1, 4, 2, 0, 3, 3, 4, 1};  // a run of 0 draws nothing
    kit::Move(5, 12);
    kit::ShowRuns(runs, 4, 3);
    EXPECT_EQ(Area(5, 9, 8, 12), (Rows{"....", "34..", "133.", "111."}));
}

TEST_F(Images, RunFileShownOrReportedMissing) {
    auto path = std::filesystem::temp_directory_path() / "kit_images_runs.bin";
    const uint8_t runs[] = {7, 2, 8, 2};
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(runs, 1, sizeof runs, file);
    std::fputc(9, file);  // a half run at the end is left out
    std::fclose(file);
    kit::Move(0, 1);
    EXPECT_EQ(kit::ShowRunFile(path.c_str(), 2), 0);
    EXPECT_EQ(Area(0, 0, 1, 1), (Rows{"88", "77"}));
    std::filesystem::remove(path);
    EXPECT_EQ(kit::ShowRunFile(path.c_str(), 2), -1);
}

}  // namespace
