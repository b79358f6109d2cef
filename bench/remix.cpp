// The remix engine's self-test as "--self-test" runs it (56 generated projects, 48 exported
// fonts; target: under 20 s), and the specimen of its face pairs. With a folder argument the
// specimen stays there; otherwise it goes into a temporary folder that is removed. The
// specimen's report lines come before its figure.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "letterform/design/VuveZirRemix.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

namespace {

template <class Work>
double seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const double selfTest = seconds([] { VuveZirRemixEngine::selfTest(); });
    std::printf("BENCH remix-self-test %s s\n", NumberFormat::fixed(selfTest, 2).c_str());
    const bool kept = argc > 1;
    const std::filesystem::path folder =
        kept ? std::filesystem::path(argv[1]) : Locations::makeTemporaryFolder("glyphmere-remix-specimen-");
    // The specimen prints its report lines first.
    const double specimen = seconds([&] { VuveZirRemixEngine::writeSpecimen(folder); });
    std::printf("BENCH remix-specimen %s s\n", NumberFormat::fixed(specimen, 2).c_str());
    if (!kept) std::filesystem::remove_all(folder);
    return 0;
}
