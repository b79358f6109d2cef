#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "platform/Date.hpp"

namespace glyphmere {

class StudioEditorSession;
class StudioStore;
struct TypeBoard;
namespace DeveloperHandoff {
struct CatalogFamily;
}

// The axis and feature settings the Library keeps for a face.
struct StudioFaceSettings {
    std::map<std::int64_t, double> axes;
    std::map<std::string, std::int64_t> features;
    bool operator==(const StudioFaceSettings&) const = default;
};

// An installed face as the inspector names it: its PostScript name, its style name and the
// family name its file declares.
struct StudioFaceEntry {
    std::string name;
    std::string style;
    std::string originalFamily;
    bool operator==(const StudioFaceEntry&) const = default;
};

// What the catalogue read from an installed face's tables that the inspector shows.
struct StudioFaceFacts {
    std::vector<std::string> features;  // OpenType feature tags, in the face's order
    bool variable = false;
    bool operator==(const StudioFaceFacts&) const = default;
};

// The family the rediscovery offers and the face shown for it.
struct StudioDiscoveryCandidate {
    std::string family;
    StudioFaceEntry face;
    bool operator==(const StudioDiscoveryCandidate&) const = default;
};

// The Library's answer to a new collection made from PostScript names.
struct StudioCollectionResult {
    enum class Kind { created, invalidName, duplicateName, noAvailableFonts, saveFailed };
    Kind kind = Kind::created;
    std::string name;  // created: the trimmed name
    int count = 0;     // created: the font families in it
    bool operator==(const StudioCollectionResult&) const = default;
};

// What the board editor asks of the Library: its editing session, the Spaces store, the
// installed faces with their saved settings, the usage history and the font picker's filter.
// app/ answers it from the Library; main thread only.
class StudioEditorLibrary {
public:
    virtual ~StudioEditorLibrary() = default;
    virtual std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board) = 0;
    virtual StudioStore& studio() = 0;
    // Whether the catalogue has a face of that PostScript name.
    virtual bool hasFace(const std::string& postScriptName) const = 0;
    virtual StudioFaceSettings savedSettings(const std::string& postScriptName) const = 0;
    virtual void recordFontUse(const std::string& postScriptName, Date date) = 0;
    // Records the use and answers what takes it back: the face's usage record as it was
    // before (nothing to take back by default).
    virtual std::function<void()> recordUndoableFontUse(const std::string& postScriptName, Date date) {
        recordFontUse(postScriptName, date);
        return {};
    }
    // The PostScript names of the faces the font picker offers, in its order.
    virtual std::vector<std::string> offeredFaces(const std::string& collection, const std::string& category,
                                                  const std::string& search) = 0;

    // The same faces with their style and family names (the names alone by default).
    virtual std::vector<StudioFaceEntry> offeredFaceEntries(const std::string& collection,
                                                            const std::string& category,
                                                            const std::string& search);
    // The facts of the installed face of that PostScript name; none when it is not installed.
    virtual std::optional<StudioFaceFacts> faceFacts(const std::string& /*postScriptName*/) const {
        return std::nullopt;
    }
    // Every installed face, family by family in catalogue order.
    virtual std::vector<StudioFaceEntry> allFaces() const { return {}; }
    // Whether the catalogue is being loaded.
    virtual bool loading() const { return false; }
    // The names of the Library's collections, in any order.
    virtual std::vector<std::string> collectionNames() const { return {}; }
    // The first family to rediscover among the catalogue's families that have a face of one
    // of the names (catalogue order), with the seed; only the user's own families unless
    // includeSystemFonts.
    virtual std::optional<StudioDiscoveryCandidate> discoveryCandidate(const std::vector<std::string>&,
                                                                       bool /*includeSystemFonts*/,
                                                                       std::uint64_t /*seed*/) {
        return std::nullopt;
    }
    // The PostScript names of the faces shown for the shortlist's families, in its order.
    virtual std::vector<std::string> shortlistFaces() const { return {}; }
    // The names of the catalogue families with a face of one of the PostScript names.
    virtual std::set<std::string> familyNames(const std::set<std::string>& /*postScriptNames*/) const {
        return {};
    }
    // Stores a collection of the families of the PostScript names under the name.
    virtual StudioCollectionResult createCollection(const std::string& /*name*/,
                                                    const std::set<std::string>& /*postScriptNames*/) {
        return {StudioCollectionResult::Kind::saveFailed, {}, 0};
    }
    // The Library's status text (a failed save's sentence, among others).
    virtual std::string message() const { return {}; }
    // Calls back after each change of the catalogue or the Library's settings.
    virtual sigc::connection watchChanges(std::function<void()>) { return {}; }
    // Whether the catalogue holds any family yet.
    virtual bool hasFamilies() const { return true; }
    // The catalogue as the developer handoff reads it (none by default).
    virtual std::vector<DeveloperHandoff::CatalogFamily> handoffCatalog() const;
    // Emitted after the Library changed (catalogue, records, loading).
    sigc::signal<void()>& signalChanged() { return changed_; }

protected:
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
