// Makes the Nth file write fail, for every N along one edit sequence, and checks after
// each operation that memory, the file and the undo history agree.
#include <unistd.h>

#include "support/StateDifference.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace StudioStoreFaultInjectionTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using glyphmere::test::boardNamed;
using glyphmere::test::edited;
using glyphmere::test::fileBytes;

namespace {

// A run of the sequence on a store of its own.
struct EditRun {
    fs::path folder;
    fs::path url;
    double clock = 500;
    std::unique_ptr<StudioStore> store;
    std::string s1, s2, b1, b2;
    TypeBoard layout = boardNamed("Layout");
    int writes = 0;
    int failingWrite = 0;  // 0: none
    bool injected = false;

    explicit EditRun(const fs::path& parent) {
        folder = parent / ("run-" + makeUuid());
        url = folder / "spaces.json";
        store = open();
        AtomicFile::setFaultHook([this](const fs::path&) {
            if (++writes == failingWrite) {
                injected = true;
                throw Error(ErrorDomain::file, "The disk is full.");
            }
        });
    }
    ~EditRun() {
        AtomicFile::setFaultHook(nullptr);
        fs::remove_all(folder);
    }
    std::unique_ptr<StudioStore> open() {
        auto opened = std::make_unique<StudioStore>(url);
        opened->setClock([this] { return Date{clock}; });
        opened->undoManager().setGroupsByEvent(false);
        return opened;
    }
    const TypeBoard& board(const std::string& space, const std::string& id) const {
        for (const DesignSpace& s : store->state().spaces) {
            if (s.id != space) continue;
            for (const TypeBoard& b : s.boards) {
                if (b.id == id) return b;
            }
        }
        throw std::logic_error("no such board");
    }
    bool undo() {
        store->undoManager().undo();
        return store->error().empty();
    }
    bool redo() {
        store->undoManager().redo();
        return store->error().empty();
    }
};

struct Step {
    const char* label;
    double after;  // seconds on the clock before the step
    std::function<bool(EditRun&)> run;
};

const std::vector<Step>& sequence() {
    static const std::vector<Step> steps = {
        {"add space", 1,
         [](EditRun& r) {
             auto id = r.store->addSpace("Brand");
             if (id) r.s1 = *id;
             return bool(id);
         }},
        {"create board", 1,
         [](EditRun& r) {
             auto id = r.store->addBoard(r.s1, {"Inter-Regular"}, {});
             if (id) r.b1 = *id;
             return bool(id);
         }},
        {"change size", 1,
         [](EditRun& r) { return r.store->update(r.s1, edited(r.board(r.s1, r.b1), "12"), "Change Size"); }},
        {"change size, joined", 0.3,
         [](EditRun& r) { return r.store->update(r.s1, edited(r.board(r.s1, r.b1), "14"), "Change Size"); }},
        {"rename typeboard", 0.3,
         [](EditRun& r) {
             TypeBoard renamed = r.board(r.s1, r.b1);
             renamed.name = "Poster type";
             return r.store->update(r.s1, renamed, "Rename Typeboard");
         }},
        {"add second board", 1,
         [](EditRun& r) {
             auto id = r.store->addBoard(r.s1, {}, {});
             if (id) r.b2 = *id;
             return bool(id);
         }},
        {"select first board", 1, [](EditRun& r) { return r.store->select(r.s1, r.b1); }},
        {"delete second board", 1, [](EditRun& r) { return r.store->removeBoard(r.s1, r.b2); }},
        {"undo delete", 1, [](EditRun& r) { return r.undo(); }},
        {"redo delete", 1, [](EditRun& r) { return r.redo(); }},
        {"undo delete again", 1, [](EditRun& r) { return r.undo(); }},
        {"select canvas only", 1,
         [](EditRun& r) {
             TypeBoard selected = r.board(r.s1, r.b1);
             selected.selectedDirection = selected.directions[0].id;
             return r.store->update(r.s1, selected, "Edit Typeboard");
         }},
        {"create board in new space", 1,
         [](EditRun& r) {
             auto created = r.store->createBoard(std::nullopt, "My projects", {}, {});
             if (created) r.s2 = created->first;
             return bool(created);
         }},
        {"delete new space", 1, [](EditRun& r) { return r.store->removeSpace(r.s2); }},
        {"undo delete space", 1, [](EditRun& r) { return r.undo(); }},
        {"rename space", 1, [](EditRun& r) { return r.store->renameSpace(r.s1, "Renamed"); }},
        {"import layout", 1,
         [](EditRun& r) { return r.store->importBoard(r.layout, std::nullopt, "Figma imports"); }},
        {"undo rename typeboard", 1, [](EditRun& r) { return r.undo(); }},
        {"undo change size", 1, [](EditRun& r) { return r.undo(); }},
        {"redo change size", 1, [](EditRun& r) { return r.redo(); }},
    };
    return steps;
}

// The document with its UUIDs replaced by their order of first appearance, so that two
// runs (with their own random ids) compare equal when they made the same changes.
Json canonical(const Json& value, std::map<std::string, std::string>& ids) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (!isUuid(text)) return value;
        auto [it, added] = ids.try_emplace(text, "#" + std::to_string(ids.size()));
        return it->second;
    }
    if (value.is_array() || value.is_object()) {
        Json copy = value;
        for (auto& [key, element] : copy.items()) element = canonical(element, ids);
        return copy;
    }
    return value;
}

