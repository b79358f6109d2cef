// Writes the application icon as hicolor PNG files for installation:
// <folder>/<size>x<size>/apps/<icon name>.png for every size the icon is drawn at.
#include <filesystem>
#include <iostream>
#include <string>

#include "ui/GlyphmereIcon.hpp"
#include "ui/GlyphmereIconTheme.hpp"

int main(int argc, char** argv) {
    using namespace glyphmere;
    if (argc != 2) {
        std::cerr << "usage: render-app-icons <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (int size : GlyphmereIcon::renderedSizes) {
        const auto image = GlyphmereIcon::image(GlyphmereIcon::Choice{}.palette, false, size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = folder / name / "apps";
        std::filesystem::create_directories(apps);
        if (image->blank() || !image->writePng(apps / (std::string(GlyphmereIconTheme::iconName) + ".png"))) {
            std::cerr << "The " << name << " icon could not be written.\n";
            return 1;
        }
    }
    return 0;
}
