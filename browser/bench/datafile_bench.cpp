// Indexing the data file beside `grep -c '^\$issue'` over the same large
// generated files, reported per size as a ratio, with the resident memory
// the index adds.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "core/DataIndex.h"
#include "core/State.h"

namespace {

using Clock = std::chrono::steady_clock;


// Resident memory in kB, from the VmRSS line of /proc/self/status; atol skips the blanks after the
// six-character tag. 0 when no such line is found.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double IndexSeconds(const std::string& path) {
    // clear() alone keeps the vector's storage. Asking for it back before the clock starts makes
    // each run pay for growing the index again.
    sylvanto::PageIndex.clear();
    sylvanto::PageIndex.shrink_to_fit();
    auto start = Clock::now();
    std::string message = sylvanto::IndexDataFile(path);
    sylvanto::DataPath.clear();  // the index now belongs to no reader's file
    double seconds = Seconds(start);
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    return seconds;
}

double GrepSeconds(const std::string& path) {
    return benchsupport::CommandSeconds({"grep", "-c", "^\\$issue", path}, path + ".count", 0);
}

void BM_IndexBesideGrep(benchmark::State& state) {
    std::string path = benchsupport::GeneratedFile(state.range(0));
    if (path.empty()) {
        state.SkipWithError("datagen failed");
        return;
    }
    // Measured around the first indexing, ahead of the timed loop: later runs can reuse heap
    // memory the process already holds and would show less growth.
    long before = ResidentKb();
    IndexSeconds(path);
    double residentGrowthKb = static_cast<double>(ResidentKb() - before);
    double indexTotal = 0, grepTotal = 0;
    for (auto _ : state) {
        double index = IndexSeconds(path);
        double grep = GrepSeconds(path);
        // With UseManualTime only this figure counts as the iteration's time, so the grep run in
        // the same turn stays out of it.
        state.SetIterationTime(index);
        indexTotal += index;
        grepTotal += grep;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["pages"] = static_cast<double>(sylvanto::PageIndex.size());
    state.counters["index_ms"] = 1000 * indexTotal / n;
    state.counters["grep_ms"] = 1000 * grepTotal / n;
    state.counters["index_per_grep"] = indexTotal / grepTotal;
    state.counters["rss_growth_kB"] = residentGrowthKb;
    // Each iteration reads the whole file once, so the total is iterations times file size.
    state.SetBytesProcessed(static_cast<int64_t>(n * static_cast<double>(std::filesystem::file_size(path))));
}
BENCHMARK(BM_IndexBesideGrep)->Arg(2048)->Arg(20480)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
