#pragma once
// A stand-in for the values the Figma round-trip group of the catalogue carries: Direction B
// and the saved client board, built from the main fixture store's client board the way that
// group builds them, and saved through the main store.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Date.hpp"
#include "platform/Uuid.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/DirectionCheckpoint.hpp"

namespace glyphmere::testsupport {

inline void seedSavedClientBoard(StudioChecks::Run& run) {
    StudioChecks::openMainFixtureStore(run);
    StudioChecks::CarriedFixtures& carried = run.carried();
    TypeBoard board = *carried.clientBoard;
    TypeDirection b = board.directions.front().copy("Direction B");
    TypeStyle body = b.style(TypeRole::body);
    body.fontName = "Courier";
    body.axes = {{0x77676874, 520}};  // wght
    body.features = {{"liga", 0}};
    body.alignment = TextAlignmentOption::right;
    body.kerning = false;
    body.lineHeight = 32;
    body.paragraphSpacing = 12;
    body.wordSpacing = 3;
    body.indent = 20;
    body.casing = TextCaseOption::upper;
    body.underline = true;
    b.styles[rawName(TypeRole::body)] = body;
    b.notes = "Saved design decision";
    b.canvas = CanvasKind::custom;
    b.blocks = std::vector<TypeRole>{TypeRole::heading, TypeRole::body, TypeRole::caption};
    board.checkpoints = std::vector<DirectionCheckpoint>{{makeUuid(), Date::now(), b}};
    board.directions.push_back(b);
    board.selectedDirection = b.id;
    carried.mainStore->update(*carried.clientSpace, board, "Edit Typeboard");
    carried.directionB = b;
    carried.savedClientBoard = board;
}

// TMPDIR inside the given folder for the scope's lifetime, so a run's folders land there.
class TemporaryFolderIn {
public:
    explicit TemporaryFolderIn(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        if (const char* old = std::getenv("TMPDIR")) previous_ = old;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderIn() {
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TemporaryFolderIn(const TemporaryFolderIn&) = delete;
    TemporaryFolderIn& operator=(const TemporaryFolderIn&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace glyphmere::testsupport
