#include "ui/FontDragPayload.hpp"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include <glib.h>

#include "ui/WindowQaSwitch.hpp"

namespace glyphmere::FontDragPayload {

namespace {

std::vector<std::string> processArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        const std::size_t stop = end == std::string::npos ? all.size() : end;
        arguments.emplace_back(all.substr(start, stop - start));
        start = stop + 1;
    }
    return arguments;
}

}  // namespace

std::string plainText(std::string_view postScriptName) {
    return std::string(prefix) + std::string(postScriptName);
}

std::optional<std::string> readPayloadData(std::string_view data) {
    if (data.empty() || data.size() > maximumBytes) return std::nullopt;
    if (!g_utf8_validate(data.data(), static_cast<gssize>(data.size()), nullptr)) return std::nullopt;
    return std::string(data);
}

std::optional<std::string> readPlainString(std::string_view text) {
    if (!text.starts_with(prefix)) return std::nullopt;
    const std::string_view name = text.substr(prefix.size());
    if (name.empty() || name.size() > maximumBytes) return std::nullopt;
    return std::string(name);
}

std::optional<std::string> read(const Pasteboard& pasteboard) {
    if (pasteboard.fontPayload) return readPayloadData(*pasteboard.fontPayload);
    if (pasteboard.plainString) return readPlainString(*pasteboard.plainString);
    return std::nullopt;
}

bool tracing(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), windowQaSwitch) != arguments.end();
}

std::string traceLine(std::string_view message) {
    return "Window QA: " + std::string(message) + "\n";
}

void trace(std::string_view message) {
    if (tracing(processArguments())) std::cerr << traceLine(message) << std::flush;
}

}  // namespace glyphmere::FontDragPayload
