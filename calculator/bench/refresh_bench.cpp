// One display refresh, drawn through the kit into the frame buffer: the
// work done for every accepted key. Set beside it is a plain fill of the
// display panel, the least any redraw of those cells could cost.
#include <benchmark/benchmark.h>

#include "Display.h"
#include "Keypad.h"
#include "platform/Kit.h"

namespace {

void BM_RefreshDisplay(benchmark::State& state) {
    tallix::SetUpScreen();
    tallix::Calculator calc;
    calc.display = "-1.234567890123456D-100";
    calc.pendingOp = '*';
    for (auto _ : state) tallix::RefreshDisplay(calc);
}
BENCHMARK(BM_RefreshDisplay);

void BM_FillDisplayPanel(benchmark::State& state) {
    kit::SetMode(kit::kMode16);
    for (auto _ : state) {
        kit::SetColour(0);
        kit::Rect(14, 625, 14, 66);
    }
}
BENCHMARK(BM_FillDisplayPanel);

}  // namespace

BENCHMARK_MAIN();
