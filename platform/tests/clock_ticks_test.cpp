#include <gtest/gtest.h>

#include <platform/Clock.h>
#include <platform/Platform.h>

#include "host/HeadlessHost.h"
#include "input/Input.h"
#include "input/TickMath.h"

namespace {

using namespace plat::input;

TEST(ClockTicks, CountAtEighteenPointTwoASecondAndWrapAtMidnight) {
    EXPECT_EQ(TickAt(0), 0);
    EXPECT_EQ(TickAt(1000000), 18);        // 18.2065 ticks in the first second
    EXPECT_EQ(TickAt(3600LL * 1000000), 65543);
    EXPECT_EQ(TickAt(kUsPerDay - 1), kTicksPerDay - 1);
    EXPECT_EQ(TickAt(kUsPerDay) % kTicksPerDay, 0);
    for (const int64_t tick : {int64_t{1}, int64_t{17}, int64_t{65543}, kTicksPerDay - 1, kTicksPerDay, kTicksPerDay + 5}) {
        EXPECT_EQ(TickAt(StartOfTick(tick)), tick) << tick;
        EXPECT_EQ(TickAt(StartOfTick(tick) - 1), tick - 1) << tick;
    }
}

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override {
        plat::host::Install(plat::host::Backend::Headless,
                            std::make_unique<plat::host::HeadlessHost>(plat::host::Script{}, true, true));
    }
};

TEST_F(VirtualClock, WaitsAndDelaysPassAtOnceAndExactly) {
    const uint32_t start = bios::Ticks();
    EXPECT_EQ(bios::SecondsOfDay(), 12 * 3600);
    bios::WaitTicks(3);
    EXPECT_EQ(bios::Ticks(), start + 3);
    bios::WaitTicks(0);
    EXPECT_EQ(bios::Ticks(), start + 3);
    bios::DelayMs(1000);
    EXPECT_EQ(bios::SecondsOfDay(), 12 * 3600 + 1);
    EXPECT_GE(bios::Ticks(), start + 3 + 18);
    EXPECT_LE(bios::Ticks(), start + 3 + 19);
}

}  // namespace

// A waiting program may sleep until the next change of a clock it reads:
// the tick count makes that the next tick; asking how much memory is free
// reads no clock of the program's.
TEST_F(VirtualClock, OnlyTheProgramsOwnClockReadsShortenTheWait) {
    plat::host::Host& host = plat::host::Current();
    host.PassUntil(host.NowUs() + 5'000'000);  // no clock read for a while
    EXPECT_GT(plat::AvailableMemoryBytes(), 0);
    const int64_t now = host.NowUs();
    EXPECT_EQ(plat::input::NextClockChangeUs(now), now + 1'000'000);
    bios::Ticks();
    EXPECT_LT(plat::input::NextClockChangeUs(now), now + 60'000);
}
