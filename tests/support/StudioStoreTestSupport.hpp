/*
 * Gives store tests small builders for boards and spaces, and a fixture that owns a temporary
 * folder, the path of the data file and the clock its stores read. A test may put a document on
 * disk with writeDocument, open a store with makeStore, and compare disk() before and after an
 * edit. Write failures are injected through a hook on AtomicFile that is shared beyond the
 * fixture, so the destructor clears it.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/AtomicFile.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::test {

inline std::optional<std::string> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives nullopt, while an existing empty file gives an empty
    // string.
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline TypeBoard boardNamed(const std::string& name) {
    TypeBoard board = TypeBoard::make();
    board.name = name;
    return board;
}

inline DesignSpace spaceWith(const std::string& name, std::vector<TypeBoard> boards) {
    DesignSpace space = DesignSpace::make();
    space.name = name;
    space.boards = std::move(boards);
    return space;
}

// The same board with its first canvas's notes changed: a content edit that stays valid.
inline TypeBoard edited(TypeBoard board, const std::string& notes) {
    // The board needs at least one canvas, since front() on an empty list is undefined; the
    // caller's board is untouched because this one is a copy.
    board.directions.front().notes = notes;
    return board;
}

// A store folder of its own, a controllable clock and stores made on "spaces.json" in it.
struct StudioStoreTest : testing::Test {
    std::filesystem::path folder = Locations::makeTemporaryFolder("studio-store-");
    // Initialised from folder, so it must stay declared after it.
    std::filesystem::path url = folder / "Quillnest" / "spaces.json";
    double clock = 1000;

    ~StudioStoreTest() override {
        AtomicFile::setFaultHook(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::unique_ptr<StudioStore> makeStore(std::optional<std::string> recovery = std::nullopt) {
        auto store = std::make_unique<StudioStore>(url, std::move(recovery));
        // The clock is read at every call, so setting clock to 2000 later affects stores already
        // made; they must not outlive the fixture, whose address is captured.
        store->setClock([this] { return Date{clock}; });
        store->undoManager().setGroupsByEvent(false);
        return store;
    }

    void writeDocument(const StudioState& state) {
        // The fixture creates only the outer folder, so the data file's parent has to be made
        // before writing.
        std::filesystem::create_directories(url.parent_path());
        AtomicFile::write(url, Json(state).dump());
    }

    std::optional<std::string> disk() const { return fileBytes(url); }

    // Makes every write to the data file itself fail until cleared.
    void failWritesTo(const std::filesystem::path& target) {
        // The target is captured by copy because the hook outlives this call; writes to other
        // paths go through.
        AtomicFile::setFaultHook([target](const std::filesystem::path& path) {
            if (path == target) throw Error(ErrorDomain::file, "The disk is full.");
        });
    }
    void failAllWrites() {
        AtomicFile::setFaultHook(
            [](const std::filesystem::path&) { throw Error(ErrorDomain::file, "The disk is full."); });
    }
    void allowWrites() { AtomicFile::setFaultHook(nullptr); }
};

}  // namespace glyphmere::test
