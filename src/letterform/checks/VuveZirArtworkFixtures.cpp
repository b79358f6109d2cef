/*
 * Builds the test artworks as text and bytes and writes them into a folder, the later ones made
 * from the earlier ones. writeFixtures first writes each SVG with a PNG rendering, then loads the
 * practice PNGs back, traces and labels them, and draws the result with its suggestions as review
 * sheets. The finished alphabet PNG then becomes the preview inside a ZIP container that is
 * assembled field by field. The order matters, because the review sheets and the container are
 * made from PNGs already on disk.
 */
#include <fcntl.h>
#include <plist/plist.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <system_error>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/checks/VuveZirArtworkChecks.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/ImageDecoding.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere::VuveZirArtworkChecks {

namespace fs = std::filesystem;

// The order is part of the contract: the sheet is laid out by index, and the alphabet checks label
// region k with entry k. y grows downwards, with capitals running from about 15 to a baseline at
// 110; the tail of Q goes on to 118.
const std::array<std::pair<std::string_view, std::string_view>, 26> alphabetPaths = {{
    {"A", "M10 110 L50 15 L90 110 M27 73 H73"},
    {"B", "M15 110 V15 H52 C98 15 98 61 52 61 H15 M52 61 C102 61 102 110 52 110 H15"},
    {"C", "M85 27 C20 -10 -10 85 48 110 Q70 119 87 101"},
    {"D", "M15 110 V15 H45 C109 15 109 110 45 110 Z"},
    {"E", "M85 15 H15 V110 H85 M15 60 H68"},
    {"F", "M85 15 H15 V110 M15 60 H68"},
    {"G", "M85 27 C20 -10 -10 85 48 110 Q70 119 87 101 V66 H58"},
    {"H", "M15 15 V110 M85 15 V110 M15 60 H85"},
    {"I", "M20 15 H80 M50 15 V110 M20 110 H80"},
    {"J", "M25 15 H85 M68 15 V85 Q68 129 20 103"},
    {"K", "M15 15 V110 M85 15 L15 68 M43 47 L87 110"},
    {"L", "M15 15 V110 H85"},
    {"M", "M10 110 V15 L50 70 L90 15 V110"},
    {"N", "M15 110 V15 L85 110 V15"},
    {"O", "M50 15 C-3 15 -3 110 50 110 C103 110 103 15 50 15 Z"},
    {"P", "M15 110 V15 H53 C101 15 101 65 53 65 H15"},
    {"Q", "M50 15 C-3 15 -3 110 50 110 C103 110 103 15 50 15 Z M60 85 L93 118"},
    {"R", "M15 110 V15 H53 C101 15 101 65 53 65 H15 M53 65 L90 110"},
    {"S", "M85 26 C40 -8 -14 48 50 62 C116 77 71 137 15 101"},
    {"T", "M10 15 H90 M50 15 V110"},
    {"U", "M15 15 V78 C15 123 85 123 85 78 V15"},
    {"V", "M10 15 L50 110 L90 15"},
    {"W", "M8 15 L27 110 L50 57 L73 110 L92 15"},
    {"X", "M12 15 L88 110 M88 15 L12 110"},
    {"Y", "M10 15 L50 65 L90 15 M50 65 V110"},
    {"Z", "M15 15 H85 L15 110 H85"},
}};

