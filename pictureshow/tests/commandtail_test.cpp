#include "CommandTail.h"

#include <gtest/gtest.h>

namespace pixlet {
namespace {

TEST(ReadNumber, FollowsTheDigitRule) {
    struct Case {
        const char* text;
        int16_t value;
    } cases[] = {
        {"12", 12},     {"  7", 7},       {"-5", -5},      {"12abc", 12}, {"1 2", 12},
        {"", 0},        {"abc", 0},       {"-", 0},        {"- 3", -3},   {"65536", 0},
        {"32768", -32768}, {"65535", -1}, {"3,4", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << c.text;
}

TEST(ParseCommandTail, Fields) {
    struct Case {
        const char* tail;
        const char* file;
        int display, x, y;
        bool keyWait;
        int backDisplay, backMode;
    } cases[] = {
        {"PIC 7,10,20", "PIC.PCX", 7, 10, 20, false, 0, 0},
        {"pic.img 7,10,20", "pic.img", 7, 10, 20, false, 0, 0},
        {"DIR.X\\PIC 7,0,0", "DIR.X\\PIC", 7, 0, 0, false, 0, 0},
        {"  \tPIC 8,-5,3", "PIC.PCX", 8, -5, 3, false, 0, 0},
        {"PIC 7,12abc,1 2", "PIC.PCX", 7, 12, 12, false, 0, 0},
        {"PIC 12,0,0,3", "PIC.PCX", 12, 0, 0, true, 3, 0},
        {"PIC 12,0,0,3,1", "PIC.PCX", 12, 0, 0, true, 3, 1},
        {"PIC 22,0,0", "PIC.PCX", 22, 0, 0, false, 0, 0},
        {"PIC -1,0,0", "PIC.PCX", -1, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto request = ParseCommandTail(c.tail);
        ASSERT_TRUE(request) << c.tail;
        EXPECT_EQ(request->file, c.file) << c.tail;
        EXPECT_EQ(request->display, c.display) << c.tail;
        EXPECT_EQ(request->x, c.x) << c.tail;
        EXPECT_EQ(request->y, c.y) << c.tail;
        EXPECT_EQ(request->keyWait, c.keyWait) << c.tail;
        EXPECT_EQ(request->backDisplay, c.backDisplay) << c.tail;
        EXPECT_EQ(request->backMode, c.backMode) << c.tail;
    }
}

TEST(ParseCommandTail, IncompleteLinesAskForNothing) {
    for (const char* tail : {"", "   ", "PIC.PCX", "PIC 7", "PIC 7,10", "PIC,7,10,20"})
        EXPECT_FALSE(ParseCommandTail(tail)) << tail;
}

}  // namespace
}  // namespace pixlet
