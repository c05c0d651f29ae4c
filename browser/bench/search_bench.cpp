// SearchPages over the 20 MB generated data file beside `grep -c -i WORD`
// on the same file, one run each, reported as a ratio. Words that occur in
// most pages end each page's scan early; a word found nowhere reads every
// line of the file.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "core/DataIndex.h"
#include "core/State.h"
#include "features/Search.h"
#include "gui/ColourScheme.h"
#include "platform/Kit.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr long kFileKb = 20480;

std::string GeneratedFile() { return benchsupport::GeneratedFile(kFileKb); }

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

bool PrepareIndex(const std::string& path) {
    static std::string indexed;
    if (indexed == path) return true;
    kit::SetMode(kit::kMode16);
    sylvanto::SelectColourScheme(18);
    sylvanto::PageIndex.clear();
    if (!sylvanto::IndexDataFile(path).empty()) return false;
    sylvanto::DataPath = path;
    indexed = path;
    return true;
}

double SearchSeconds(const std::string& text, size_t& found) {
    sylvanto::LastFindText.clear();
    const auto start = Clock::now();
    const bool any = sylvanto::SearchPages(text);
    const double seconds = Seconds(start);
    found = any ? sylvanto::FoundList.size() : 0;
    return seconds;
}

// grep takes one word: the first word of the search.
double GrepSeconds(const std::string& word, const std::string& path) {
    return benchsupport::CommandSeconds({"grep", "-c", "-i", word, path}, path + ".count", 1);
}

void SearchBesideGrep(benchmark::State& state, const std::string& text) {
    const std::string path = GeneratedFile();
    if (path.empty() || !PrepareIndex(path)) {
        state.SkipWithError("no generated data file");
        return;
    }
    const std::string firstWord = text.substr(0, text.find(' '));
    double search = 0, grep = 0;
    size_t found = 0;
    for (auto _ : state) {
        search = SearchSeconds(text, found);
        grep = GrepSeconds(firstWord, path);
    }
    state.counters["search_ms"] = search * 1000;
    state.counters["grep_ms"] = grep * 1000;
    state.counters["search_per_grep"] = grep > 0 ? search / grep : 0;
    state.counters["pages_found"] = static_cast<double>(found);
}

BENCHMARK_CAPTURE(SearchBesideGrep, one_word_common, std::string("poultice"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchBesideGrep, three_words_common, std::string("poultice honey root"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchBesideGrep, one_word_nowhere, std::string("ginseng"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchBesideGrep, three_words_nowhere, std::string("ginseng valerian yarrow"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchBesideGrep, three_words_one_missing, std::string("poultice honey ginseng"))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
