// Bytes the graphics terminal sends for what a user does in sylvanto, in
// each form, beside the whole screen in that form; and whole screens
// encoded a second. Frames are headless snapshots of the real program.
//   build/bench/terminal_bench
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TerminalPictures.h"
#include "host/MouseArrow.h"
#include "host/TerminalPicture.h"

namespace {

using plat::host::GraphicsForm;
using Rgba = std::vector<uint32_t>;

constexpr int kWidth = 640, kHeight = 480;

struct Frames {
    Rgba page, next, pressed, pointerA, pointerB;
};

Rgba ToRgba(const testsupport::RgbImage& image) {
    Rgba out(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* p = &image.rgb[i * 3];
        out[i] = 0xFF000000u | p[0] | p[1] << 8 | uint32_t{p[2]} << 16;
    }
    return out;
}

Rgba Snapshot(const std::string& dir, const std::string& name) {
    testsupport::RgbImage image;
    if (!testsupport::ReadPng(dir + "/" + name + ".png", image) || image.width != kWidth) {
        std::fprintf(stderr, "terminal_bench: no snapshot %s (is sylvanto built?)\n", name.c_str());
        std::exit(1);
    }
    return ToRgba(image);
}

// The first page, the next page, the page with Next held down, and the
// pointer at two places a few pixels apart.
const Frames& TheFrames() {
    static const Frames frames = [] {
        const std::string dir = testsupport::MakeTempDir();
        std::filesystem::create_directories(dir + "/config/marbleon/sylvanto");
        testsupport::WriteFile(dir + "/config/marbleon/sylvanto/SYLVANTO.CFG", "/x\r\n/y\r\n/z\r\n0\r\n");
        testsupport::RunOptions options;
        options.args = {"/Q"};
        options.env = {{"XDG_CONFIG_HOME", dir + "/config"}};
        options.script = "wait 1\nsnap " + dir + "/page.png\npress left 509 454\nwait 1\nsnap " + dir +
                         "/pressed.png\nrelease left\nwait 5\nsnap " + dir + "/next.png\nkey esc\nkey y\n";
        testsupport::Run("sylvanto", options);
        Frames f{Snapshot(dir, "page"), Snapshot(dir, "next"), Snapshot(dir, "pressed"), {}, {}};
        f.pointerA = f.pointerB = f.page;
        plat::host::DrawMouseArrow(f.pointerA.data(), kWidth, kHeight, 300, 200);
        plat::host::DrawMouseArrow(f.pointerB.data(), kWidth, kHeight, 306, 204);
        return f;
    }();
    return frames;
}

// The bench links chafa itself, so it is there to be opened.
const plat::host::ChafaLibrary& Chafa() { return *plat::host::LoadChafa(nullptr); }

// 100x40 cells; the pixel forms with 10x20-pixel cells (640x480 shown 1:1).
void Start(plat::host::TerminalPicture& picture) {
    plat::host::TerminalGeometry geometry{100, 40, 10, 20};
    if (picture.Form() == GraphicsForm::Symbols) geometry.cellWidth = geometry.cellHeight = 0;
    picture.Resize(geometry);
}

void WholeScreen(benchmark::State& state, GraphicsForm form) {
    plat::host::TerminalPicture picture(Chafa(), form, true);
    size_t bytes = 0;
    for (auto _ : state) {
        Start(picture);
        bytes = picture.Update(TheFrames().page.data(), kWidth, kHeight).size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations());  // items/s: whole screens a second
}

// There and back again; the bytes of one change, and their share of a whole screen.
void Change(benchmark::State& state, GraphicsForm form, const Rgba Frames::*from, const Rgba Frames::*to) {
    const Frames& frames = TheFrames();
    plat::host::TerminalPicture picture(Chafa(), form, true);
    Start(picture);
    const double whole = static_cast<double>(picture.Update((frames.*from).data(), kWidth, kHeight).size());
    size_t bytes = 0, changes = 0;
    for (auto _ : state) {
        bytes += picture.Update((frames.*to).data(), kWidth, kHeight).size();
        bytes += picture.Update((frames.*from).data(), kWidth, kHeight).size();
        changes += 2;
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(changes);
    state.counters["whole"] = whole;
    state.counters["share%"] = 100.0 * static_cast<double>(bytes) / static_cast<double>(changes) / whole;
}

}  // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        GraphicsForm form;
    } forms[] = {{"sixel", GraphicsForm::Sixel}, {"kitty", GraphicsForm::Kitty}, {"iterm", GraphicsForm::Iterm},
                 {"symbols", GraphicsForm::Symbols}};
    for (const auto& f : forms) {
        const std::string name = f.name;
        benchmark::RegisterBenchmark(("WholeScreen/" + name).c_str(), WholeScreen, f.form)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PageChange/" + name).c_str(), Change, f.form, &Frames::page, &Frames::next)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ButtonPress/" + name).c_str(), Change, f.form, &Frames::page, &Frames::pressed)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PointerMove/" + name).c_str(), Change, f.form, &Frames::pointerA,
                                     &Frames::pointerB)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
