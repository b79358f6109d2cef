/*
 * Builds the package in memory and puts it on disk as one folder. package() checks boards and
 * styles, gathers the font data of each asset and entry into one Files::Input and runs the
 * generators over it. write() calls it before touching the disk, then fills a staging folder that
 * takes its final name last, and selectFolder() runs write() once a parent folder was chosen. The
 * only state shared between calls is the replaceable UUID source, which a mutex guards.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/AtomicFile.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "platform/Uuid.hpp"
#include "spaces/export/DeveloperHandoffFiles.hpp"
#include "spaces/export/StagedExportFolder.hpp"

namespace glyphmere::DeveloperHandoff {
namespace {

using StagedExportFolder::fileError;

constexpr double valueLimit = 1'000'000;

std::mutex uuidSourceMutex;
UuidSource uuidSource;

// The source runs while the lock is held, so it must not call setUuidSource() itself: the mutex is
// not recursive and would block.
std::string nextUuid() {
    std::lock_guard lock(uuidSourceMutex);
    return uuidSource ? uuidSource() : makeUuid();
}

// The limit itself passes, on both sides of zero; NaN and the infinities fail the first test.
bool inRange(double value) {
    return std::isfinite(value) && std::fabs(value) <= valueLimit;
}

// Font tables store the high byte first, so FF 38 reads as -200. The bytes are made unsigned
// before they are joined, or a low byte from 0x80 up would overwrite the high one with its sign.
// Callers must make sure that at + 1 lies inside the table.
std::int16_t readInt16(std::string_view bytes, std::size_t at) {
    return static_cast<std::int16_t>((std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]));
}

// The line gap the horizontal header states, at the font's size.
double lineGap(const Font& font) {
    const auto hhea = font.table(fourCharacterTag("hhea"));
    const auto head = font.table(fourCharacterTag("head"));
    // The sizes cover the last byte read below: the gap lies at offset 8 of "hhea" and the units
    // per em at offset 18 of "head". A missing or short table counts as no gap.
    if (!hhea || hhea->size() < 10 || !head || head->size() < 20) return 0;
    const auto unitsPerEm = static_cast<std::uint16_t>(readInt16(*head, 18));
    if (unitsPerEm == 0) return 0;
    // A gap of 200 units in a face with 2000 units per em gives 100 at 1000 points.
    return readInt16(*hhea, 8) * font.size() / unitsPerEm;
}

// The specimen's probe of an entry: up to 16 characters of a fixed Latin sample that the face
// has, at the entry's coordinates and 1000 points; none with fewer than 4 such characters.
std::optional<Files::Probe> probeOf(const Entry& entry) {
    std::map<std::uint32_t, double> tags;
    for (const auto& [key, value] : entry.style.axes) {
        // Codes outside 32 bits are dropped before the cast, which would otherwise turn them into
        // some other axis.
        if (key >= 0 && key <= std::int64_t(0xFFFFFFFF)) tags[std::uint32_t(key)] = value;
    }
    const std::shared_ptr<const Font> font = TextEngine::font(entry.style.fontName, 1000, tags);
    // A face with another name than the one asked for is refused, so the widths never describe a
    // substitute font.
    if (!font->loaded() || font->postScriptName() != entry.style.fontName) return std::nullopt;
    Files::Probe probe;
    probe.family = font->familyName();
    for (char c : std::string_view("HamburgevonsHAMBURGEVONS0123456789")) {
        // The sample is ASCII, so bytes and characters count alike. A face that has every
        // character is measured with "HamburgevonsHAMB".
        if (probe.text.size() == 16) break;
        const std::optional<std::uint32_t> glyph = font->glyph(static_cast<char32_t>(c));
        // Glyph 0 is the font's missing-character glyph, so it counts as not having the character.
        if (!glyph || *glyph == 0) continue;
        probe.text += c;
        // The font is set at 1000 points, so dividing by 1000 gives em: an advance of 620 adds
        // 0.62.
        probe.width += font->advance(*glyph) / 1000;
    }
    if (probe.text.size() < 4) return std::nullopt;
    // Takes the values the font itself reports for its axes, not the ones the style asked for, so
    // they belong to the width just measured.
    for (const auto& [code, value] : font->variationValues()) {
        if (auto text = tag(code)) probe.coordinates[*text] = value;
    }
    return probe;
}

}  // namespace

bool validValues(const TypeStyle& style) {
    const double lineHeight = style.lineHeight.value_or(style.size * style.leading);
    for (double value :
         {style.size, style.leading, style.tracking, lineHeight, style.paragraphSpacing.value_or(0),
          style.indent.value_or(0), style.wordSpacing.value_or(0)}) {
        if (!inRange(value)) return false;
    }
    // Tracking, indent and the spacings may be zero or negative, but these two may not. A leading
    // of 0 fails here unless the style sets its own line height.
    if (!(style.size > 0) || !(lineHeight > 0)) return false;
    // Every axis value is checked, even under a code that axes() later drops for lack of a valid
    // tag.
    for (const auto& [code, value] : style.axes) {
        if (!inRange(value)) return false;
    }
    return true;
}

std::vector<AssetAxis> installedAxes(const Font& font) {
    std::vector<AssetAxis> result;
    for (const VariationAxis& axis : font.variationAxes()) {
        if (auto text = tag(axis.tag))
            result.push_back({*text, axis.minimum, axis.maximum, axis.defaultValue});
    }
    return result;
}

void setUuidSource(UuidSource source) {
    std::lock_guard lock(uuidSourceMutex);
    uuidSource = std::move(source);
}

std::vector<PackageFile> package(const std::string& title, const CopyOnWriteVector<TypeBoard>& boards,
                                 const std::vector<CatalogFamily>& catalog) {
    // One invalid board refuses the whole export; none is skipped silently.
    if (boards.empty() ||
        std::any_of(boards.begin(), boards.end(), [](const TypeBoard& b) { return !b.isValid(); })) {
        throw Error(errorDomain, "Add a valid typeboard before exporting a handoff.", invalidBoards);
    }
    Files::Input input;
    input.title = title;
    input.boards = boards;
    input.entries = entries(boards);
    if (input.entries.empty()) {
        throw Error(errorDomain, "There are no visible text styles to export.", noTextStyles);
    }
    // Runs before any font is looked up, so the generators receive no infinite, NaN or oversized
    // style value.
    for (const Entry& entry : input.entries) {
        if (!validValues(entry.style)) {
            throw Error(
                errorDomain,
                "A text style contains invalid or out-of-range values. Check its size, spacing and variable "
                "axes before exporting.",
                invalidValues);
        }
    }
    input.assets = assets(input.entries, catalog);
    for (const FontAsset& asset : input.assets.assets) {
        // The three lists are matched to the assets by index, so an asset without a face still
        // adds a blank to each; leaving one out would shift the data of every later asset.
        if (!asset.face) {
            input.axes.emplace_back();
            input.metrics.emplace_back();
            input.localNames.emplace_back();
            continue;
        }
        const std::shared_ptr<const Font> font = TextEngine::font(asset.name, 1000);
        input.axes.push_back(installedAxes(*font));
        // The descent changes sign because AssetMetrics counts it as positive below the baseline:
        // -200 becomes 200.
        input.metrics.push_back(Files::AssetMetrics{font->ascent(), font->capHeight(), -font->descent(),
                                                    lineGap(*font), font->xHeight()});
        const std::optional<FontFile> file = TextEngine::faceFile(asset.name);
        input.localNames.push_back(file ? TextEngine::localNames(*file) : std::vector<std::string>{});
    }
    for (const Entry& entry : input.entries) {
        // The optional is read without a check because assets() made an asset for every font name
        // in these same entries.
        input.styles.push_back(*resolved(entry, input.assets));
        const FontAsset* asset = input.assets.find(entry.style.fontName);
        input.probes.push_back(asset && asset->face ? probeOf(entry) : std::nullopt);
    }

    // Made once and used twice, so the specimen embeds exactly the text of typography.css.
    const std::string styleSheet = Files::styleSheet(input);
    return {
        {"typography.css", styleSheet},
        {"tailwind.theme.css", Files::tailwindTheme(input)},
        {"tailwind.config.cjs", Files::tailwindConfig(input)},
        {"tokens.json", Files::tokens(input)},
        {"fonts.json", Files::fontManifest(input)},
        {"Typography.swift", Files::swiftSource(input)},
        {"Typography.kt", Files::kotlinSource(input)},
        {"index.html", Files::specimen(input, styleSheet)},
        {"preload.html", Files::preload(input)},
        {"README.md", Files::readme(input)},
    };
}

std::filesystem::path write(const std::string& title, const CopyOnWriteVector<TypeBoard>& boards,
                            const std::vector<CatalogFamily>& catalog, const std::filesystem::path& parent) {
    const std::vector<PackageFile> files = package(title, boards, catalog);

    // O_NOFOLLOW refuses a parent whose last component is a symbolic link. Creating the staging
    // folder and clearing it go through this descriptor, so they stay with the folder opened here
    // even if its path changes.
    const FileDescriptor folder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) {
        throw fileError(
            "The folder \"" + parent.filename().string() + "\" could not be opened for the handoff", errno);
    }
    const std::string uuid = nextUuid();
    const std::string staging = ".Glyphmere-Handoff-" + uuid;
    const std::string final = "Glyphmere-Handoff-" + uuid.substr(0, 8);
    // mkdirat fails on an existing name, so past this point the staging folder is known to be this
    // export's own and may be removed.
    if (::mkdirat(folder.get(), staging.c_str(), 0755) != 0) {
        throw fileError("The handoff folder could not be created in \"" + parent.filename().string() + "\"",
                        errno);
    }

    // Only what this export made is removed again; anything else keeps the folder in place.
    bool fontsMade = false;
    std::vector<std::string> written;
    // Files go first, then "fonts", then the folder itself, since AT_REMOVEDIR removes only empty
    // folders. Results are ignored so that the first error remains the one reported.
    auto removeStaging = [&] {
        const FileDescriptor inside(
            ::openat(folder.get(), staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inside.get() >= 0) {
            for (const std::string& name : written) ::unlinkat(inside.get(), name.c_str(), 0);
            if (fontsMade) ::unlinkat(inside.get(), "fonts", AT_REMOVEDIR);
        }
        ::unlinkat(folder.get(), staging.c_str(), AT_REMOVEDIR);
    };
    try {
        const std::filesystem::path stagingPath = parent / staging;
        {
            const FileDescriptor inside(
                ::openat(folder.get(), staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (inside.get() < 0 || ::mkdirat(inside.get(), "fonts", 0755) != 0) {
                throw fileError("The folder \"fonts\" of the handoff could not be created", errno);
            }
            // Set only after the folder was made. It stays empty in the package, as the user
            // supplies the font files.
            fontsMade = true;
        }
        for (const PackageFile& file : files) {
            // Noted before the write, so that a file left by a failed write is removed too; a name
            // that never came to exist does no harm there.
            written.push_back(file.name);
            AtomicFile::write(stagingPath / file.name, file.text);
        }
        // The last step inside the try block: a failed rename still clears the staging folder, and
        // the final name appears only once every file is written.
        StagedExportFolder::commit(folder.get(), parent, staging, final, "The handoff folder");
    } catch (...) {
        removeStaging();
        throw;
    }
    return parent / final;
}

FolderPanel exportPanel() {
    return {"Export developer handoff", "Export handoff",
            "All canvases → CSS, Tailwind, tokens, SwiftUI, Compose and an HTML specimen. Font files are not "
            "included; licensed assets must be supplied separately."};
}

void selectFolder(const std::string& title, const CopyOnWriteVector<TypeBoard>& boards,
                  const std::vector<CatalogFamily>& catalog, const FolderChooser& chooser,
                  std::function<void(SelectionOutcome)> done) {
    // The chooser may answer long after this function has returned, so the callback holds its own
    // copies of the title, boards and catalogue instead of references.
    chooser(exportPanel(),
            [title, boards, catalog, done = std::move(done)](std::optional<std::filesystem::path> chosen) {
                SelectionOutcome outcome;
                // A cancelled choice leaves both fields of the outcome empty, which is how the
                // receiver tells it from a failure.
                if (chosen) {
                    try {
                        outcome.folder = write(title, boards, catalog, *chosen);
                    } catch (const Error& error) {
                        outcome.error = error;
                    }
                }
                // Called outside the try block, so an error thrown by the receiver is not mistaken
                // for one of the export.
                done(std::move(outcome));
            });
}

}  // namespace glyphmere::DeveloperHandoff
