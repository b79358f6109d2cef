#include "spaces/store/StudioStore.hpp"

#include "platform/AtomicFile.hpp"
#include "platform/BackupCopy.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/ImportedName.hpp"
#include "platform/Json.hpp"
#include "platform/MainContext.hpp"

#include <unordered_set>
#include <utility>

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

constexpr const char* loadingPrefix = "Spaces could not be opened. The saved file has been preserved. ";
constexpr const char* savingPrefix = "Spaces could not be saved: ";

// Refuses the names of a typeboard and its canvases that are too long or hold control
// characters, checkpoints' canvases included.
void checkNames(const TypeBoard& board) {
    using ImportedName::check;
    check(board.name, "typeboard");
    for (const TypeDirection& direction : board.directions) check(direction.name, "canvas");
    if (board.checkpoints)
        for (const DirectionCheckpoint& checkpoint : *board.checkpoints)
            check(checkpoint.direction.name, "checkpoint's canvas");
}

void checkNames(const StudioState& state) {
    for (const DesignSpace& space : state.spaces) {
        ImportedName::check(space.name, "space");
        for (const TypeBoard& board : space.boards) checkNames(board);
    }
}

bool allBoardsValid(const StudioState& state) {
    for (const DesignSpace& space : state.spaces) {
        for (const TypeBoard& board : space.boards) {
            if (!board.isValid()) return false;
        }
    }
    return true;
}

// What a check of one space has to look at: its typeboards that a checked copy of the document
// does not hold unchanged, and whether their ids may have changed.
struct Unchecked {
    std::vector<const TypeBoard*> boards;
    bool ids = true;
};

// Copies of a document share their unchanged typeboards, and a shared typeboard is copied
// before it is written: a typeboard at an address `checked` holds is as it was checked.
std::vector<Unchecked> unchecked(const StudioState& state, const StudioState& checked) {
    std::vector<Unchecked> result(state.spaces.size());
    for (std::size_t i = 0; i < state.spaces.size(); ++i) {
        const DesignSpace& space = state.spaces[i];
        Unchecked& part = result[i];
        const DesignSpace* before = nullptr;
        if (i < checked.spaces.size() && checked.spaces[i].id == space.id) {
            before = &checked.spaces[i];
        } else {
            for (const DesignSpace& other : checked.spaces)
                if (other.id == space.id) before = &other;
        }
        if (!before) {
            for (const TypeBoard& board : space.boards) part.boards.push_back(&board);
        } else if (before->boards.size() == space.boards.size()) {
            // Same places: the ids are those checked unless a changed typeboard's differs.
            part.ids = false;
            for (std::size_t j = 0; j < space.boards.size(); ++j) {
                const TypeBoard& board = space.boards[j];
                const TypeBoard& was = before->boards[j];
                if (&board == &was) continue;
                part.boards.push_back(&board);
                if (board.id != was.id) part.ids = true;
            }
        } else {
            std::unordered_set<const TypeBoard*> kept;
            for (const TypeBoard& board : before->boards) kept.insert(&board);
            for (const TypeBoard& board : space.boards)
                if (!kept.contains(&board)) part.boards.push_back(&board);
        }
    }
    return result;
}

// Throws the first refusal of the check before a write (ids, then typeboard data, then names),
// looking only at what differs from `checked`, a copy of the document that passed it.
void checkForWriting(const StudioState& state, const StudioState& checked) {
    const std::vector<Unchecked> parts = unchecked(state, checked);
    if (auto problem = state.spaceIdProblem()) throw Error("Glyphmere", *problem, 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].ids)
            if (auto problem = state.spaces[i].boardIdProblem()) throw Error("Glyphmere", *problem, 1);
        for (const TypeBoard* board : parts[i].boards)
            if (auto problem = board->canvasIdProblem()) throw Error("Glyphmere", *problem, 1);
    }
    for (const Unchecked& part : parts)
        for (const TypeBoard* board : part.boards)
            if (!board->isValid()) throw Error("Glyphmere", "A typeboard contains invalid data.", 1);
    // Never a name the next opening would refuse.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ImportedName::check(state.spaces[i].name, "space");
        for (const TypeBoard* board : parts[i].boards) checkNames(*board);
    }
}

void checkForWriting(const StudioState& state) {
    checkForWriting(state, StudioState{});
}

}  // namespace