namespace {

constexpr const char* svgRoot = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
constexpr const char* sourceInk = "#222222";
constexpr const char* suggestedInk = "#596875";
constexpr const char* anchorInk = "#0088ee";

// The shortest text that reads back as the same double, always with a fraction.
std::string coordinate(double value) {
    std::string text = NumberFormat::shortest(value);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// ZIP fields are little-endian, so the low byte goes first whatever the host's byte order: 20
// becomes the bytes 14 00 in hexadecimal. Bits above the sixteenth are dropped.
void putU16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void putU32(std::string& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// Raw deflate of the bytes: zlib's level-1 stream without its 2-byte header and 4-byte trailer.
std::string rawDeflated(const std::string& data) {
    // compressBound gives the worst-case size, so the buffer is large enough; compress2 then
    // lowers length to the bytes really produced.
    uLongf length = compressBound(data.size());
    std::string buffer(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(buffer.data()), &length,
                  reinterpret_cast<const Bytef*>(data.data()), data.size(), 1) != Z_OK ||
        length < 6)
        throw Error(ErrorDomain::file, "An archive entry could not be compressed.");
    // ZIP method 8 wants bare deflate data, as the ZIP headers carry their own checksum. A 50-byte
    // zlib stream leaves the 44 bytes from offset 2; the check for at least 6 keeps the
    // subtraction from wrapping round.
    return buffer.substr(2, length - 6);
}

// Writes the bytes in place (created or truncated), not atomically.
void writeFile(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Takes the code as an argument so that a caller can pass an errno saved before another system
    // call changes it.
    const auto failure = [&path](int code) {
        return Error(ErrorDomain::file,
                     "The file \"" + path.filename().string() + "\" could not be written (" +
                         std::generic_category().message(code) + ").",
                     code);
    };
    if (fd < 0) throw failure(errno);
    std::size_t written = 0;
    // write may take only part of the bytes, so the loop goes on from the offset reached. Empty
    // input skips it and leaves an empty file.
    while (written < bytes.size()) {
        const ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
            // close may overwrite errno, so the code is saved first. A result of zero sets no
            // errno and is reported as EIO; trying again could loop without end.
            const int code = result < 0 ? errno : EIO;
            ::close(fd);
            throw failure(code);
        }
        written += static_cast<std::size_t>(result);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) throw failure(errno);
}

std::string pngOf(const RasterImage& image, const fs::path& path) {
    std::optional<std::string> bytes = ImageDecoding::pngData(image);
    if (!bytes)
        throw Error(ErrorDomain::file,
                    "The picture \"" + path.filename().string() + "\" could not be encoded as PNG.");
    return std::move(*bytes);
}

// The SVG text as "<stem>.svg" and its rendering as "<stem>.png".
void writeArtwork(const fs::path& folder, const std::string& stem, std::string_view svg) {
    // The SVG goes first; if rendering or encoding then throws, it stays in the folder without a
    // new PNG.
    writeFile(folder / (stem + ".svg"), svg);
    const fs::path png = folder / (stem + ".png");
    writeFile(png, pngOf(VuveZirArtworkReader::svgImage(svg), png));
}

// One cell of the review sheet: the glyph's outline filled with the ink, then its nodes.
void appendGlyph(std::string& svg, const VuveZirGlyph& glyph, const char* ink, std::size_t position) {
    const double width = glyph.resolvedDesignWidth();
    const std::vector<VuveZirVectorPath> contours = VuveZirVectorMath::paths(glyph);
    // Cells are 150 × 175 with 8 to a row: position 9 is column 1 of row 1, moved to (165, 185).
    // The scale of 0.15 brings 1000 glyph units to 150 on the sheet, so a dot's radius of 9
    // becomes 1.35.
    svg += "<g transform=\"translate(" + std::to_string(position % 8 * 150 + 15) + " " +
           std::to_string(position / 8 * 175 + 10) + ") scale(0.15)\"><path d=\"";
    // The contours share one path element, so counters can be cut out of the fill; as separate
    // paths they would be painted as solid shapes.
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (i > 0) svg += ' ';
        svg += contours[i].svg(width);
    }
    svg += "\" fill=\"" + std::string(ink) + "\"/>";
    for (const VuveZirVectorPath& contour : contours) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            // Node points are fractions with y upwards, while SVG's y runs down, so y is flipped:
            // with a width of 0.5 the point (0.25, 0.75) becomes cx 125.0 and cy 250.0. The dots
            // follow the path so that they lie on top of the ink.
            svg += "<circle cx=\"" + coordinate(node.point.x * width * 1000) + "\" cy=\"" +
                   coordinate((1 - node.point.y) * 1000) + "\" r=\"9\" fill=\"" + anchorInk + "\"/>";
        }
    }
    svg += "</g>";
}

}  // namespace

std::string alphabetSVG() {
    std::string svg =
        std::string(svgRoot) +
        "width=\"1050\" height=\"640\" viewBox=\"0 0 1050 640\"><g fill=\"none\" stroke=\"black\" "
        "stroke-width=\"12\" stroke-linecap=\"round\" stroke-linejoin=\"round\">";
    for (std::size_t i = 0; i < alphabetPaths.size(); ++i) {
        // Index 25, the Z, lands in column 4 of row 3, at (620, 500). Equal cells let the same
        // sheet serve the grid import as well as letter detection.
        svg += "<g transform=\"translate(" + std::to_string(i % 7 * 150 + 20) + " " +
               std::to_string(i / 7 * 160 + 20) + ")\"><path d=\"" + std::string(alphabetPaths[i].second) +
               "\"/></g>";
    }
    svg += "</g></svg>";
    return svg;
}

const std::string& handwritingSVG() {
    // A function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid until the program ends.
    static const std::string copy(VuveZirExamples::handwritingSVG);
    return copy;
}

const std::string& bubbleSVG() {
    static const std::string copy(VuveZirExamples::bubbleSVG);
    return copy;
}