struct Snapshot {
    Json document;
    std::optional<std::string> focusedSpace, focusedBoard;
    std::optional<Date> savedAt;
    bool canUndo, canRedo;
    std::string undoName, redoName;
    std::optional<std::string> disk;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(EditRun& r) {
    StudioUndoManager& undo = r.store->undoManager();
    return {Json(r.store->state()), r.store->focusedSpace(), r.store->focusedBoard(),
            r.store->savedAt(),     undo.canUndo(),          undo.canRedo(),
            undo.undoActionName(),  undo.redoActionName(),   fileBytes(r.url)};
}

// What a run shows, id-free: compared with the run without faults.
std::string outcome(EditRun& r) {
    std::map<std::string, std::string> ids;
    Json shown = {{"state", canonical(Json(r.store->state()), ids)},
                  {"focus", canonical(Json{r.store->focusedSpace(), r.store->focusedBoard()}, ids)},
                  {"undo", r.store->undoManager().undoActionName()},
                  {"redo", r.store->undoManager().redoActionName()}};
    return shown.dump();
}

// The file agrees with memory, and a new store on it reads the same document and focus.
void expectDiskMatchesMemory(EditRun& r) {
    std::optional<std::string> bytes = fileBytes(r.url);
    StudioState onDisk = bytes ? Json::parse(*bytes).get<StudioState>() : StudioState{};
    EXPECT_TRUE(sameState(onDisk, r.store->state()));
    auto reopened = r.open();
    EXPECT_EQ(reopened->error(), "");
    EXPECT_TRUE(sameState(reopened->state(), r.store->state()));
    EXPECT_EQ(reopened->focusedSpace(), r.store->state().selectedSpace);
    EXPECT_EQ(reopened->focusedBoard(), r.store->state().selectedBoard);
}

fs::path scratchFolder() {
    // A memory file system keeps the many synced writes of this test fast where there is one.
    if (::access("/dev/shm", W_OK) == 0 && fs::is_directory("/dev/shm")) return "/dev/shm";
    return Locations::temporaryFolder();
}

}  // namespace

// Each shard takes every fourth N, so the runs spread over test processes.
constexpr int shards = 4;
struct StudioStoreFaultInjection : testing::TestWithParam<int> {};

TEST_P(StudioStoreFaultInjection, EveryFailedWriteLeavesMemoryDiskAndHistoryConsistent) {
    const fs::path parent = scratchFolder();

    // The run without faults: its outcomes after each step and its number of writes.
    std::vector<std::string> expected;
    int totalWrites = 0;
    {
        EditRun reference(parent);
        for (const Step& step : sequence()) {
            reference.clock += step.after;
            ASSERT_TRUE(step.run(reference)) << step.label;
            expected.push_back(outcome(reference));
        }
        totalWrites = reference.writes;
    }
    ASSERT_GT(totalWrites, static_cast<int>(sequence().size()));

    for (int n = 1 + GetParam(); n <= totalWrites; n += shards) {
        SCOPED_TRACE("failing write " + std::to_string(n));
        EditRun run(parent);
        run.failingWrite = n;
        for (std::size_t index = 0; index < sequence().size(); ++index) {
            const Step& step = sequence()[index];
            SCOPED_TRACE(step.label);
            run.clock += step.after;
            Snapshot before = snapshot(run);
            std::optional<std::string> backupBefore = fileBytes(AtomicFile::backupPath(run.url));
            bool injectedBefore = run.injected;

            bool succeeded = step.run(run);
            bool injectedNow = run.injected && !injectedBefore;
            EXPECT_EQ(succeeded, !injectedNow);
            if (!succeeded) {
                // Nothing moved: document, focus, save time, both stacks, the file.
                EXPECT_EQ(snapshot(run), before);
                EXPECT_TRUE(run.store->error().starts_with("Spaces could not be saved: "))
                    << run.store->error();
                EXPECT_FALSE(run.store->readBlocked());
                expectDiskMatchesMemory(run);
                // The same operation succeeds once writing works again.
                ASSERT_TRUE(step.run(run)) << run.store->error();
            }
            EXPECT_EQ(run.store->error(), "");
            // The file always holds exactly the document in memory.
            std::optional<std::string> bytes = fileBytes(run.url);
            EXPECT_EQ(bytes.value_or(Json(StudioState{}).dump()), Json(run.store->state()).dump());
            if (injectedNow) {
                EXPECT_EQ(outcome(run), expected[index]);
                expectDiskMatchesMemory(run);
            }
            // The backup copy holds the bytes the file had before the latest save (or its
            // earlier content when nothing was written).
            std::optional<std::string> backup = fileBytes(AtomicFile::backupPath(run.url));
            if (bytes != before.disk && before.disk) {
                EXPECT_EQ(backup, before.disk);
            } else if (!injectedNow) {
                EXPECT_EQ(backup, backupBefore);
            }
        }
        EXPECT_EQ(outcome(run), expected.back());
        expectDiskMatchesMemory(run);
        EXPECT_TRUE(run.injected);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, StudioStoreFaultInjection, testing::Range(0, shards));

}  // namespace StudioStoreFaultInjectionTests
