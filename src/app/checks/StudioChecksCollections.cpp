/*
 * Drives a Library on a file of its own through creating, filtering and renaming collections, then
 * opens the file again to see what was saved. The group function performs the actions and records
 * each answer in one values struct, and the rows hold the conditions and messages, so the two meet
 * only through that struct and the check number. The steps build on one another: the filters and
 * the rename need the shortlist saved at the start, and the last check needs the rename.
 */
#include "app/checks/StudioChecksCollections.hpp"

#include "library/Library.hpp"
#include "library/browse/StudioFontFilter.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace glyphmere::StudioChecks {

namespace {

// An absent collection gives nullopt and one without members gives an empty set; check 469 relies
// on the difference to see that the old name is gone. The result is a set of its own, so later
// changes to the library do not alter it.
std::optional<std::set<std::string>> members(const Library& library, const std::string& collection) {
    const std::optional<NameSetView> found = library.saved().collections.find(collection);
    if (!found) return std::nullopt;
    return found->toSet();
}

}  // namespace

const Rows<CollectionsValues>& collectionsRows() {
    using V = CollectionsValues;
    using Result = CollectionCreationResult;
    // The fields start at values that fail their rows, so a step that is left out cannot pass. For
    // example, serifChoices starts at 1 while check 465 wants 0, and an empty optional equals
    // neither true nor false.
    static const Rows<V> rows(
        "font collections",
        {
            {459, "Create a collection from used font faces",
             [](const V& v) { return v.created == Result::created("Canvas fonts", 1); }},
            {460, "Used styles must deduplicate to their font family",
             [](const V& v) { return v.canvasFonts == std::set<std::string>{v.family}; }},
            {461, "Generated collections must not overwrite an existing collection",
             [](const V& v) { return v.recreated == Result::duplicateName(); }},
            {462, "Unavailable faces cannot create an empty collection",
             [](const V& v) { return v.missing == Result::noAvailableFonts(); }},
            {464, "Font chooser must honor collection and user category override",
             [](const V& v) { return !v.faceNames.empty() && v.scriptChoices == v.faceNames; }},
            {465, "Chooser filters intersect", [](const V& v) { return v.serifChoices == 0; }},
            {466, "Chooser favorites", [](const V& v) { return v.favoriteChoices == v.faceNames.size(); }},
            {468, "Collection rename", [](const V& v) { return v.renamed == true; }},
            {469, "Rename must preserve members and selection",
             [](const V& v) {
                 // The selection named the collection by its old name before the rename, so it
                 // must follow to the new one. An empty projectFonts never equals a set, so a lost
                 // collection fails here too.
                 return v.projectFonts == std::set<std::string>{v.family} && !v.oldNameKept &&
                        v.selection == "collection:Project fonts";
             }},
            {471, "Rename cannot overwrite another collection or accept blank names",
             [](const V& v) { return v.renamedOntoExisting == false && v.renamedToBlank == false; }},
            {472, "Collection rename persists",
             [](const V& v) { return v.reopenedProjectFonts == std::set<std::string>{v.family}; }},
        });
    return rows;
}

void collectionsGroup(Run& run) {
    const Rows<CollectionsValues>& rows = collectionsRows();
    // Everything below uses the first family and its faces, and front() on an empty vector is
    // undefined, so this has to come first.
    if (run.catalog().empty() || run.catalog().front().faces.empty())
        throw directFailure("The collection checks need an installed family with a face.");
    const Family& first = run.catalog().front();
    const std::filesystem::path file = run.fixtureRoot() / "filters" / "library.json";

    CollectionsValues values;
    values.family = first.name;
    // Check 466 compares a number of faces with the size of this set, so it relies on the family's
    // face names being distinct.
    for (const Face& face : first.faces) values.faceNames.insert(face.name);
    {
        // The enclosing block ends this Library's life before the same file is opened again for
        // check 472.
        Library library(file);
        library.setFamilies(run.catalog());
        SavedLibrary saved = library.saved();
        saved.collections.set("Studio shortlist", {first.name});
        // The override makes the outcome independent of the font's own category: "Script" must
        // then give all its faces and "Serif" none.
        saved.overrides[first.name] = Category::script;
        saved.favorites = {first.name};
        library.setSaved(std::move(saved));

        auto chosen = [&](const std::string& collection, const std::string& category) {
            return StudioFontFilter::faces(library, collection, category, "");
        };

        values.created = library.createCollection("Canvas fonts", values.faceNames);
        rows.check(459, values);
        values.canvasFonts = members(library, "Canvas fonts");
        rows.check(460, values);
        values.recreated = library.createCollection("Canvas fonts", values.faceNames);
        rows.check(461, values);
        values.missing = library.createCollection("Missing fonts", {"QuillnestMissingFace"});
        rows.check(462, values);

        for (const Face* face : chosen("collection:Studio shortlist", "Script"))
            values.scriptChoices.insert(face->name);
        rows.check(464, values);
        values.serifChoices = chosen("collection:Studio shortlist", "Serif").size();
        rows.check(465, values);
        values.favoriteChoices = chosen("Favorites", "All categories").size();
        rows.check(466, values);

        library.setSelection("collection:Studio shortlist");
        // The outer spaces are deliberate. The lookups that follow use "Project fonts" without
        // them, so the rename is expected to trim the name.
        values.renamed = library.renameCollection("Studio shortlist", " Project fonts ");
        rows.check(468, values);
        values.projectFonts = members(library, "Project fonts");
        values.oldNameKept = members(library, "Studio shortlist").has_value();
        values.selection = library.selection();
        rows.check(469, values);

        // The local copy was moved from above and predates the rename, so it is read afresh before
        // "Existing" is added; saving older data would undo the rename.
        saved = library.saved();
        saved.collections.set("Existing", {});
        library.setSaved(std::move(saved));
        values.renamedOntoExisting = library.renameCollection("Project fonts", "Existing");
        // The blank name is tried only after the first rename was refused, since otherwise
        // "Project fonts" would no longer exist. When it is skipped, renamedToBlank stays empty
        // and check 471 fails as it should.
        if (values.renamedOntoExisting == false)
            values.renamedToBlank = library.renameCollection("Project fonts", "  ");
        rows.check(471, values);
    }
    Library reopened(file);
    values.reopenedProjectFonts = members(reopened, "Project fonts");
    rows.check(472, values);
}

}  // namespace glyphmere::StudioChecks
