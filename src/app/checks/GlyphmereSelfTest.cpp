/*
 * Checks the font library against one catalogue and stops at the first broken requirement by
 * throwing. A run tests text layout and card widths first, which need no catalogue, then scans the
 * fonts and keeps the result for the summary. One disposable library goes through the integration
 * stage and later the saved search stage, which reads a search the former stored. The collection
 * stage works on a second library, so its edits cannot disturb the first. Saved and pro records
 * are edited as copy, change and set, so that each edit passes through the library's setters. The
 * summary prints counts and deletes both folders.
 */
#include "app/checks/GlyphmereSelfTest.hpp"

#include <algorithm>
#include <iostream>
#include <map>
#include <numeric>
#include <set>

#include "library/Library.hpp"
#include "library/browse/LibrarySidebarSnapshot.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/catalog/FontCoverage.hpp"
#include "library/preview/BaselineTextView.hpp"
#include "library/preview/PreviewLayout.hpp"
#include "library/records/SavedLibrary.hpp"
#include "library/records/SavedSearch.hpp"
#include "platform/CharacterSet.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/Locations.hpp"
#include "platform/PlatformFonts.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {

namespace {

namespace fs = std::filesystem;

// The typesetting check needs this text to wrap at 320 points and to fit on one line at 4000, at
// both sizes. Its 56 characters may therefore average at most 4000 / 56, about 71 points, at size
// 131. A longer text could break the second condition.
constexpr const char* sampleText = "i can feel the quick brown fox jumping over the lazy dog";
constexpr const char* latinLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Serves both as the text the coverage filter asks for and as the text the shown faces are checked
// with, so both sides ask for the same characters.
constexpr const char* devanagariProbe = "\u0939\u093F\u0928\u094D\u0926\u0940";
constexpr const char* faceOnlyTag = "qa/face-only";
// The library takes its sort order as this text, so the en dash is part of the value and a plain
// hyphen would make a different one.
constexpr const char* sortAscending = "Name A\u2013Z";
constexpr const char* sortDescending = "Name Z\u2013A";

// The requirement text is built on every call, also when the condition holds, so an expression
// passed for it must be valid in both cases.
void require(bool condition, const std::string& requirement) {
    if (!condition) throw Error(GlyphmereSelfTest::errorDomain, requirement);
}

// The start value is a 64-bit integer because accumulate keeps its running sum in the type of that
// value; a plain 0 would sum in int.
std::int64_t faceCount(const std::vector<Family>& families) {
    return std::accumulate(families.begin(), families.end(), std::int64_t(0),
                           [](std::int64_t sum, const Family& family) { return sum + family.faces.size(); });
}

// Copies the names, so a result can still be compared after the library has changed or dropped its
// filtered catalogue.
std::vector<std::string> shownNames(Library& library) {
    std::vector<std::string> names;
    for (const Family& family : library.filtered()) names.push_back(family.name);
    return names;
}

// Unlike shownNames this tells a family shown whole from one shown with a single face, which the
// face tag checks depend on.
std::vector<std::string> shownFaceNames(Library& library) {
    std::vector<std::string> names;
    for (const Face& face : library.filteredFaces()) names.push_back(face.name);
    return names;
}

// The faces of the shown families that the face test accepts with the current search.
std::int64_t acceptedFaces(Library& library) {
    std::int64_t count = 0;
    for (const Family& family : library.filtered()) count += library.matchingFaces(family).size();
    return count;
}

// The change works on a copy, and the library sees it as one setSaved call with the whole record.
// Several edits inside one change therefore arrive together.
void editSaved(Library& library, const std::function<void(SavedLibrary&)>& change) {
    SavedLibrary saved = library.saved();
    change(saved);
    library.setSaved(std::move(saved));
}

// The same copy, change and set for the pro state, which holds the face tags.
void editPro(Library& library, const std::function<void(ProState&)>& change) {
    ProState pro = library.pro();
    change(pro);
    library.setPro(std::move(pro));
}

// Empties the query only. Tags already given to faces stay in the pro state, so a tag section can
// still find them afterwards.
void resetTagQuery(Library& library) {
    library.setTagQuery(TagQuery{{}, {}, true});
}

std::string savedSearchJson(const SavedSearch& search) {
    Json json = search;
    return json.dump();
}

}  // namespace

