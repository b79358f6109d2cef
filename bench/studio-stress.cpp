// The long-text stress figures on "Word " repeated 40,000 times (200,000 characters):
// "BENCH studio-stress-width-scan <s> s" (minimum frame width of the paragraph),
// "BENCH studio-stress-full-board <s> s" (the editorial canvas carrying it, from an empty
// plan cache), "BENCH studio-stress-cached-reads <ms> ms" (20 plan requests for the unchanged
// canvas) and "BENCH studio-stress-board-vs-pango-view <ratio> x" (the full board against
// pango-view setting the same paragraph at 960 points, its start included).
#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/OpenType.hpp"
#include "platform/TypeRole.hpp"
#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/AttributedText.hpp"
#include "spaces/document/CanvasElement.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace {

using namespace glyphmere;
using Clock = std::chrono::steady_clock;

// All three timing loops share this count, and being odd it leaves one middle sample for the
// median.
constexpr int runs = 5;

// Elapsed time since start on a monotonic clock, so a change of the system time cannot distort a
// figure. Callers take start right before the work they time.
double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// All ASCII, so bytes and characters agree: 5 × 40,000 = 200,000. The text ends in a space.
std::string longText() {
    std::string text;
    for (int i = 0; i < 40'000; ++i) text += "Word ";
    return text;
}

void print(const char* name, double value, const char* unit, int decimals) {
    std::printf("BENCH %s %s %s\n", name, NumberFormat::fixed(value, decimals).c_str(), unit);
}

// One pango-view run on the file; false when it could not start or failed.
bool pangoView(const std::filesystem::path& file) {
    // argv needs mutable pointers, so the path is kept in a local string that lives until the
    // spawn returns.
    std::string path = file.string();
    std::vector<char*> argv = {const_cast<char*>("pango-view"),
                               const_cast<char*>("-q"),
                               const_cast<char*>("--width=960"),
                               const_cast<char*>("--wrap=word-char"),
                               const_cast<char*>("--font=Nimbus Sans 24"),
                               path.data(),
                               nullptr};
    int status = 0;
    GError* error = nullptr;
    // Blocks until the child has exited, so the caller's clock covers process start, layout and
    // exit. No shell is involved, and the program is looked up in PATH.
    gboolean started = g_spawn_sync(
        nullptr, argv.data(), nullptr,
        GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
        nullptr, nullptr, nullptr, &status, &error);
    if (error) g_error_free(error);
    // The wait status means something only if the child started, hence the order. A nonzero exit
    // code or death by a signal gives false.
    return started && g_spawn_check_wait_status(status, nullptr);
}

}  // namespace

int main() {
    const std::string text = longText();
    auto font = OpenType::font("Helvetica", 24);
    // Stops before any BENCH line is printed, so figures are not taken with another font.
    if (!font) {
        std::fprintf(stderr, "The measuring font Helvetica is not available.\n");
        return 1;
    }
    TextAttributes attributes;
    attributes.font = font;
    ParagraphStyle paragraph;
    paragraph.firstLineHeadIndent = 40;
    attributes.paragraph = paragraph;
    CanvasElement element;
    element.text = AttributedText(text, attributes);

    std::vector<double> scans;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        // The volatile store keeps the result in use, so the optimiser cannot drop the measured
        // value.
        volatile double width = CanvasBoardLayout::minimumTextFrameWidth(element);
        (void)width;
        scans.push_back(seconds(start));
    }

    TypeDirection canvas = TypeDirection::make("Long paragraph stress", {"Helvetica"}, {});
    canvas.canvas = CanvasKind::editorial;
    canvas.styles[rawName(TypeRole::body)].text = text;
    std::vector<double> boards, cached;
    for (int i = 0; i < runs; ++i) {
        // Emptied before every run and outside the timing. Otherwise runs 2 to 5 would time a
        // cached plan instead of a full layout.
        CanvasPlanCache::removeAll();
        auto start = Clock::now();
        CanvasPlanCache::plan(canvas);
        boards.push_back(seconds(start));
        start = Clock::now();
        // The request timed just above has filled the cache, and canvas is unchanged since. The
        // figure is the total of all 20 requests, so 2 ms means 0.1 ms each.
        for (int read = 0; read < 20; ++read) CanvasPlanCache::plan(canvas);
        cached.push_back(seconds(start) * 1000);
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glyphmere-studio-stress-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "paragraph.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // pango-view opens it.
    std::ofstream(file, std::ios::binary) << text;
    std::vector<double> views;
    bool viewed = true;
    // Ends after the first failure. The failed run's time is still added, but the ratio is then
    // not printed.
    for (int i = 0; i < runs && viewed; ++i) {
        auto start = Clock::now();
        viewed = pangoView(file);
        views.push_back(seconds(start));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    double board = bench::median(boards);
    print("studio-stress-width-scan", bench::median(scans), "s", 4);
    print("studio-stress-full-board", board, "s", 3);
    print("studio-stress-cached-reads", bench::median(cached), "ms", 3);
    // Checked after the first three figures are out, so a missing pango-view costs only the ratio
    // and the exit code.
    if (!viewed) {
        std::fprintf(stderr, "pango-view could not set the paragraph.\n");
        return 1;
    }
    print("studio-stress-board-vs-pango-view", board / bench::median(views), "x", 2);
    return 0;
}
