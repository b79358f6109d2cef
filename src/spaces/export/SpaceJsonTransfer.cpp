#include "spaces/export/SpaceJsonTransfer.hpp"

#include <algorithm>

#include "platform/AtomicFile.hpp"
#include "platform/FileNameComponent.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/ImportedName.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::SpaceJsonTransfer {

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
    using ImportedName::check;
    check(space.name, "space");
    for (const TypeBoard& board : space.boards) {
        check(board.name, "typeboard");
        for (const TypeDirection& direction : board.directions) check(direction.name, "canvas");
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