std::string GlyphmereSelfTest::platformSearch(const std::vector<Family>& catalog,
                                              const std::string& platformName) {
    if (auto standIn = PlatformFonts::standIn(platformName)) {
        for (const Family& family : catalog) {
            for (const Face& face : family.faces) {
                if (face.name == *standIn)
                    return face.originalFamily.empty() ? family.name : face.originalFamily;
            }
        }
    }
    return platformName;
}

// Lays out the same text in two fonts with one explicit baseline, 1.4 times the size: 72.8 points
// at size 52 and 183.4 at 131. The first line must sit at the same height in both views, whatever
// the metrics of the fonts.
void GlyphmereSelfTest::typesettingChecks() {
    for (double size : {52.0, 131.0}) {
        BaselineTextView views[2];
        const char* fonts[2] = {"Helvetica", "Times-Roman"};
        for (int i = 0; i < 2; ++i) {
            views[i].setFont(TextEngine::font(fonts[i], size));
            views[i].setText(sampleText);
            views[i].setWraps(true);
            views[i].setBaseline(1.4 * size);
        }
        require(views[0].layout(320).first == views[1].layout(320).first,
                "Preview fonts share the fixed first baseline");
        for (BaselineTextView& view : views) {
            // The last baseline lies at first + advance * (lines - 1), so with three lines two
            // advances are added. The height must be strictly greater, or the last line would fall
            // outside the view.
            const BaselineTextView::Lines wrapped = view.layout(320);
            require(wrapped.lines.size() >= 2, "A preview wraps at 320 points");
            require(wrapped.first + wrapped.advance * double(wrapped.lines.size() - 1) < wrapped.height,
                    "A wrapped preview's height holds its last baseline");
            require(view.layout(4000).lines.size() == 1, "A preview stays on one line at 4000 points");
        }
    }
}

// Compares widths with each other rather than with fixed numbers, since the exact values depend on
// the installed fonts. The upper limit is the one exact value tested.
void GlyphmereSelfTest::cardWidthChecks() {
    using PreviewLayout::cardWidth;
    require(cardWidth("h", 160, 1500) < cardWidth("there is", 160, 1500), "Card width follows the text");
    std::string sentence;
    for (int i = 0; i < 20; ++i) sentence += "long sentence ";
    // The sentence has 20 * 14 = 280 characters. The result must be 600 although 800 is passed as
    // the last argument, so that argument does not set the limit here.
    require(cardWidth(sentence, 160, 800) == 600, "Card width stops at 600 points");
    require(cardWidth("there is", 32, 1500) < cardWidth("there is", 160, 1500),
            "Card width follows the size");
}

void GlyphmereSelfTest::catalogueChecks(const std::vector<Family>& catalog) {
    // Must come first: the later stages take catalog.front(), which is undefined on an empty
    // vector.
    require(!catalog.empty(), "The font catalogue holds at least one family");
    std::set<std::string> names;
    for (const Family& family : catalog) names.insert(family.name);
    // A set drops repeated names, so three families of which two share a name would give 2 against
    // 3. Uniqueness matters because favorites, overrides and collections refer to a family by its
    // name.
    require(names.size() == catalog.size(), "Family names are unique");
    const std::pair<const char*, Category> fixtures[] = {
        {"Times-Roman", Category::serif}, {"Helvetica", Category::sans}, {"Courier", Category::mono}};
    // Classifies the font the text engine returns for each name, not an entry of the catalogue, so
    // the three names need not occur in the scan.
    for (const auto& [name, category] : fixtures) {
        require(FontCatalog::category(*TextEngine::font(name, 24)) == category,
                std::string(name) + " is classified as " + std::string(rawName(category)));
    }
}

