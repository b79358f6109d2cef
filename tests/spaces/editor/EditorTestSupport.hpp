#pragma once
// A board editor against a real Spaces store in a temporary folder, with the Library's part
// played by a stand-in: the installed face names, their saved settings, recorded uses and the
// one retained session.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace glyphmere::test {

// The first text of the role in the canvas's plan that has a text id.
inline std::optional<CanvasElement> firstText(const TypeDirection& canvas, TypeRole role) {
    for (const CanvasElement& element : CanvasPlanCache::plan(canvas).elements)
        if (element.role == role && element.isText() && element.textID) return element;
    return std::nullopt;
}

struct StandInEditorLibrary final : StudioEditorLibrary {
    StudioStore* store = nullptr;
    StudioEditorSessionSlot sessions;
    std::set<std::string> installed;
    std::map<std::string, StudioFaceSettings> settings;
    std::vector<std::string> uses;
    std::vector<std::string> offered;
    std::vector<StudioFaceEntry> faces;  // the catalogue, in its order
    std::vector<std::string> collections;
    // The rediscovery: what each call asked, and what the user's own and the system families give.
    struct DiscoveryCall {
        std::vector<std::string> names;
        bool includeSystemFonts = false;
        std::uint64_t seed = 0;
    };
    std::vector<DiscoveryCall> discoveryCalls;
    std::optional<StudioDiscoveryCandidate> ownCandidate;
    std::optional<StudioDiscoveryCandidate> systemCandidate;

    // The shortlist's shown faces, each face's family and the collections made from them.
    std::vector<std::string> shortlist;
    std::map<std::string, std::string> familyOf;
    std::map<std::string, std::set<std::string>> created;
    bool collectionSaveFails = false;
    std::string libraryMessage;

    std::vector<std::string> shortlistFaces() const override { return shortlist; }
    std::set<std::string> familyNames(const std::set<std::string>& names) const override {
        std::set<std::string> families;
        for (const std::string& name : names)
            if (auto found = familyOf.find(name); found != familyOf.end()) families.insert(found->second);
        return families;
    }
    // The Library's rules: a non-empty new name and at least one family.
    StudioCollectionResult createCollection(const std::string& name,
                                            const std::set<std::string>& names) override {
        using Kind = StudioCollectionResult::Kind;
        if (name.empty()) return {Kind::invalidName, {}, 0};
        if (std::find(collections.begin(), collections.end(), name) != collections.end())
            return {Kind::duplicateName, {}, 0};
        const std::set<std::string> families = familyNames(names);
        if (families.empty()) return {Kind::noAvailableFonts, {}, 0};
        if (collectionSaveFails) {
            libraryMessage = "Library could not be saved: the disk is full.";
            return {Kind::saveFailed, {}, 0};
        }
        collections.push_back(name);
        created[name] = families;
        return {Kind::created, name, static_cast<int>(families.size())};
    }
    std::string message() const override { return libraryMessage; }

    std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board) override {
        return sessions.editorSession(board);
    }
    StudioStore& studio() override { return *store; }
    bool hasFace(const std::string& name) const override { return installed.contains(name); }
    StudioFaceSettings savedSettings(const std::string& name) const override {
        auto found = settings.find(name);
        return found == settings.end() ? StudioFaceSettings{} : found->second;
    }
    void recordFontUse(const std::string& name, Date) override { uses.push_back(name); }
    std::function<void()> recordUndoableFontUse(const std::string& name, Date date) override {
        recordFontUse(name, date);
        return [this, name] {
            if (!uses.empty() && uses.back() == name) uses.pop_back();
        };
    }
    std::vector<std::string> offeredFaces(const std::string&, const std::string&,
                                          const std::string&) override {
        return offered;
    }
    std::map<std::string, StudioFaceFacts> facts;
    std::optional<StudioFaceFacts> faceFacts(const std::string& name) const override {
        auto found = facts.find(name);
        if (found == facts.end()) return std::nullopt;
        return found->second;
    }
    std::vector<StudioFaceEntry> allFaces() const override { return faces; }
    std::vector<std::string> collectionNames() const override { return collections; }
    std::optional<StudioDiscoveryCandidate> discoveryCandidate(const std::vector<std::string>& names,
                                                               bool includeSystemFonts,
                                                               std::uint64_t seed) override {
        discoveryCalls.push_back({names, includeSystemFonts, seed});
        return includeSystemFonts ? systemCandidate : ownCandidate;
    }
};

struct BoardEditorTest : StudioStoreTest {
    std::unique_ptr<StudioStore> store;
    StandInEditorLibrary library;
    std::string spaceID;
    bool focus = false;
    bool collapsed = false;

    // Stores a space holding the board and opens the store on it.
    void open(const TypeBoard& board) {
        DesignSpace space = spaceWith("Work", {board});
        spaceID = space.id;
        StudioState state;
        state.spaces = {space};
        writeDocument(state);
        store = makeStore();
        library.store = store.get();
    }

    const TypeBoard* stored(const std::string& id) const {
        for (const DesignSpace& space : store->state().spaces)
            for (const TypeBoard& board : space.boards)
                if (board.id == id) return &board;
        return nullptr;
    }

    // What the Spaces root hands the editor: update, then answer the stored board (or the
    // board the editor was made with when it is gone).
    std::unique_ptr<TypeBoardEditorModel> editor(const std::string& boardID) {
        return editor(*stored(boardID));
    }

    // The same, on a board as it is in memory (names a file may not hold included).
    std::unique_ptr<TypeBoardEditorModel> editor(const TypeBoard& board) {
        const TypeBoard saved = board;
        auto onSave = [this, saved](const TypeBoard& board, const std::string& action) {
            store->update(spaceID, board, action);
            const TypeBoard* now = stored(board.id);
            return now ? *now : saved;
        };
        return std::make_unique<TypeBoardEditorModel>(
            library, saved, "Work", [saved] { return std::vector<TypeBoard>{saved}; },
            StudioBinding<bool>{[this] { return focus; }, [this](bool v) { focus = v; }},
            StudioBinding<bool>{[this] { return collapsed; }, [this](bool v) { collapsed = v; }}, onSave,
            [] {});
    }

    // The number of undo steps the store holds, counted by undoing them all.
    std::size_t undoSteps() {
        std::size_t steps = 0;
        while (store->undoManager().canUndo()) {
            store->undoManager().undo();
            ++steps;
        }
        return steps;
    }
};

}  // namespace glyphmere::test
