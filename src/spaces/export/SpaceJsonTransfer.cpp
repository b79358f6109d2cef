/*
 * Carries one design space to a JSON file and back. Export runs from write through encode to an
 * atomic file write. Import runs from read through decode to renewed, so names and typeboards are
 * checked before fresh ids are given out. Keeping the name distinct from existing spaces is a
 * separate step, namedApart, which read does not take because it has no list of those spaces.
 * Failures travel as Error, and the functions share no state.
 */
#include "spaces/export/SpaceJsonTransfer.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "platform/AtomicFile.hpp"
#include "platform/FileNameComponent.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/ImportedName.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::SpaceJsonTransfer {

// Canvases are copied into one flat list in board order, so the report no longer tells which
// typeboard a canvas came from. One board with three canvases gives the scope "Space “Menu” with 1
// typeboard and 3 canvases".
StudioTransferReport transferReport(StudioTransferReport::Format format, const DesignSpace& space,
                                    std::set<std::string> availableFonts) {
    StudioTransferReport report;
    report.format = format;
    for (const TypeBoard& board : space.boards) {
        report.directions.insert(report.directions.end(), board.directions.begin(), board.directions.end());
    }
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    report.scope = "Space \u201C" + space.displayName() + "\u201D with " +
                   counted(space.boards.size(), "typeboard", "typeboards") + " and " +
                   counted(report.directions.size(), "canvas", "canvases");
    report.availableFonts = std::move(availableFonts);
    return report;
}

std::string suggestedName(const DesignSpace& space) {
    return fileNameComponent(space.name, extension, "Untitled space");
}

// Conversion and dump both sit inside the try, so a Json::exception from either leaves as a
// json-domain Error carrying the library's text.
std::string encode(const DesignSpace& space) {
    try {
        return JsonEncoder::escapingRawControls(Json(space).dump());
    } catch (const Json::exception& failure) {
        throw Error(ErrorDomain::json,
                    std::string("The space could not be encoded (") + failure.what() + ").");
    }
}

void write(const DesignSpace& space, const std::filesystem::path& path) {
    // The argument is evaluated first, so a space that cannot be encoded throws before the file
    // write begins.
    AtomicFile::write(path, encode(space));
}

// Name checks come before the validity check, so a file that fails both is reported by its name.
// The space is returned with the ids it was stored under.
DesignSpace decode(std::string_view bytes) {
    DesignSpace space;
    try {
        space = JsonCoding::parse(bytes, "Space JSON file").get<DesignSpace>();
    } catch (const Json::exception& failure) {
        throw Error(ErrorDomain::json,
                    std::string("The file is not a valid Space JSON file (") + failure.what() + ").");
    }
    using ImportedName::check;
    check(space.name, "space");
    for (const TypeBoard& board : space.boards) {
        check(board.name, "typeboard");
        for (const TypeDirection& direction : board.directions) check(direction.name, "canvas");
        // A board without checkpoints is treated as one with an empty list.
        for (const DirectionCheckpoint& checkpoint :
             board.checkpoints.value_or(std::vector<DirectionCheckpoint>{}))
            check(checkpoint.direction.name, "checkpoint's canvas");
    }
    for (const TypeBoard& board : space.boards) {
        if (!board.isValid()) {
            throw Error(ErrorDomain::file,
                        "The file couldn\u2019t be opened because it isn\u2019t in the correct format.", 259);
        }
    }
    return space;
}

DesignSpace renewed(DesignSpace space) {
    space.id = makeUuid();
    for (TypeBoard& board : space.boards) {
        board.id = makeUuid();
        // Starts empty, so a stored selection that matches no canvas of the board ends as no
        // selection.
        std::optional<std::string> selected;
        // Each canvas keeps everything but its id, its place on the board included; the
        // selected canvas stays selected under its new id.
        for (TypeDirection& direction : board.directions) {
            std::string renewedID = makeUuid();
            // Must compare before the next line overwrites the old id, the one thing that links
            // the selection to its canvas.
            if (board.selectedDirection == direction.id) selected = renewedID;
            direction.id = std::move(renewedID);
        }
        board.selectedDirection = std::move(selected);
    }
    return space;
}

namespace {

// The first `count` characters (code points of UTF-8) of the text.
std::string firstCharacters(const std::string& text, std::size_t count) {
    // Bytes of the form 10xxxxxx continue a character, so the cut falls just before a lead byte.
    // For "é!" and a count of 1, the bytes are C3 A9 21: C3 is counted, A9 is skipped and 21 ends
    // the text after two bytes.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == count)
            return text.substr(0, i);
    return text;
}

// Counts lead bytes just as firstCharacters does; the two must agree for the room computed in
// nameApart to hold.
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Tries candidates until taken refuses one, so taken must turn false at some point or the loop
// does not end. With "Menu" and "Menu copy" in use, "Menu" becomes "Menu copy copy".
std::string nameApart(const std::string& name, const std::function<bool(const std::string&)>& taken,
                      bool* shortened) {
    if (shortened) *shortened = false;
    if (!taken(name)) return name;
    for (std::string suffix = " copy";; suffix += " copy") {
        // The name is cut short where the copies would take it past the longest name.
        const std::size_t room = maximumNameLength > suffix.size() ? maximumNameLength - suffix.size() : 0;
        // The suffix is plain ASCII, so its byte size is also its character count. Under a limit
        // of 1,000, " copy" leaves room for 995 characters of the name.
        const std::string kept = characterCount(name) > room ? firstCharacters(name, room) : name;
        if (taken(kept + suffix)) continue;
        // Kept is a prefix of the name, so a smaller byte size means that it was cut.
        if (shortened) *shortened = kept.size() < name.size();
        return kept + suffix;
    }
}

// Spaces are compared by shown name, and one with the same id is passed over so that a space does
// not clash with itself.
DesignSpace namedApart(DesignSpace space, const std::vector<DesignSpace>& existing, bool* shortened) {
    space.name = nameApart(
        space.displayName(),
        [&](const std::string& name) {
            return std::any_of(existing.begin(), existing.end(), [&](const DesignSpace& other) {
                return other.id != space.id && other.displayName() == name;
            });
        },
        shortened);
    return space;
}

DesignSpace read(const std::filesystem::path& path) {
    try {
        return renewed(decode(GlyphmereInputFile::read(path, maximumBytes)));
    } catch (const Error& failure) {
        // Puts the prefix on an Error from reading or decoding alike; other exception types pass
        // through without it.
        throw failure.prefixed(importPrefix);
    }
}

}  // namespace glyphmere::SpaceJsonTransfer