// The order is part of the test. Each change acts on the state the earlier ones left, and most
// filters are switched off again before the next is tried. The lambdas own copies of the search
// text, the first family and the catalogue, because the list outlives this call's locals.
std::vector<GlyphmereSelfTest::FilterChange> GlyphmereSelfTest::filterChanges(
    const std::vector<Family>& catalog) {
    const std::string helvetica = platformSearch(catalog, "Helvetica");
    const Family first = catalog.front();
    std::vector<FilterChange> changes = {
        {"search", [helvetica](Library& l) { l.setSearch(helvetica); }},
        {"search emptied", [](Library& l) { l.setSearch(""); }},
        {"sort", [](Library& l) { l.setSort(sortDescending); }},
        {"source", [](Library& l) { l.setSource("User / third-party"); }},
        {"all sources", [](Library& l) { l.setSource("All sources"); }},
        {"variable only", [](Library& l) { l.setVariableOnly(true); }},
        {"variable only off", [](Library& l) { l.setVariableOnly(false); }},
        {"writing system", [](Library& l) { l.setWriting(WritingSystem::devanagari); }},
        {"no writing system", [](Library& l) { l.setWriting(std::nullopt); }},
        {"required text with coverage",
         [](Library& l) {
             // Coverage stays on until the entry "coverage off", so the change to "Hello" in
             // between is tested while the required text takes part in the filter.
             l.setRequiredText(devanagariProbe);
             l.setRequireCoverage(true);
         }},
        {"required text", [](Library& l) { l.setRequiredText("Hello"); }},
        {"coverage off", [](Library& l) { l.setRequireCoverage(false); }},
        {"advanced slant",
         [](Library& l) {
             // Starts from the current filter, so the fields other than the slant keep their
             // values.
             AdvancedFilter advanced = l.advanced();
             advanced.slant = "Italic";
             l.setAdvanced(advanced);
         }},
        {"advanced reset", [](Library& l) { l.setAdvanced(AdvancedFilter{}); }},
        {"tag filter",
         [](Library& l) {
             TagQuery query = l.tagQuery();
             // No face carries this tag yet. The query is set first so that the next entry can
             // change the result through the tags alone.
             query.included = {"cache-test"};
             l.setTagQuery(query);
         }},
        {"face tags",
         [first](Library& l) {
             // Touches no filter setting: the result must follow an edit of the pro state while
             // the tag query stays as it is.
             editPro(l, [&](ProState& pro) { pro.tags[first.faces.front().name] = {"cache-test"}; });
         }},
        {"tag filter reset", [](Library& l) { resetTagQuery(l); }},
        {"favorites section", [](Library& l) { l.setSelection("Favorites"); }},
        {"favorite added",
         [first](Library& l) {
             // The Favorites section is already selected, so this edit of the saved record must by
             // itself refresh the list.
             editSaved(l, [&](SavedLibrary& saved) { saved.favorites.insert(first.name); });
         }},
        {"all fonts section", [](Library& l) { l.setSelection("All Fonts"); }},
        {"families narrowed", [first](Library& l) { l.setFamilies({first}); }},
        {"families restored", [catalog](Library& l) { l.setFamilies(catalog); }},
    };
    return changes;
}

// The first read fills the cache before the change. Without it the library would compute the
// result fresh afterwards, and a setter that forgets to drop the cache would go unnoticed.
void GlyphmereSelfTest::checkFilterInvalidation(Library& library, const FilterChange& change) {
    (void)library.filtered();
    change.apply(library);
    // Names and style count are taken before the cache is emptied below; they are what a user of
    // the library would see right after the change.
    const std::vector<std::string> names = shownNames(library);
    const std::int64_t styles = library.matchingStyleCount();
    // Forces a new computation, so the next reads give the reference result. If the cache was
    // stale, the names or the count differ here.
    library.setCachedFilteredCatalog(std::nullopt);
    require(shownNames(library) == names && library.matchingStyleCount() == styles,
            "The filtered catalogue is recomputed after the change: " + change.name);
    // Compares the library's own total with a sum made family by family through the face test,
    // which catches a count that is consistent but wrong.
    require(styles == acceptedFaces(library),
            "The filtered style count equals the matching faces after the change: " + change.name);
}

