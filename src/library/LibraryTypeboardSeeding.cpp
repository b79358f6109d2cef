// Starting a Spaces typeboard from fonts picked in the Library.
#include <algorithm>
#include <set>

#include "library/Library.hpp"
#include "library/LibraryWorkspaceStores.hpp"
#include "platform/Date.hpp"
#include "platform/TypeboardSeeding.hpp"

namespace glyphmere {
namespace {

constexpr const char* defaultSpaceName = "My projects";

}  // namespace

// publish() does not compare values, so setting an equal draft is announced as well.
void Library::setTypeboardDraft(std::optional<TypeboardSeedDraft> value) {
    publish(LibraryProperty::typeboardDraft, typeboardDraft_, std::move(value));
}

// Tries the family's main preview, then its representative, then the first passing face, and takes
// the first that passes the current filters. If no face passes, the representative is used anyway,
// so there is always an answer. The result belongs to the given family and must not outlive it.
const Face& Library::chosenFace(const Family& family) const {
    const std::vector<Face> matching = matchingFaces(family);
    const auto findNamed = [&](const std::string& name) -> const Face* {
        for (const Face& face : matching) {
            if (face.name == name) {
                // Answer the family's own face, which outlives this call.
                for (const Face& own : family.faces) {
                    if (own.name == name) return &own;
                }
            }
        }
        return nullptr;
    };
    const auto preview = pro().mainPreviews.find(family.name);
    if (preview != pro().mainPreviews.end()) {
        if (const Face* face = findNamed(preview->second)) return *face;
    }
    if (const Face* face = findNamed(family.representative().name)) return *face;
    if (!matching.empty()) {
        if (const Face* face = findNamed(matching.front().name)) return *face;
    }
    return family.representative();
}

// The first source that applies wins: selected families, then a favorites or collection section,
// then the comparison set. A selection ends the search even when none of its families is in the
// catalogue, while a section without fonts falls through to the comparison.
Library::TypeboardSeed Library::contextualTypeboardSeed() const {
    if (!selectedFamilies().empty()) {
        TypeboardSeed seed{{}, "Selected Library fonts"};
        for (const Family& family : families()) {
            if (selectedFamilies().contains(family.name)) seed.fonts.push_back(chosenFace(family).name);
        }
        return seed;
    }
    const std::string& section = selection();
    if (section == "Favorites" || section.starts_with("collection:")) {
        // 11 is the length of "collection:", so the quoted part is the bare collection name.
        TypeboardSeed seed{{},
                           section == "Favorites" ? std::string("Favorites")
                                                  : "Collection \u201c" + section.substr(11) + "\u201d"};
        for (const Family& family : families()) {
            if (matchesSection(family, section)) seed.fonts.push_back(chosenFace(family).name);
        }
        if (!seed.fonts.empty()) return seed;
    }
    // The label follows the stored names while the fonts come from the catalogue, so a "Shortlist"
    // can hold fewer fonts than names.
    TypeboardSeed seed{{}, comparison().empty() ? "Blank typeboard" : "Shortlist"};
    for (const Family& family : compared()) seed.fonts.push_back(chosenFace(family).name);
    return seed;
}

// With fonts this only publishes a draft, and the board is made later by createTypeboard().
// Without fonts there is nothing to assign, so a blank board is created at once.
void Library::pairSelection(const std::vector<std::string>& fonts, const std::string& source,
                            const std::optional<std::string>& spaceID) {
    TypeboardSeeding& spaces = workspaceStores().typeboards();
    if (spaces.readBlocked()) {
        setMessage(spaces.error());
        return;
    }
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const std::string& font : fonts) {
        // Keeps the first occurrence and the given order: A, B, A becomes A, B.
        if (seen.insert(font).second) unique.push_back(font);
    }
    if (!unique.empty()) {
        setTypeboardDraft(spaces.draft(unique, source, spaceID));
        return;
    }
    // A blank board goes to the given space when it exists, else the focused or first space.
    if (spaces.createBoard(spaceID, defaultSpaceName, {}, {}))
        setWorkspace(WorkspaceMode::spaces);
    else
        setMessage(spaces.error());
}

// The draft is cleared only after the board exists. On either failure it stays published beside
// the message, so the choice is not lost.
void Library::createTypeboard(const TypeboardSeedDraft& draft,
                              const std::map<std::string, std::string>& roles) {
    TypeboardSeeding& spaces = workspaceStores().typeboards();
    if (spaces.readBlocked()) {
        setMessage(spaces.error());
        return;
    }
    if (!spaces.createBoard(draft.spaceID, defaultSpaceName, draft.fonts, roles)) {
        setMessage(spaces.error());
        return;
    }
    std::vector<std::string> used;
    std::set<std::string> seen;
    // Only fonts that were given a role count as used. A font in several roles is recorded once,
    // and draft fonts without a role are not recorded.
    for (const auto& [role, font] : roles) {
        if (seen.insert(font).second) used.push_back(font);
    }
    recordFontUses(used, Date::now());
    // The draft parameter may refer to the published draft itself, so nothing after this line may
    // read it.
    setTypeboardDraft(std::nullopt);
    setWorkspace(WorkspaceMode::spaces);
}

}  // namespace glyphmere
