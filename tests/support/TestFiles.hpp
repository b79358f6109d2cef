#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace glyphmere::test {

// The whole content of a file the test wrote or inspects; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The piece written count times over.
inline std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

}  // namespace glyphmere::test