// Takes a fresh library through indexing, filters, sections, counts, stored records and coverage.
// Many steps set back the filter they used, because a leftover would narrow the next result. It
// ends by storing the search that savedSearchRestore reads, so that stage must run later on the
// same library.
void GlyphmereSelfTest::libraryIntegration(Library& library, const std::vector<Family>& catalog) {
    const Family& first = catalog.front();
    const std::int64_t styles = faceCount(catalog);

    // The handler looks at the style count at the moment of the signal, because a check after
    // setFamilies could not tell whether listeners had seen old indexes. Once current is false it
    // stays false, and published shows that the signal came at all.
    bool published = false, current = true;
    sigc::connection subscription = library.signalChanged().connect([&](LibraryProperty property) {
        if (property != LibraryProperty::families) return;
        published = true;
        current = current && library.styleCount() == faceCount(library.families());
    });
    library.setFamilies(catalog);
    // The handler refers to locals of this function, while the library lives on and publishes
    // families again in the filter changes below.
    subscription.disconnect();
    require(published && current, "The catalogue indexes are current when the families are published");
    require(library.styleCount() == styles, "The style count equals the catalogue's faces");
    std::vector<std::string> faceNames;
    for (const Family& family : catalog) {
        for (const Face& face : family.faces) faceNames.push_back(face.name);
    }
    // Compared as a list, so the order of families and of the faces within them counts, not just
    // which faces are present.
    std::vector<std::string> indexed;
    for (const Face& face : library.catalogFaces()) indexed.push_back(face.name);
    require(indexed == faceNames, "The catalogue faces follow the catalogue");
    require(library.availableFaceNames() == std::set<std::string>(faceNames.begin(), faceNames.end()),
            "The catalogue face names equal the catalogue's");
    if (!first.faces.empty()) {
        const Face* found = library.face(first.faces.front().name);
        require(found && found->name == first.faces.front().name, "A face is found by its name");
    }

    for (const FilterChange& change : filterChanges(catalog)) checkFilterInvalidation(library, change);

    // Removes the favorite and the face tag that the filter changes left behind, and the line
    // after next undoes their descending sort.
    editSaved(library, [](SavedLibrary& saved) { saved.favorites.clear(); });
    editPro(library, [](ProState& pro) { pro.tags.clear(); });
    library.setSort(sortAscending);

    const std::string helvetica = platformSearch(catalog, "Helvetica");
    library.setSearch(helvetica);
    require(!library.filtered().empty(), "Searching " + helvetica + " finds a family");
    for (const Family& family : library.filtered()) {
        // Either the family name or one face name may carry the text. A family can thus be found
        // through a face although its own name lacks it.
        const bool named = localizedCaseInsensitiveContains(family.name, helvetica) ||
                           std::any_of(family.faces.begin(), family.faces.end(), [&](const Face& face) {
                               return localizedCaseInsensitiveContains(face.name, helvetica);
                           });
        require(named, "Every family found by " + helvetica + " carries the text");
    }
    library.setSearch("");

    library.setSelection("Monospaced");
    // Passes when the section is empty: it proves that nothing else is shown, not that something
    // is.
    for (const Family& family : library.filtered())
        require(library.category(family) == Category::mono,
                "The Monospaced section shows monospaced families");
    library.setSelection("All Fonts");

    library.setSort("Most styles");
    // Neighbours are compared, so face counts 5, 3, 3 pass and 3, 5 fails. Starting at index 1
    // lets an empty or single list pass without computing size() - 1.
    const std::vector<Family> byStyles(library.filtered().begin(), library.filtered().end());
    for (std::size_t i = 1; i < byStyles.size(); ++i)
        require(byStyles[i - 1].faces.size() >= byStyles[i].faces.size(), "Most styles sorts by face count");

    editSaved(library, [&](SavedLibrary& saved) { saved.collections.set("Test", {first.name}); });
    library.setSelection("collection:Test");
    require(library.filtered().size() == 1, "A collection section shows its one family");

    // Set after the collection was tested. The override stays in the record, so the sidebar counts
    // further down are also tested with one family moved to another category.
    editSaved(library, [&](SavedLibrary& saved) { saved.overrides[first.name] = Category::script; });
    require(library.category(first) == Category::script, "A category override is the effective category");

    editSaved(library, [&](SavedLibrary& saved) {
        // The import is recorded by face name, yet the check asks about the family: one imported
        // face is enough to place its family in the section.
        saved.lastImportNames = std::set<std::string>{first.faces.front().name};
        saved.lastImportDate = Date::now();
    });
    require(library.matchesSection(first, "Last Import"), "The last import section holds the imported face");

    // Taken after the collection, the override and the import are in place, so the counts include
    // them.
    const LibrarySidebarSnapshot snapshot(library);
    for (const char* section : {"Serif", "Sans Serif", "Monospaced", "Script", "Display", "Symbols",
                                "Unclassified", "All Fonts", "Last Import", "Favorites", "collection:Test"}) {
        const std::int64_t counted = snapshot.count(section);
        // The expected number comes from asking matchesSection for each family, so the sidebar and
        // the section filter must follow the same rule.
        const auto expected = std::count_if(catalog.begin(), catalog.end(), [&](const Family& family) {
            return library.matchesSection(family, section);
        });
        require(counted == expected, std::string("The sidebar count of ") + section + " matches its section");
    }
    for (WritingSystem system : WritingSystems::allCases) {
        const auto found = snapshot.writingSystems.find(system);
        // A writing system without an entry counts as 0, which must then agree with no family
        // supporting it.
        const std::int64_t counted = found == snapshot.writingSystems.end() ? 0 : found->second;
        const auto expected = std::count_if(catalog.begin(), catalog.end(), [&](const Family& family) {
            return family.writingSystems.contains(system);
        });
        require(counted == expected,
                "The sidebar count of " + std::string(rawName(system)) + " matches its families");
    }

    // A record with only these four keys must load, and the absent import must stay empty as an
    // optional instead of becoming an empty set.
    const SavedLibrary minimal =
        Json::parse(R"({"favorites":[],"overrides":{},"collections":{},"folders":[]})").get<SavedLibrary>();
    require(!minimal.lastImportNames, "A minimal library record has no last import");

    const Json encoded = library.saved();
    // Goes through text and not just through the Json object, so the written form is tested too.
    const SavedLibrary decoded = Json::parse(encoded.dump()).get<SavedLibrary>();
    // The contains test comes first because the result of find is dereferenced after it.
    require(decoded.collections.contains("Test") &&
                NameSet(*decoded.collections.find("Test")) == std::set<std::string>{first.name},
            "The library record keeps its collection");
    require(decoded.lastImportNames == library.saved().lastImportNames,
            "The library record keeps its last import");

    const CharacterSet latin = CharacterSet::fromUtf8(latinLetters);
    require(supported(WritingSystem::latin, latin) && !supported(WritingSystem::devanagari, latin) &&
                !supported(WritingSystem::japanese, latin),
            "Latin letters support only the Latin script");
    // Ties the two tables together: a probe that lacks a character its own script test asks for
    // would fail here.
    for (WritingSystem system : WritingSystems::allCases)
        require(supported(system, CharacterSet::fromUtf8(probe(system))),
                "The probe of " + std::string(rawName(system)) + " supports its script");
    // Chinese and Japanese share many ideographs, so the Japanese test must ask for more than
    // those.
    require(!supported(WritingSystem::japanese, CharacterSet::fromUtf8(probe(WritingSystem::simplified))),
            "Simplified Chinese does not support Japanese");

    // U+0939 occurs twice and is absent from the Latin set, so the answer has one entry, not two.
    require(FontCoverage::missing("Hello \u0939\u0939", latin).size() == 1,
            "A repeated missing character is listed once");
    // The set holds just the 52 letters, neither the space nor the line feed, so the empty answer
    // comes from the rule for blanks.
    require(FontCoverage::missing("Hello \n", latin).empty(), "Blanks and line feeds are never missing");

    library.setSelection("All Fonts");
    library.setWriting(WritingSystem::devanagari);
    for (const Family& family : library.filtered())
        require(family.writingSystems.contains(WritingSystem::devanagari),
                "The Devanagari filter shows Devanagari families");
    library.setWriting(std::nullopt);

    library.setRequireCoverage(true);
    library.setRequiredText(devanagariProbe);
    for (const Family& family : library.filtered()) {
        // One covering face is enough for the family; its other faces may lack the characters.
        const bool covers = std::any_of(family.faces.begin(), family.faces.end(), [](const Face& face) {
            return FontCoverage::missing(devanagariProbe, face.coverage).empty();
        });
        require(covers, "The coverage filter shows families that cover the text");
    }
    library.setRequireCoverage(false);
    library.setRequiredText("");

    AdvancedFilter italic;
    italic.slant = "Italic";
    library.setAdvanced(italic);
    const std::vector<Face> italicFaces = library.filteredFaces();
    // Keeps the loop below from passing on an empty list. The catalogue must therefore hold at
    // least one italic face.
    require(!italicFaces.empty(), "The italic filter shows a face");
    for (const Face& face : italicFaces)
        require(face.facts.italic, "The italic filter shows only italic faces");
    // Two routes must agree: the flat list of shown faces, and the sum of matching faces over the
    // shown families.
    require(std::int64_t(italicFaces.size()) == acceptedFaces(library),
            "The italic filter shows the faces it accepts");
    library.setAdvanced(AdvancedFilter{});

    // With a single face, showing the face and showing the family would look the same, so the
    // check needs a family with two or more and is skipped when there is none.
    const auto multiple = std::find_if(catalog.begin(), catalog.end(),
                                       [](const Family& family) { return family.faces.size() >= 2; });
    if (multiple != catalog.end()) {
        const std::string tagged = multiple->faces.front().name;
        editPro(library, [&](ProState& pro) { pro.tags[tagged].insert(faceOnlyTag); });
        TagQuery query = library.tagQuery();
        query.included.insert(faceOnlyTag);
        library.setTagQuery(query);
        require(shownNames(library) == std::vector<std::string>{multiple->name},
                "A face tag shows only its family");
        require(shownFaceNames(library) == std::vector<std::string>{tagged},
                "A face tag shows only its face");
        // Clears the query before the section is chosen, so that the section alone has to narrow
        // the list to the tagged face.
        resetTagQuery(library);
        library.setSelection(std::string("tag:") + faceOnlyTag);
        require(shownFaceNames(library) == std::vector<std::string>{tagged},
                "A tag section shows only the tagged face");
        library.setSelection("All Fonts");
    }

    // These three settings go into the saved search and are checked again by savedSearchRestore,
    // which also looks it up by this exact name.
    library.setSearch(helvetica);
    library.setRequiredText("Hello");
    library.setRequireCoverage(true);
    require(library.saveCurrentSearch("Preview round trip", std::string("Hello")),
            "The current search is saved with its preview text");
}

