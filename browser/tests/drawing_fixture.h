// A cleared 640x480 kit page to draw on, and pixel queries over it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "core/State.h"
#include "gui/ColourScheme.h"
#include "platform/Kit.h"

namespace sylvanto::testing {

struct Box {
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
    bool empty() const { return x2 < 0; }
    bool operator==(const Box&) const = default;
};

// Bounding box of the pixels of colour inside x1..x2, y1..y2.
inline Box BoundsOf(int colour, int x1, int y1, int x2, int y2) {
    Box box;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (kit::GetPixel(x, y) == colour) {
                box.x1 = std::min(box.x1, x);
                box.y1 = std::min(box.y1, y);
                box.x2 = std::max(box.x2, x);
                box.y2 = std::max(box.y2, y);
            }
    return box;
}

inline int CountOf(int colour, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) count += kit::GetPixel(x, y) == colour;
    return count;
}

class KitPage : public ::testing::Test {
  protected:
    void UseMode(int mode) {
        kit::SetMode(mode);
        VideoMode = mode;
        SelectColourScheme(mode);
    }
    void SetUp() override { UseMode(18); }
    void TearDown() override { UseMode(18); }
};

}  // namespace sylvanto::testing
