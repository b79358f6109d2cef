// The Google Fonts fetch against the curl program on the same loopback address: a
// 45,000,000-byte file served by the test server, best of several rounds each. The fetch
// reuses one receive buffer as the download road does; the first round, whose buffer pages
// are fresh, is reported on its own line.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "library/google-fonts/GoogleFontStore.hpp"
#include "support/LoopbackHttpServer.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int rounds = 7;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool runCurl(const std::string& url) {
    const char* arguments[] = {"curl", "-s", "-o", "/dev/null", url.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "curl", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
    glyphmere::test::LoopbackHttpServer server;
    const std::size_t size = 45'000'000;
    server.answer("/google/fonts/big.ttf", glyphmere::test::HttpAnswer::ok(std::string(size, 'f')));
    const std::string url = server.base() + "/google/fonts/big.ttf";

    double ours = 1e9;
    double first = 0;
    double curl = 1e9;
    std::string body;
    for (int round = 0; round < rounds; ++round) {
        Clock::time_point start = Clock::now();
        glyphmere::GoogleFontStore::fetch(url, body);
        if (body.size() != size) {
            std::fprintf(stderr, "google-fetch: received %zu bytes\n", body.size());
            return 1;
        }
        if (round == 0)
            first = seconds(start);
        else
            ours = std::min(ours, seconds(start));
        start = Clock::now();
        if (!runCurl(url)) {
            std::fprintf(stderr, "google-fetch: curl failed\n");
            return 1;
        }
        curl = std::min(curl, seconds(start));
    }
    std::printf("BENCH google-fetch-first-45mb %.1f ms\n", first * 1000);
    std::printf("BENCH google-fetch-45mb %.1f ms\n", ours * 1000);
    std::printf("BENCH google-fetch-curl-45mb %.1f ms\n", curl * 1000);
    std::printf("BENCH google-fetch-vs-curl %.2f x\n", ours / curl);
    return 0;
}