std::string archive(const std::vector<std::pair<std::string, std::string>>& entries, bool compressed) {
    // out takes each entry's local header and data, directory the matching central records, which
    // a ZIP keeps together behind the last entry. Sizes and offsets must fit 32 bits, name lengths
    // and the entry count 16 bits, since no ZIP64 records are written.
    std::string out, directory;
    for (const auto& [name, data] : entries) {
        // Taken before the header is added, so it points at the header's signature. After a first
        // entry with a 16-byte name and 200 stored bytes, the second offset is 30 + 16 + 200 =
        // 246.
        const auto offset = static_cast<std::uint32_t>(out.size());
        // The checksum covers the original data even when the entry is compressed, because ZIP
        // defines it over the inflated bytes.
        const auto crc =
            static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
        const std::string stored = compressed ? rawDeflated(data) : data;
        const std::uint16_t method = compressed ? 8 : 0;
        const auto storedSize = static_cast<std::uint32_t>(stored.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameLength = static_cast<std::uint16_t>(name.size());

        // In little-endian order this reads "PK" followed by the bytes 3 and 4, the mark of a
        // local header. Both sizes are already known, so they stand in the header and no data
        // descriptor has to follow the data.
        putU32(out, 0x04034B50);
        putU16(out, 20);  // version needed
        putU16(out, 0);   // flags
        putU16(out, method);
        putU16(out, 0);  // modification time
        putU16(out, 0);  // modification date
        putU32(out, crc);
        putU32(out, storedSize);
        putU32(out, size);
        putU16(out, nameLength);
        putU16(out, 0);  // extra field
        out += name;
        out += stored;

        // The central record repeats the local fields, which must agree, and adds the offset by
        // which readers find the entry.
        putU32(directory, 0x02014B50);
        putU16(directory, 20);  // version made by
        putU16(directory, 20);  // version needed
        putU16(directory, 0);   // flags
        putU16(directory, method);
        putU16(directory, 0);  // modification time
        putU16(directory, 0);  // modification date
        putU32(directory, crc);
        putU32(directory, storedSize);
        putU32(directory, size);
        putU16(directory, nameLength);
        putU16(directory, 0);  // extra field
        putU16(directory, 0);  // comment
        putU16(directory, 0);  // disk number start
        putU16(directory, 0);  // internal attributes
        putU32(directory, 0);  // external attributes
        putU32(directory, offset);
        directory += name;
    }
    // Must be taken before the directory is appended, as the end record needs the position where
    // the directory starts.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    const auto count = static_cast<std::uint16_t>(entries.size());
    out += directory;
    // The end record closes the archive with 22 bytes; for an empty entry list it is the whole
    // output.
    putU32(out, 0x06054B50);
    putU16(out, 0);  // this disk
    putU16(out, 0);  // disk with the central directory
    putU16(out, count);
    putU16(out, count);
    putU32(out, static_cast<std::uint32_t>(directory.size()));
    putU32(out, directoryOffset);
    putU16(out, 0);  // comment
    return out;
}

std::string documentArchive() {
    // Owns the whole tree: items put into a dictionary or array belong to it, so freeing the root
    // frees them too, also when an error is thrown.
    const std::unique_ptr<void, void (*)(plist_t)> root(plist_new_dict(), plist_free);
    plist_dict_set_item(root.get(), "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_dict_set_item(root.get(), "$version", plist_new_uint(100000));
    // The frame of a keyed archive without drawing data: a single "$null" object and an empty
    // "$top".
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    plist_dict_set_item(root.get(), "$objects", objects);
    plist_dict_set_item(root.get(), "$top", plist_new_dict());
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    if (bytes == nullptr || length == 0)
        throw Error(ErrorDomain::file, "The synthetic Procreate document could not be serialised.");
    // Copied by length because the binary format contains zero bytes, which would cut a C string
    // short. The buffer was allocated by libplist and goes back through its own free function.
    std::string result(bytes, length);
    plist_to_bin_free(bytes);
    return result;
}

std::string reviewSheet(const VuveZirProject& project, std::string_view letters,
                        const VuveZirStarterProposal& suggestions) {
    std::string svg = std::string(svgRoot) +
                      "width=\"1200\" height=\"540\" viewBox=\"0 0 1200 540\">"
                      "<rect width=\"1200\" height=\"540\" fill=\"white\"/>";
    // Positions run on through both groups. "nopij" gives 5 + 12 = 17 cells, so the last one
    // starts a third row; the 1200 × 540 sheet has room for three rows, or 24 cells.
    const std::string characters = std::string(letters) + std::string(suggestionLetters);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string character(1, characters[i]);
        const VuveZirGlyph* drawn = VuveZirDesign::findGlyph(project.glyphs, character);
        // Source artwork wins over a suggestion, and a glyph without artwork counts as absent. If
        // neither exists the index still moves on, so later letters keep their cells.
        if (drawn != nullptr && drawn->hasArtwork()) {
            appendGlyph(svg, *drawn, sourceInk, i);
        } else if (const auto suggested = suggestions.glyphs.find(character);
                   suggested != suggestions.glyphs.end()) {
            appendGlyph(svg, suggested->second, suggestedInk, i);
        }
    }
    svg += "</svg>";
    return svg;
}

std::string readme() {
    // The size must equal the number of lines: a larger one would leave empty views at the end and
    // add blank lines. The suggestion letters and the 7 × 4 grid are repeated here as plain text
    // and must be kept in step with suggestionLetters and alphabetSVG.
    static constexpr std::array<std::string_view, 11> lines = {
        "Dizivadevu Vodazi artwork import fixtures",
        "",
        "alphabet-A-Z.svg / .png — Original geometric A–Z artwork, left to right in four rows. Use Detect "
        "letters and Apply order → A–Z, or Grid sheet with 7 columns / 4 rows. Review all 26 outlines, then "
        "import into a new project.",
        "single-O.svg / .png — A single letter with an open counter. Choose Single letter, label O and "
        "inspect "
        "the white hole.",
        "detached-ij!.svg / .png — Tests detached dots and a descender. The order is ij!.",
        "handwriting-nopij.svg / .png — Uneven handwriting with slanted stems, a p descender, and offset "
        "detached i/j dots. Order: nopij.",
        "bubble-BO.svg / .png — Original thick, irregular bubble letters with two B counters and one O "
        "counter. Order: BO.",
        "*-editable.svg / .png — Imported letters followed by CDEGQabcdhmu suggestions. Blue dots mark "
        "editing anchors; dark ink is source artwork, slate ink is suggested. This is a visual review aid, "
        "not ground truth for missing-letter design.",
        "synthetic-preview.procreate — A synthetic ZIP container with Document.archive and an embedded "
        "flattened PNG, matching the supported Procreate preview layout. It is an importer fixture, not a "
        "document produced or editable by Procreate; it does not validate every Procreate version or native "
        "layer codec.",
        "",
        "The SVG and PNG artwork here is original test geometry. No installed font outlines or user projects "
        "were used.",
    };
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

void writeFixtures(const fs::path& folder, std::ostream& out) {
    AtomicFile::createFolder(folder);

    const std::pair<std::string, std::string> documents[] = {
        {"alphabet-A-Z", alphabetSVG()},
        {"single-O", std::string(singleSVG)},
        {"detached-ij!", std::string(dottedSVG)},
        {"handwriting-nopij", handwritingSVG()},
        {"bubble-BO", bubbleSVG()},
    };
    for (const auto& [stem, svg] : documents) writeArtwork(folder, stem, svg);

    for (const auto& [stem, letters] : practiceSets) {
        const std::string name(stem);
        const VuveZirArtworkSource source = VuveZirArtworkReader::load(folder / (name + ".png"));
        VuveZirArtworkScan scan = VuveZirArtworkEngine::scan(source, VuveZirArtworkOptions{}, false);
        // Labels go by position, so a count that differs from the letters would misname glyphs or
        // index out of range. Such a set gets no review sheet, and writing goes on with the rest.
        if (scan.regions.size() != letters.size()) continue;
        for (std::size_t k = 0; k < letters.size(); ++k)
            scan.regions[k].character = std::string(1, letters[k]);
        const VuveZirProject project = VuveZirArtworkEngine::project(scan, name, std::nullopt, false, true);
        const VuveZirStarterProposal suggestions = VuveZirStarterAssist::propose(project, true, true);
        writeArtwork(folder, name + "-editable", reviewSheet(project, letters, suggestions));
    }

    // Read back from disk, so the preview equals the alphabet PNG byte for byte and holds the same
    // 26 letters.
    const std::string preview =
        GlyphmereInputFile::read(folder / "alphabet-A-Z.png", VuveZirArtworkReader::maximumFileBytes);
    // Document.archive must stay first and uncompressed: the integrity check flips byte 100 of
    // this file and relies on it lying in that entry's data.
    writeFile(folder / "synthetic-preview.procreate",
              archive({{"Document.archive", documentArchive()}, {"QuickLook/Thumbnail.png", preview}}));

    AtomicFile::write(folder / "README.txt", readme());
    // Reached only when the writes before it have succeeded.
    out << "Wrote artwork import fixtures to " << folder.string() << '\n' << std::flush;
}

}  // namespace glyphmere::VuveZirArtworkChecks
