/*
 * Gives the board editor a narrow view of the Library, turning its faces, families and results
 * into the editor's own small value types. Queries go to the Library each time and nothing is
 * cached here. Changes are reported in two ways: each Library change is relayed through changed_,
 * while watchChanges passes on a chosen few. Recording a font use can also hand back a function
 * that reverses it.
 */
#include "app/shell/LibraryStudioEditorLibrary.hpp"

#include <set>

#include "app/shell/LibraryHandoffCatalog.hpp"
#include "library/Library.hpp"
#include "library/browse/StudioFontFilter.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

namespace glyphmere {

LibraryStudioEditorLibrary::LibraryStudioEditorLibrary(Library& library) : library_(library) {
    forward_ = library_.signalChanged().connect([this](LibraryProperty) { changed_.emit(); });
}

// The handler captures this and the Library may live on, so the connection has to be cut here.
LibraryStudioEditorLibrary::~LibraryStudioEditorLibrary() {
    forward_.disconnect();
}

std::shared_ptr<StudioEditorSession> LibraryStudioEditorLibrary::editorSession(const TypeBoard& board) {
    return library_.editorSession(board);
}

StudioStore& LibraryStudioEditorLibrary::studio() {
    return library_.studio();
}

bool LibraryStudioEditorLibrary::hasFace(const std::string& postScriptName) const {
    return library_.face(postScriptName) != nullptr;
}

// Axes and features are looked up separately, so a face may have one without the other; what is
// not found keeps the default of StudioFaceSettings.
StudioFaceSettings LibraryStudioEditorLibrary::savedSettings(const std::string& postScriptName) const {
    StudioFaceSettings settings;
    const ProState& pro = library_.pro();
    if (auto axes = pro.axes.find(postScriptName); axes != pro.axes.end()) settings.axes = axes->second;
    if (auto features = pro.features.find(postScriptName); features != pro.features.end())
        settings.features = features->second;
    return settings;
}

void LibraryStudioEditorLibrary::recordFontUse(const std::string& postScriptName, Date date) {
    library_.recordFontUse(postScriptName, date);
}

std::function<void()> LibraryStudioEditorLibrary::recordUndoableFontUse(const std::string& postScriptName,
                                                                        Date date) {
    // The earlier record has to be read before the use is recorded, or the undo would restore the
    // new one.
    const std::optional<FontUsageRecord> before = library_.fontUsage(postScriptName);
    // An empty function tells the caller that there is nothing to undo; it must be tested before
    // it is called.
    if (!library_.recordFontUse(postScriptName, date)) return {};
    // The undo captures the Library, not this object, so it stays usable after this object is gone
    // but must not outlive the Library. It sets this one face back to its earlier state: a face
    // that had a usage record gets that record again, while a face used for the first time loses
    // its entry.
    return [&library = library_, postScriptName, before] {
        library.updateSaved([&](SavedLibrary& saved) {
            if (before) {
                // The usage map itself is optional and may be absent by the time of the undo, so
                // it is created before the record goes back.
                if (!saved.fontUsage) saved.fontUsage.emplace();
                (*saved.fontUsage)[postScriptName] = *before;
            } else if (saved.fontUsage) {
                saved.fontUsage->erase(postScriptName);
            }
        });
    };
}

std::vector<std::string> LibraryStudioEditorLibrary::offeredFaces(const std::string& collection,
                                                                  const std::string& category,
                                                                  const std::string& search) {
    std::vector<std::string> names;
    for (const Face* face : StudioFontFilter::faces(library_, collection, category, search))
        names.push_back(face->name);
    return names;
}

namespace {

// Shared by the picker, the full list and the rediscovery, so all three describe a face alike.
StudioFaceEntry entry(const Face& face) {
    return StudioFaceEntry{face.name, face.style, face.originalFamily};
}

}  // namespace

std::vector<StudioFaceEntry> LibraryStudioEditorLibrary::offeredFaceEntries(const std::string& collection,
                                                                            const std::string& category,
                                                                            const std::string& search) {
    std::vector<StudioFaceEntry> entries;
    const std::vector<const Face*> faces = StudioFontFilter::faces(library_, collection, category, search);
    entries.reserve(faces.size());
    for (const Face* face : faces) entries.push_back(entry(*face));
    return entries;
}

// No value means the face is unknown, which differs from a known face without features.
std::optional<StudioFaceFacts> LibraryStudioEditorLibrary::faceFacts(
    const std::string& postScriptName) const {
    const Face* face = library_.face(postScriptName);
    if (!face) return std::nullopt;
    return StudioFaceFacts{face->facts.features, face->facts.variable};
}

std::vector<StudioFaceEntry> LibraryStudioEditorLibrary::allFaces() const {
    std::vector<StudioFaceEntry> entries;
    entries.reserve(library_.allFaces().size());
    for (const Face& face : library_.allFaces()) entries.push_back(entry(face));
    return entries;
}

bool LibraryStudioEditorLibrary::loading() const {
    return library_.loading();
}

std::vector<std::string> LibraryStudioEditorLibrary::collectionNames() const {
    std::vector<std::string> names;
    for (const auto& [name, families] : library_.saved().collections) names.emplace_back(name);
    return names;
}

std::optional<StudioDiscoveryCandidate> LibraryStudioEditorLibrary::discoveryCandidate(
    const std::vector<std::string>& faceNames, bool includeSystemFonts, std::uint64_t seed) {
    const std::set<std::string> names(faceNames.begin(), faceNames.end());
    std::vector<Family> scope;
    for (const Family& family : library_.families()) {
        for (const Face& face : family.faces) {
            if (names.contains(face.name)) {
                scope.push_back(family);
                // One matching face is enough; without the break a family with two named faces
                // would enter the scope twice.
                break;
            }
        }
    }
    const std::vector<FontDiscoveryResult> results =
        library_.discoveryCandidates(scope, std::nullopt, {}, includeSystemFonts, seed, 1);
    if (results.empty()) return std::nullopt;
    return StudioDiscoveryCandidate{results.front().family.name, entry(results.front().face)};
}

// Gives one face for each compared family, in the order of the comparison.
std::vector<std::string> LibraryStudioEditorLibrary::shortlistFaces() const {
    std::vector<std::string> faces;
    for (const Family& family : library_.compared()) faces.push_back(library_.chosenFace(family).name);
    return faces;
}

std::set<std::string> LibraryStudioEditorLibrary::familyNames(
    const std::set<std::string>& postScriptNames) const {
    return library_.familyNames(postScriptNames);
}

StudioCollectionResult LibraryStudioEditorLibrary::createCollection(
    const std::string& name, const std::set<std::string>& postScriptNames) {
    using Kind = StudioCollectionResult::Kind;
    const CollectionCreationResult result = library_.createCollection(name, postScriptNames);
    // std::visit needs an overload for each alternative, so a new outcome added to the result
    // stops this from compiling until it is mapped. Only the created outcome carries a name and a
    // count.
    struct Answer {
        StudioCollectionResult operator()(const CollectionCreationResult::Created& created) const {
            return {Kind::created, created.name, created.count};
        }
        StudioCollectionResult operator()(const CollectionCreationResult::InvalidName&) const {
            return {Kind::invalidName, {}, 0};
        }
        StudioCollectionResult operator()(const CollectionCreationResult::DuplicateName&) const {
            return {Kind::duplicateName, {}, 0};
        }
        StudioCollectionResult operator()(const CollectionCreationResult::NoAvailableFonts&) const {
            return {Kind::noAvailableFonts, {}, 0};
        }
        StudioCollectionResult operator()(const CollectionCreationResult::SaveFailed&) const {
            return {Kind::saveFailed, {}, 0};
        }
    };
    return std::visit(Answer{}, result.value);
}

std::string LibraryStudioEditorLibrary::message() const {
    return library_.message();
}

// Calls back for the four properties named below and drops the rest. The connection is the
// caller's to cut: this object neither keeps it nor disconnects it in its destructor.
sigc::connection LibraryStudioEditorLibrary::watchChanges(std::function<void()> changed) {
    return library_.signalChanged().connect([changed = std::move(changed)](LibraryProperty property) {
        switch (property) {
            case LibraryProperty::families:
            case LibraryProperty::pro:
            case LibraryProperty::saved:
            case LibraryProperty::loading:
                changed();
                break;
            default:
                break;
        }
    });
}

bool LibraryStudioEditorLibrary::hasFamilies() const {
    return !library_.families().empty();
}

std::vector<DeveloperHandoff::CatalogFamily> LibraryStudioEditorLibrary::handoffCatalog() const {
    // The qualified name is needed: inside the class, handoffCatalog means the member, which takes
    // no argument.
    return glyphmere::handoffCatalog(library_.families());
}

}  // namespace glyphmere
