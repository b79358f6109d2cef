/*
 * Writes font bytes to a file in a temporary folder, runs two external checkers on it and joins
 * their objections into one string. The second check runs even when the first fails, so a single
 * call reports both.
 */
#include "support/FontToolChecks.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Locations.hpp"

namespace glyphmere::test {

namespace {

// Runs a shell command, returning its combined output and whether it exited with 0.
std::pair<std::string, bool> run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"could not start: " + command, false};
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose waits for the command and returns its wait status; a command ended by a signal has no
    // exit code and counts as failed.
    int status = pclose(pipe);
    return {output, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

}  // namespace

std::string fontToolComplaints(const std::vector<std::uint8_t>& font, const std::string& name) {
    std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-font-tools-");
    std::filesystem::path file = folder / (name + ".ttf");
    {
        // The inner scope closes the stream, so all bytes are in the file before a tool opens it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    }
    std::string complaints;
    auto [otsOutput, otsOk] =
        run("/usr/bin/ots-sanitize '" + file.string() + "' '" + (folder / "out.ttf").string() + "'");
    // The output must be exactly the success line, so a warning printed beside it is a complaint
    // even with exit code 0.
    if (!otsOk || otsOutput.find("File sanitized successfully!") == std::string::npos ||
        otsOutput != "File sanitized successfully!\n") {
        complaints += "ots-sanitize: " + otsOutput;
    }
    auto [ftOutput, ftOk] =
        run("/usr/bin/python3 '" + std::string(GLYPHMERE_FONT_TOOLS_CHECK) + "' '" + file.string() + "'");
    if (!ftOk || !ftOutput.empty()) complaints += "fontTools: " + ftOutput;
    // With an error code, a failed removal does not throw and the complaints are still returned.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return complaints;
}

}  // namespace glyphmere::test
