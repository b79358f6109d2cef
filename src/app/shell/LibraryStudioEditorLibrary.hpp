/*
 * Declares the adapter through which the board editor reaches the Library, whose type is only
 * named here and not included. The adapter refers to the Library without owning it and holds one
 * connection to its change signal for as long as it lives. Several answers can be empty, as
 * optional values, null functions or empty lists, so callers have to test them.
 */
#pragma once
#include <sigc++/connection.h>

#include "spaces/editor/StudioEditorLibrary.hpp"

namespace glyphmere {

class Library;
struct Family;

// The board editor's view of the Library: its retained editing session, the Spaces store,
// the catalogue, the saved face settings, the usage history, the font picker's filter and
// the rediscovery.
class LibraryStudioEditorLibrary final : public StudioEditorLibrary {
public:
    explicit LibraryStudioEditorLibrary(Library& library);
    ~LibraryStudioEditorLibrary() override;

    std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board) override;
    StudioStore& studio() override;
    bool hasFace(const std::string& postScriptName) const override;
    StudioFaceSettings savedSettings(const std::string& postScriptName) const override;
    void recordFontUse(const std::string& postScriptName, Date date) override;
    // Returns a function that puts the face's usage record back as it was, or an empty one when
    // the use was not recorded.
    std::function<void()> recordUndoableFontUse(const std::string& postScriptName, Date date) override;
    std::vector<std::string> offeredFaces(const std::string& collection, const std::string& category,
                                          const std::string& search) override;
    std::vector<StudioFaceEntry> offeredFaceEntries(const std::string& collection,
                                                    const std::string& category,
                                                    const std::string& search) override;
    std::optional<StudioFaceFacts> faceFacts(const std::string& postScriptName) const override;
    std::vector<StudioFaceEntry> allFaces() const override;
    bool loading() const override;
    std::vector<std::string> collectionNames() const override;
    std::optional<StudioDiscoveryCandidate> discoveryCandidate(const std::vector<std::string>& faceNames,
                                                               bool includeSystemFonts,
                                                               std::uint64_t seed) override;
    std::vector<std::string> shortlistFaces() const override;
    std::set<std::string> familyNames(const std::set<std::string>& postScriptNames) const override;
    StudioCollectionResult createCollection(const std::string& name,
                                            const std::set<std::string>& postScriptNames) override;
    std::string message() const override;
    // The returned connection is the caller's; disconnect it before anything the callback captures
    // goes away.
    sigc::connection watchChanges(std::function<void()> changed) override;
    bool hasFamilies() const override;
    std::vector<DeveloperHandoff::CatalogFamily> handoffCatalog() const override;

private:
    // Not owned, and has to outlive this object.
    Library& library_;
    // Set in the constructor and cut in the destructor, since its handler captures this.
    sigc::connection forward_;
};

}  // namespace glyphmere
