#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmere {

// What a dragged or copied font offers: the PostScript name in two representations.
// Only the reading rules live here; the GTK content provider is built on the UI side.
namespace FontDragPayload {

// The identifier of the in-process font representation.
inline constexpr std::string_view contentType = "app.glyphmere.font-name";
// The plain text other applications see: prefix + PostScript name.
inline constexpr std::string_view prefix = "glyphmere-font:";
// The longest payload data, and the longest name after the prefix, in UTF-8 bytes.
inline constexpr std::size_t maximumBytes = 1024;

// The representations a drop or pasteboard holds; nothing where one is absent.
struct Pasteboard {
    std::optional<std::string> fontPayload;
    std::optional<std::string> plainString;
    bool operator==(const Pasteboard&) const = default;
};

std::string plainText(std::string_view postScriptName);

// The PostScript name the pasteboard carries. Present payload data decides alone, even
// when it is rejected; otherwise only a plain string beginning with the prefix counts.
std::optional<std::string> read(const Pasteboard& pasteboard);
std::optional<std::string> readPayloadData(std::string_view data);
std::optional<std::string> readPlainString(std::string_view text);

// "Window QA: " + message on standard error when the process runs with "--window-qa".
void trace(std::string_view message);
// The same test against given arguments (the process's own are read on every call).
bool tracing(const std::vector<std::string>& arguments);
std::string traceLine(std::string_view message);

}  // namespace FontDragPayload

}  // namespace glyphmere
