#pragma once
#include <string>
#include <utility>

#include <sigc++/signal.h>

namespace glyphmere {

class LibraryBrowseState;
class LibraryCatalogState;
class LibraryRecordsState;
class LibraryShell;

// The published properties of the Library, named in the change signals.
enum class LibraryProperty {
    workspace,
    tagQuery,
    folderStatus,
    unreadableFiles,
    families,
    pro,
    advanced,
    selectedFamilies,
    showTools,
    toolsTab,
    repairURL,
    showAdvanced,
    pausedFolders,
    saved,
    loading,
    message,
    resultNotice,
    selection,
    search,
    sort,
    source,
    variableOnly,
    detail,
    writing,
    requiredText,
    requireCoverage,
    comparison,
    overlayName,
    showCompare,
    typeboardDraft,
};

// The two change signals the parts of the Library share, and each part's way to the others.
// Every published property announces itself on signalWillChange() before the new value is
// stored and on signalChanged() afterwards.
class LibraryPublisher {
public:
    LibraryPublisher(const LibraryPublisher&) = delete;
    LibraryPublisher& operator=(const LibraryPublisher&) = delete;

    sigc::signal<void(LibraryProperty)>& signalWillChange() { return willChange_; }
    sigc::signal<void(LibraryProperty)>& signalChanged() { return changed_; }

protected:
    LibraryPublisher() = default;
    virtual ~LibraryPublisher() = default;

    template <class T>
    void publish(LibraryProperty property, T& field, T value) {
        willChange_.emit(property);
        field = std::move(value);
        didStore(property);
        changed_.emit(property);
    }
    // Runs after a published value is stored, before it is announced.
    virtual void didStore(LibraryProperty) {}

    // The parts of the one Library this part belongs to.
    virtual LibraryCatalogState& catalog() = 0;
    virtual const LibraryCatalogState& catalog() const = 0;
    virtual LibraryRecordsState& records() = 0;
    virtual const LibraryRecordsState& records() const = 0;
    virtual LibraryBrowseState& browse() = 0;
    virtual const LibraryBrowseState& browse() const = 0;
    // Opens the Library tools on a tab (the Library's own, which knows the settings window).
    virtual void openTools(const std::string& tab) = 0;
    // What the program around the Library offers; none in a program without a window.
    virtual LibraryShell* shell() const = 0;

private:
    sigc::signal<void(LibraryProperty)> willChange_;
    sigc::signal<void(LibraryProperty)> changed_;
};

}  // namespace glyphmere