// Saves one search inside a collection and one outside, then renames the collection. The first
// must follow the new name and the second must stay unchanged.
void GlyphmereSelfTest::collectionChecks(Library& library, const std::vector<Family>& catalog) {
    const Family& first = catalog.front();
    library.setFamilies(catalog);
    editSaved(library, [&](SavedLibrary& saved) { saved.collections.set("Before", {first.name}); });
    library.setSelection("collection:Before");
    require(library.saveCurrentSearch("Scoped", std::string("Custom specimen")),
            "A search scoped to a collection is saved");
    // Leaves the collection, so that applying "Scoped" below has to bring the section back by
    // itself.
    library.setSelection("All Fonts");
    require(library.saveCurrentSearch("Global", std::string("Global specimen")), "A global search is saved");
    require(library.renameCollection("Before", "After"), "A collection is renamed");

    require(library.applySavedSearch("Scoped") == std::optional<std::string>("Custom specimen"),
            "A saved search answers its preview text");
    require(library.selection() == "collection:After", "A renamed collection's saved search follows it");
    require(shownNames(library) == std::vector<std::string>{first.name},
            "A renamed collection's saved search shows its family");
    const auto& searches = library.saved().savedSearches;
    require(searches && searches->contains("Global") && searches->at("Global").section == "All Fonts",
            "A global saved search keeps its section");

    {
        // A second library on the same path has nothing but the file to read, which shows that the
        // rename was stored and not just kept in memory.
        Library reopened(library.saveURL());
        const auto& stored = reopened.saved().savedSearches;
        require(stored && stored->contains("Scoped") && stored->at("Scoped").section == "collection:After",
                "The renamed collection reached the library file");
    }

    // A copy, not a reference as above: after the refused rename a reference would compare the
    // record with itself.
    const auto before = library.saved().savedSearches;
    library.setLibrarySaveBlocked(true);
    require(!library.renameCollection("After", "Rejected"), "A blocked library refuses a rename");
    // The section is still the one that applying "Scoped" selected, so a rename that was half
    // carried out would show in one of these four conditions.
    require(library.saved().savedSearches == before && library.saved().collections.contains("After") &&
                !library.saved().collections.contains("Rejected") &&
                library.selection() == "collection:After",
            "A refused rename leaves collections, saved searches and the section as they were");
}