StudioStore::StudioStore(fs::path url, std::optional<std::string> recoveryError, StoreOpening opening,
                         StoreSaving saving)
    : url_(std::move(url)),
      saving_(saving),
      file_(
          url_, persistenceQueueLabel, [this] { return snapshot(); },
          [this](const StoreFile::Outcome& outcome) { finishSave(outcome); }) {
    undoManager_.setReplayer(this);
    undoManager_.setLevelsOfUndo(100);
    load(recoveryError, opening);
}

StudioStore::~StudioStore() {
    background_.cancel();
    undoManager_.setReplayer(nullptr);
    // The last change is written; nobody is told any more.
    for (auto* signal : {&focusedSpaceChanged_, &focusedBoardChanged_, &stateChanged_, &errorChanged_,
                         &savedAtChanged_, &loadedChanged_})
        signal->clear();
    file_.flush();
}

void StudioStore::load(const std::optional<std::string>& recoveryError, const StoreOpening& opening) {
    StoreFile::removeStrayTemporaries(url_);
    if (recoveryError) {
        readBlocked_ = true;
        error_ = *recoveryError;
        return;
    }
    if (!opening.readsInBackground(url_)) {
        accept(open(url_, {}));
        return;
    }
    loading_ = true;
    background_.start<Opened>([url = url_](std::stop_token stop) { return open(url, stop); },
                              [this](Opened opened) { finishLoading(std::move(opened)); });
}

StudioStore::Opened StudioStore::open(const fs::path& url, std::stop_token stop) {
    Opened opened;
    try {
        std::optional<StudioState> read =
            StoreFile::read(url, opened.stamp, stop, [&](GlyphmereInputFile::Reader& file) {
                return StudioState::decoded(file, "Spaces file", stop);
            });
        if (!read) return opened;
        StudioState& decoded = *read;
        const std::optional<std::string> sharedId = decoded.idProblem();
        if (decoded.version != 1 || !allBoardsValid(decoded) || sharedId) {
            throw Error("Quillnest",
                        std::string("The workspace has invalid data or requires a newer Glyphmere version.") +
                            (sharedId ? " " + *sharedId : ""),
                        1);
        }
        checkNames(decoded);
        opened.state = std::move(decoded);
    } catch (const Cancelled&) {
        throw;
    } catch (const Error& failure) {
        opened.failure = loadingPrefix + failure.description();
    } catch (const Json::exception&) {
        opened.failure = std::string(loadingPrefix) + "The file is not a valid Spaces document.";
    } catch (const std::exception&) {
        // Out of memory, a length beyond what a container holds, or any other failure.
        opened.failure = std::string(loadingPrefix) + "The file could not be read into memory.";
    }
    return opened;
}

void StudioStore::accept(Opened opened) {
    file_.setReadStamp(opened.stamp);
    if (!opened.failure.empty()) {
        readBlocked_ = true;
        error_ = std::move(opened.failure);
        return;
    }
    if (!opened.state) return;
    focusedSpace_ = opened.state->selectedSpace;
    focusedBoard_ = opened.state->selectedBoard;
    state_ = std::move(*opened.state);
    // The opening made every check of a write.
    checked_ = state_;
}

void StudioStore::finishLoading(Opened opened) {
    loading_ = false;
    // Blocked for a backup recovery meanwhile: the store keeps that state and its message.
    if (!readBlocked_) accept(std::move(opened));
    publishDocument();
    errorChanged_.emit();
    loadedChanged_.emit();
}

bool StudioStore::waitUntilLoaded(std::chrono::milliseconds timeout) {
    return MainContext::runUntil([this] { return !loading_; }, timeout);
}

void StudioStore::setFocusedSpace(std::optional<std::string> value) {
    focusedSpace_ = std::move(value);
    focusedSpaceChanged_.emit();
}

void StudioStore::setFocusedBoard(std::optional<std::string> value) {
    focusedBoard_ = std::move(value);
    focusedBoardChanged_.emit();
}

void StudioStore::setState(StudioState value) {
    state_ = std::move(value);
    stateChanged_.emit();
}

void StudioStore::setError(std::string value) {
    error_ = std::move(value);
    errorChanged_.emit();
}

void StudioStore::setSavedAt(std::optional<Date> value) {
    savedAt_ = value;
    savedAtChanged_.emit();
}

void StudioStore::publishDocument() {
    stateChanged_.emit();
    focusedSpaceChanged_.emit();
    focusedBoardChanged_.emit();
}

void StudioStore::blockForBackupRecovery(const std::string& message) {
    file_.cancelPending();
    readBlocked_ = true;
    setError(message);
}

