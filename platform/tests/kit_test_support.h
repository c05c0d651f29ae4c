// Pixel read-back for the graphics kit tests: an area of the active page as
// rows of characters, '.' for 0 and a hex digit for 1-15 ('+' above).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Kit.h"

namespace kit_testing {

inline std::vector<std::string> Area(int x1, int y1, int x2, int y2) {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
        std::string row;
        for (int x = x1; x <= x2; ++x) {
            int p = kit::GetPixel(x, y);
            row += p == 0 ? '.' : p < 16 ? "0123456789abcdef"[p] : '+';
        }
        rows.push_back(row);
    }
    return rows;
}

inline int CountOf(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) count += kit::GetPixel(x, y) == colour;
    return count;
}

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::SetMode(kit::kMode16); }
    void TearDown() override {
        for (int page = 2; page < kit::kMaxPages; ++page) kit::FreePage(page);
    }
};

}  // namespace kit_testing