// Needs the library libraryIntegration worked on, with its "Preview round trip" search still
// stored.
void GlyphmereSelfTest::savedSearchRestore(Library& library, const std::vector<Family>& catalog) {
    const auto& searches = library.saved().savedSearches;
    require(searches && searches->contains("Preview round trip"), "The preview round-trip search exists");
    const std::string encoded = savedSearchJson(searches->at("Preview round trip"));
    const SavedSearch decoded = Json::parse(encoded).get<SavedSearch>();
    // Replaces the stored searches with the decoded copy alone, so the apply below cannot be
    // answered by the original.
    editSaved(library, [&](SavedLibrary& saved) {
        saved.savedSearches = std::map<std::string, SavedSearch>{{"Preview round trip", decoded}};
    });

    library.setSearch("");
    // Text and coverage are set to values that differ from the saved "Hello" and true, so that the
    // restored ones can be told from leftovers.
    library.setRequiredText("Different");
    library.setRequireCoverage(false);
    require(library.applySavedSearch("Preview round trip") == std::optional<std::string>("Hello"),
            "A decoded saved search answers its preview text");
    require(library.requiredText() == "Hello" && library.requireCoverage(),
            "A saved search restores its required text and coverage");

    // Builds a record without the preview text by removing its key, which must decode to an empty
    // optional and not fail.
    Json older = Json::parse(encoded);
    older.erase("previewText");
    const SavedSearch old = Json::parse(older.dump()).get<SavedSearch>();
    require(!old.previewText, "A saved search without a preview text decodes");

    library.setSearch("");
    library.setRequiredText("");
    library.setRequireCoverage(false);

    library.compare(catalog.front());
    require(library.compared().size() == 1, "Comparing a family adds it");
    // The same call adds and removes, so the second one must leave the list empty.
    library.compare(catalog.front());
    require(library.compared().empty(), "Comparing it again removes it");
}

