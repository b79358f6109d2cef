/*
 * Builds fixed library, pro, spaces and project states, encodes them as four data files, and lets
 * tests put such files in a folder and read them back. fixtureFiles turns the states into a map
 * from file name to bytes, writeFiles stores a map of that kind and dataFilesIn returns one, so
 * comparing a folder before and after is a single map equality. importLeftovers then looks for
 * stray entries. AnsweringBackupPanels answers through hooks set on LibraryBackupTools, so it has
 * to stay alive for as long as backup calls may ask something.
 */
#pragma once
// A data folder with a little of everything for the backup tests, and answering panels.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "letterform/store/VuveZirState.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/JsonEncoder.hpp"
#include "spaces/store/StudioState.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace glyphmere::test {

// dataFilesIn looks for these names only, so a file added to fixtureFiles but not here would be
// written and never read back.
inline const std::vector<std::string> backupDataFiles = {"library.json", "pro-library.json", "spaces.json",
                                                         "vuve-zir.json"};

// Date of a day of March 2026 at noon, UTC.
inline Date marchDay(int day) {
    // The base is 9190 days of 86400 seconds plus 43200 for noon, counted from the start of 2001
    // in UTC. Day 10 adds nine days and gives 794836800.
    return Date{794'059'200.0 + (day - 1) * 86'400.0};
}

inline SavedLibrary fixtureLibrary() {
    SavedLibrary library;
    library.favorites = {"Inter", "Lato"};
    library.overrides = {{"Inter", Category::sans}};
    library.collections = {{"Brand", {"Inter", "Lato"}}, {"Print", {"Gelasio"}}};
    library.folders = {"/fonts/current"};
    library.fontUsage = std::map<std::string, FontUsageRecord>{{"Inter-Regular", {marchDay(10), 5}}};
    return library;
}

inline ProState fixturePro() {
    ProState pro;
    pro.tags = {{"Inter-Regular", {"Client/Brand"}}};
    pro.notes = {{"Inter-Regular", "body text"}};
    pro.axes = {{"Inter-Regular", {{2003265652, 450.0}}}};
    return pro;
}

// One space "Client" with a typeboard "Brand" of two canvases (one placed on the board, one
// selected) and a checkpoint.
inline StudioState fixtureSpaces() {
    TypeBoard board = TypeBoard::make();
    board.name = "Brand";
    board.candidates = {"Inter-Regular"};
    TypeDirection second = TypeDirection::make("Canvas 2");
    // Set before push_back, which copies the canvas into the board; a later change to second would
    // not reach that copy.
    second.boardPosition = CanvasBoardPosition{120, 40};
    board.directions.push_back(second);
    board.selectedDirection = second.id;
    // The checkpoint keeps its own copy of the first canvas. Its id comes from makeUuid at call
    // time, so hold on to one fixture result for comparisons instead of expecting two calls to be
    // equal.
    board.checkpoints = std::vector<DirectionCheckpoint>{{makeUuid(), marchDay(2), board.directions[0]}};
    DesignSpace space;
    space.name = "Client";
    space.boards = {board};
    StudioState state;
    state.spaces = {space};
    // The space and board were stored as copies with the same ids, so these selections point at
    // entries inside state.
    state.selectedSpace = space.id;
    state.selectedBoard = board.id;
    return state;
}

inline VuveZirState fixtureVuveZir() {
    VuveZirState state;
    state.projects = {VuveZirProject::make(std::nullopt, "Sketch", {"a", "b"})};
    state.deletedProjects = std::vector<VuveZirProject>{VuveZirProject::make(std::nullopt, "Gone", {"x"})};
    return state;
}

// The four data files of the fixture, each in its store's encoding.
inline std::map<std::string, std::string> fixtureFiles() {
    // The keys must match backupDataFiles. The encodings differ by file: two go through
    // encodeCompact, the spaces through a plain dump and the last through its state's own
    // encoded().
    return {{"library.json", JsonEncoder::encodeCompact(Json(fixtureLibrary()))},
            {"pro-library.json", JsonEncoder::encodeCompact(Json(fixturePro()))},
            {"spaces.json", Json(fixtureSpaces()).dump()},
            {"vuve-zir.json", fixtureVuveZir().encoded()}};
}

inline void writeFiles(const std::filesystem::path& folder, const std::map<std::string, std::string>& files) {
    // Makes missing parent folders too, and accepts a folder that is already there. Files not
    // named in the map are left alone.
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) AtomicFile::write(folder / name, bytes);
}

inline std::map<std::string, std::string> dataFilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : backupDataFiles) {
        // symlink_status does not follow links, so a dangling link counts as present instead of
        // passing for a missing file. A missing file gets no key, which keeps it distinct from an
        // empty one.
        if (std::filesystem::exists(std::filesystem::symlink_status(folder / name)))
            files[name] = readText(folder / name);
    }
    return files;
}

// Names an unfinished import or recovery leaves in a folder.
inline std::vector<std::string> importLeftovers(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    // Looks at the top level only and throws if the folder does not exist. The iteration order is
    // unspecified, so compare a result of several names without relying on order.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".glyphmere-backup-")) found.push_back(name);
    }
    return found;
}

// Answers the backup hooks as a user would: the chosen files and the confirmation, recording
// what was asked. Clears the hooks when it goes.
struct AnsweringBackupPanels {
    // The answers are read when a hook runs, so a test can change them between two operations. An
    // empty optional is passed on as no chosen file.
    std::optional<std::filesystem::path> saveAnswer;
    std::optional<std::filesystem::path> openAnswer;
    bool confirm = true;
    std::vector<std::string> proposedNames;
    std::vector<std::string> openMessages;
    std::vector<LibraryBackupTools::MergeConfirmationRequest> confirmations;
    std::vector<std::filesystem::path> shownFolders;

    AnsweringBackupPanels() {
        // The lambdas capture this, which ties the hooks to the address of this object.
        LibraryBackupTools::setSaveChooser(
            [this](const std::string& name, LibraryBackupTools::FileAnswer answer) {
                // Recorded before answering, because the answer is called right here and may carry
                // the operation further before it returns.
                proposedNames.push_back(name);
                answer(saveAnswer);
            });
        LibraryBackupTools::setOpenChooser(
            [this](const std::string& message, LibraryBackupTools::FileAnswer answer) {
                openMessages.push_back(message);
                answer(openAnswer);
            });
        LibraryBackupTools::setMergeConfirmation(
            [this](const LibraryBackupTools::MergeConfirmationRequest& request,
                   std::function<void(bool)> answer) {
                confirmations.push_back(request);
                answer(confirm);
            });
        LibraryBackupTools::setFolderShower(
            [this](const std::filesystem::path& folder) { shownFolders.push_back(folder); });
    }
    ~AnsweringBackupPanels() {
        // Without this the hooks would keep pointers to a destroyed object. It also clears hooks
        // set by another instance, so keep one alive at a time.
        LibraryBackupTools::setSaveChooser({});
        LibraryBackupTools::setOpenChooser({});
        LibraryBackupTools::setMergeConfirmation({});
        LibraryBackupTools::setFolderShower({});
    }
    // A copy would not own the hooks, yet its destructor would clear them. Deleting the copy
    // operations also leaves the type without moves.
    AnsweringBackupPanels(const AnsweringBackupPanels&) = delete;
    AnsweringBackupPanels& operator=(const AnsweringBackupPanels&) = delete;
};

}  // namespace glyphmere::test