bool StudioStore::readyToWrite() {
    try {
        checkForWriting(state_, checked_);
    } catch (const Error& failure) {
        setError(savingPrefix + failure.description());
        return false;
    }
    const DesignSpace* space = focusedSpace_ ? findSpace(*focusedSpace_) : nullptr;
    if (!space) {
        setFocusedSpace(std::nullopt);
        setFocusedBoard(std::nullopt);
    } else if (focusedBoard_ && !boardIndex(*space, *focusedBoard_)) {
        setFocusedBoard(std::nullopt);
    }
    state_.selectedSpace = focusedSpace_;
    state_.selectedBoard = focusedBoard_;
    checked_ = state_;
    stateChanged_.emit();
    return true;
}

std::optional<StoreFile::Encoder> StudioStore::snapshot() {
    if (readBlocked()) return std::nullopt;
    // Checked and encoded on the persistence queue, from a copy nothing changes; the change
    // itself was checked when it was made.
    auto copy = std::make_shared<const StudioState>(state_);
    return StoreFile::Encoder([copy] {
        checkForWriting(*copy);
        try {
            return Json(*copy).dump();
        } catch (const Json::exception&) {
            throw Error(ErrorDomain::json, "The document could not be encoded as JSON.");
        }
    });
}

void StudioStore::finishSave(const StoreFile::Outcome& outcome) {
    if (!outcome.written) {
        // A failed write replaces nothing: the file keeps what it held.
        std::string message = savingPrefix + outcome.failure + " \"" + url_.filename().string() +
                              "\" itself was left as it was.";
        persistenceErrorMessage_ = message;
        setError(std::move(message));
        return;
    }
    setSavedAt(now());
    // A background write leaves the messages set since its change alone.
    if (waitingForWrite_ || error_ == persistenceErrorMessage_) setError("");
    persistenceErrorMessage_.reset();
}

bool StudioStore::writeChange() {
    if (!saving_.background) return save();
    if (readBlocked() || !readyToWrite()) return false;
    // As a write that waits would: the change is accepted, earlier failures are over.
    setError("");
    file_.writeLater(saving_.delay);
    return true;
}

bool StudioStore::save() {
    if (readBlocked() || !readyToWrite()) return false;
    waitingForWrite_ = true;
    const bool written = file_.writeNow();
    waitingForWrite_ = false;
    return written;
}

bool StudioStore::persist(const std::function<void()>& mutate) {
    if (readBlocked()) return false;
    // Assigned over the last commit's copy, the rollback shares what it shared and takes only
    // the typeboards changed since.
    StudioState state = std::exchange(rollback_, {});
    state = state_;
    std::optional<std::string> focusedSpace = focusedSpace_;
    std::optional<std::string> focusedBoard = focusedBoard_;
    std::optional<Date> savedAt = savedAt_;

    mutate();
    publishDocument();
    // A replay saves once at its end.
    if (replayingHistory_ || writeChange()) {
        rollback_ = std::move(state);
        return true;
    }

    setState(std::move(state));
    setFocusedSpace(std::move(focusedSpace));
    setFocusedBoard(std::move(focusedBoard));
    setSavedAt(savedAt);
    return false;
}

const DesignSpace* StudioStore::findSpace(const std::string& id) const {
    auto found = std::find_if(state_.spaces.begin(), state_.spaces.end(),
                              [&](const DesignSpace& space) { return space.id == id; });
    return found == state_.spaces.end() ? nullptr : &*found;
}

std::optional<std::size_t> StudioStore::boardIndex(const DesignSpace& space, const std::string& id) const {
    const auto& boards = space.boards;
    if (boardHint_ < boards.size() && boards[boardHint_].id == id) return boardHint_;
    for (std::size_t index = 0; index < boards.size(); ++index) {
        if (boards[index].id == id) {
            boardHint_ = index;
            return index;
        }
    }
    return std::nullopt;
}

const TypeBoard* StudioStore::board(const std::string& space, const std::string& id) const {
    const DesignSpace* stored = findSpace(space);
    if (!stored) return nullptr;
    const std::optional<std::size_t> index = boardIndex(*stored, id);
    return index ? &stored->boards[*index] : nullptr;
}

DesignSpace* StudioStore::findSpace(const std::string& id) {
    return const_cast<DesignSpace*>(std::as_const(*this).findSpace(id));
}

}  // namespace glyphmere
