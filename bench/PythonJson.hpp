// The peer of the JSON-reading benchmarks: the best of five `json.loads` of a file's bytes by
// /usr/bin/python3, start-up and reading excluded, in seconds (−1 when Python failed).
#pragma once
#include <stdio.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline double pythonJsonSeconds(const std::filesystem::path& file) {
    const std::string command =
        "/usr/bin/python3 -c \"import json, sys, time\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "best = None\n"
        "for _ in range(5):\n"
        "    start = time.perf_counter(); json.loads(data)\n"
        "    took = time.perf_counter() - start\n"
        "    best = took if best is None else min(best, took)\n"
        "print(repr(best))\" '" +
        file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    if (::pclose(pipe) != 0 || !read) return -1;
    return std::strtod(line, nullptr);
}

}  // namespace bench