void GlyphmereSelfTest::inlineChecks() {
    typesettingChecks();
    cardWidthChecks();
    inlineChecks(FontCatalog::scan());
}

// Keeps the catalogue in the object first, so the summary describes the fonts that were checked.
// The stages then share that one copy by reference.
void GlyphmereSelfTest::inlineChecks(std::vector<Family> scanned) {
    catalog_ = std::move(scanned);
    const std::vector<Family>& families = *catalog_;
    catalogueChecks(families);

    // Each folder is stored in its member before a library is opened in it, so summary can remove
    // it later.
    testFolder_ = Locations::makeTemporaryFolder(testLibraryPrefix);
    Library library(testFolder_ / "library.json");
    libraryIntegration(library, families);

    collectionFolder_ = Locations::makeTemporaryFolder(collectionCheckPrefix);
    {
        // The inner block ends this library before the first one is used again.
        Library collections(collectionFolder_ / "library.json");
        collectionChecks(collections, families);
    }
    savedSearchRestore(library, families);
}

const std::vector<Family>& GlyphmereSelfTest::catalog() {
    // Scans at most once per object. The reference stays valid until inlineChecks stores another
    // catalogue.
    if (!catalog_) catalog_ = FontCatalog::scan();
    return *catalog_;
}

std::vector<std::string> GlyphmereSelfTest::summaryLines(const std::vector<Family>& catalog) {
    std::vector<std::string> lines = {
        "PASS: script probes, combined filters, missing characters, comparison and Adobe export DOM "
        "fixtures.",
        "PASS: " + std::to_string(catalog.size()) + " families, " + std::to_string(faceCount(catalog)) +
            " styles. Classification, search, filters, sorting, collections, overrides and persistence "
            "verified."};
    for (Category category : CategoryInfo::allCases) {
        // Counts the automatic category, so the override set in the test library has no effect on
        // these numbers.
        const auto count = std::count_if(catalog.begin(), catalog.end(), [&](const Family& family) {
            return family.automaticCategory == category;
        });
        lines.push_back(std::string(rawName(category)) + ": " + std::to_string(count));
    }
    return lines;
}

void GlyphmereSelfTest::summary() {
    for (const std::string& line : summaryLines(catalog())) std::cout << line << '\n';
    // Flushed before the folders go, so the lines are out even if the removal takes long.
    std::cout << std::flush;
    // The run leaves none of the disposable libraries it made.
    for (const fs::path& folder : {testFolder_, collectionFolder_}) {
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not fail the run.
        std::error_code ignored;
        // An empty path means that no folder was made, as when summary runs without the inline
        // checks.
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
}

}  // namespace glyphmere
