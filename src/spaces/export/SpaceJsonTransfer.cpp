#include "spaces/export/SpaceJsonTransfer.hpp"

#include <algorithm>

#include "platform/AtomicFile.hpp"
#include "platform/FileNameComponent.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::SpaceJsonTransfer {

namespace {

// Refuses a name longer than maximumNameLength characters or holding a control character
// other than tab and newline (C0, DEL and C1; NUL included). Counts code points of UTF-8.
void checkName(const std::string& name, const char* field) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if ((byte & 0xC0) != 0x80) ++characters;
        const bool c0 = byte < 0x20 && byte != '\t' && byte != '\n';
        // C1 controls are U+0080–U+009F: 0xC2 followed by 0x80–0x9F.
        const bool c1 = byte == 0xC2 && i + 1 < name.size() &&
                        static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (c0 || byte == 0x7F || c1)
            throw Error(ErrorDomain::inputFile,
                        std::string("The ") + field +
                            " name holds a control character (of them only tab and newline are allowed).");
    }
    if (characters > maximumNameLength)
        throw Error(ErrorDomain::inputFile, std::string("The ") + field + " name is longer than " +
                                                maximumNameLengthText + " characters.");
}

}  // namespace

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

std::string encode(const DesignSpace& space) {
    try {
        return JsonEncoder::escapingRawControls(Json(space).dump());
    } catch (const Json::exception& failure) {
        throw Error(ErrorDomain::json,
                    std::string("The space could not be encoded (") + failure.what() + ").");
    }
}

void write(const DesignSpace& space, const std::filesystem::path& path) {
    AtomicFile::write(path, encode(space));
}

DesignSpace decode(std::string_view bytes) {
    DesignSpace space;
    try {
        space = JsonCoding::parse(bytes, "Space JSON file").get<DesignSpace>();
    } catch (const Json::exception& failure) {
        throw Error(ErrorDomain::json,
                    std::string("The file is not a valid Space JSON file (") + failure.what() + ").");
    }
    checkName(space.name, "space");
    for (const TypeBoard& board : space.boards) {
        checkName(board.name, "typeboard");
        for (const TypeDirection& direction : board.directions) checkName(direction.name, "canvas");
        for (const DirectionCheckpoint& checkpoint :
             board.checkpoints.value_or(std::vector<DirectionCheckpoint>{}))
            checkName(checkpoint.direction.name, "checkpoint's canvas");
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
        for (TypeDirection& direction : board.directions) direction = direction.copy(direction.name);
        board.selectedDirection.reset();
    }
    return space;
}

DesignSpace namedApart(DesignSpace space, const std::vector<DesignSpace>& existing) {
    const auto shown = [&](const std::string& name) {
        return std::any_of(existing.begin(), existing.end(), [&](const DesignSpace& other) {
            return other.id != space.id && other.displayName() == name;
        });
    };
    if (!shown(space.displayName())) return space;
    std::string name = space.displayName() + " copy";
    while (shown(name)) name += " copy";
    space.name = std::move(name);
    return space;
}

DesignSpace read(const std::filesystem::path& path) {
    try {
        return renewed(decode(GlyphmereInputFile::read(path, maximumBytes)));
    } catch (const Error& failure) {
        throw failure.prefixed(importPrefix);
    }
}

}  // namespace glyphmere::SpaceJsonTransfer
