#pragma once
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/ExportFixtures.hpp"

namespace glyphmere::test {

// A folder of its own under the temporary folder, removed with its content at the end.
class HandoffFolder {
public:
    HandoffFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "handoff-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~HandoffFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    HandoffFolder(const HandoffFolder&) = delete;
    HandoffFolder& operator=(const HandoffFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The names a folder holds, hidden ones included.
inline std::set<std::string> listing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.insert(item.path().filename().string());
    return names;
}

// The fixture catalogue: installed fixture fonts (one serif, one monospaced, the variable
// Inter) as the Library would list them.
inline std::vector<DeveloperHandoff::CatalogFamily> handoffCatalog() {
    return {
        {"Inter",
         false,
         {{"Inter-Regular", 400, false, false, "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf"}}},
        {"DejaVu Serif",
         true,
         {{"DejaVuSerif", 400, false, false, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.TTF"}}},
        {"JetBrains Mono",
         false,
         {{"JetBrainsMono-Italic", 400, true, true,
           "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Italic"}}},
    };
}

// A typeboard whose styles carry what the handoff must write and escape: a variable weight
// and a tag-less axis, features with kerning off, both decorations, justification, upper
// case, spacings, a font that is not installed and a hostile sample text; beside it an
// imported canvas with one styled text layer.
inline TypeBoard handoffBoard(const std::string& name = "Brand <b> & \"co\"") {
    TypeDirection canvas = customCanvas("Home", {TypeRole::display, TypeRole::body, TypeRole::mono});
    TypeStyle display = canvas.style(TypeRole::display);
    display.fontName = "Inter-Regular";
    display.size = 128;
    display.leading = 1.35;
    display.axes = {{2003265652, 1200}, {0x20202020, 3}};  // "wght", and four spaces
    display.features = {{"liga", 1}, {"ss01", 1}};
    display.setKerning(false);
    display.underline = true;
    display.strikethrough = true;
    display.alignment = TextAlignmentOption::justified;
    display.casing = TextCaseOption::upper;
    display.text = "Quote \" and <tag> $name\nnext \\ line 🎉";
    canvas.styles["Display"] = display;
    TypeStyle body = canvas.style(TypeRole::body);
    body.fontName = "DejaVuSerif";
    body.size = 16;
    body.lineHeight = 24;
    body.tracking = 0.8;
    body.wordSpacing = 2;
    body.indent = 12;
    body.paragraphSpacing = 8;
    canvas.styles["Body"] = body;
    TypeStyle mono = canvas.style(TypeRole::mono);
    mono.fontName = "JetBrainsMono-Italic";
    canvas.styles["Monospace"] = mono;
    for (TypeRole role : {TypeRole::heading, TypeRole::subheading, TypeRole::label, TypeRole::caption}) {
        TypeStyle other = canvas.style(role);
        other.fontName = "Missing-Font";
        canvas.styles[rawName(role)] = other;
    }
    TypeDirection imported =
        importedCanvas({textLayer("t1", "Title", styleIn("Inter-Regular", 40, "Imported title"))});
    return boardOf(name, {canvas, imported});
}

}  // namespace glyphmere::test
