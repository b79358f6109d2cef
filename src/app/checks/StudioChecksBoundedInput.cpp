/*
 * Checks that the file reader honours its byte limit and that three kinds of saved file are left
 * alone when their path is a symbolic link. A table gives each linked file its name, row number,
 * content and a function that opens it with the matching store. One loop then makes the link,
 * tries the plain reader, tries the store and finally compares the link's target with what was
 * written.
 */
#include "app/checks/StudioChecksBoundedInput.hpp"

#include <filesystem>
#include <functional>
#include <system_error>

#include "letterform/store/VuveZirState.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/store/StudioState.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {

// Reports whether the read threw an Error; the content of a successful read is discarded.
// Exceptions of other types pass through and end the group.
bool readRefused(const fs::path& file, std::int64_t limit) {
    try {
        GlyphmereInputFile::read(file, limit);
    } catch (const Error&) {
        return true;
    }
    return false;
}

struct LinkedFile {
    const char* name;
    int check;
    // Content of the target: the JSON of a default state of the matching type, so that a refusal
    // comes from the link and not from malformed data.
    std::string bytes;
    // Opens the link and records whether it is blocked and whether it took a change.
    std::function<void(const fs::path& link, BoundedInputValues& values)> open;
};

}  // namespace

const Rows<BoundedInputValues>& boundedInputRows() {
    using V = BoundedInputValues;
    // Shared by the three store rows. Both halves are needed: a store that reports itself blocked
    // but still accepts a change fails.
    auto preserved = [](const V& v) { return v.readBlocked && !v.changeAccepted; };
    static const Rows<V> rows(
        "bounded input",
        {
            {1190, "A file at the input limit must remain readable",
             [](const V& v) { return v.atLimit == "abcd"; }},
            {1194, "Input readers must stop at the byte limit",
             [](const V& v) { return v.overLimitRefused; }},
            {1210, "Imported files must reject symbolic links", [](const V& v) { return v.linkRefused; }},
            {1214, "Spaces must preserve a linked saved file", preserved},
            {1217, "Library must preserve a linked saved file", preserved},
            {1220, "Dizivadevu Vodazi must preserve a linked saved file", preserved},
            {1223, "A linked file target changed",
             [](const V& v) { return v.targetBytes == v.writtenBytes; }},
        });
    return rows;
}

void boundedInputGroup(Run& run) {
    const Rows<BoundedInputValues>& rows = boundedInputRows();
    BoundedInputValues values;
    const fs::path root = run.fixtureRoot();

    const fs::path bounded = root / "bounded-input.json";
    writeFile(bounded, "abcd");
    // The limit is inclusive. Four bytes with a limit of 4 are returned whole, while the same file
    // with a limit of 3 is refused.
    values.atLimit = GlyphmereInputFile::read(bounded, 4);
    rows.check(1190, values);
    values.overLimitRefused = readRefused(bounded, 3);
    rows.check(1194, values);

    const fs::path folder = root / "linked-saved-files";
    std::error_code error;
    fs::create_directories(folder, error);
    // Tests the error code and not the return value, because create_directories also returns false
    // when the folder already exists.
    if (error)
        throw Error(ErrorDomain::posix,
                    "The folder \"linked-saved-files\" could not be created: " + error.message() + ".",
                    error.value());

    const LinkedFile files[] = {
        {"spaces.json", 1214, Json(StudioState{}).dump(),
         [](const fs::path& link, BoundedInputValues& v) {
             // The store is local to the function, so it is destroyed before the target is read
             // back. Here a returned id counts as an accepted change; the other two entries try
             // save() instead.
             StudioStore store(link);
             v.readBlocked = store.readBlocked();
             v.changeAccepted = store.addSpace("Should fail").has_value();
         }},
        {"library.json", 1217, Json(SavedLibrary{}).dump(),
         [](const fs::path& link, BoundedInputValues& v) {
             Library library(link);
             v.readBlocked = library.librarySaveBlocked();
             v.changeAccepted = library.save();
         }},
        {"vuve-zir.json", 1220, Json(VuveZirState{}).dump(),
         [](const fs::path& link, BoundedInputValues& v) {
             VuveZirStore store(link);
             v.readBlocked = store.readBlocked();
             v.changeAccepted = store.save();
         }},
    };
    for (const LinkedFile& file : files) {
        // The link takes the name the store expects and the target gets a prefix, for example
        // "spaces.json" pointing to "original-spaces.json" in the same folder.
        const fs::path target = folder / (std::string("original-") + file.name);
        const fs::path link = folder / file.name;
        writeFile(target, file.bytes);
        values.writtenBytes = file.bytes;
        // Fails if the link already exists, so the fixture root must not hold links from an
        // earlier run. The target path is stored as given; a relative one would be resolved from
        // the link's own folder.
        fs::create_symlink(target, link, error);
        if (error)
            throw Error(ErrorDomain::posix,
                        "The link \"" + link.string() + "\" could not be created: " + error.message() + ".",
                        error.value());
        // The limit is far above the size of these small files, which leaves the link as the
        // reason for a refusal.
        values.linkRefused = readRefused(link, 1'000'000);
        rows.check(1210, values);
        // Starts from the failing combination. An open function that forgot to set a value would
        // fail its row instead of passing on the result of the previous file.
        values.readBlocked = false;
        values.changeAccepted = true;
        file.open(link, values);
        rows.check(file.check, values);
        // Reads the target by its own path once the store has been tried, so anything written
        // through the link shows up as a difference.
        values.targetBytes = readFile(target);
        rows.check(1223, values);
    }
}

}  // namespace glyphmere::StudioChecks
