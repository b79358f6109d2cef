#pragma once
#include <string>
#include <utility>

#include <sigc++/signal.h>

namespace glyphmere {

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

// The two change signals the parts of the Library share.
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

private:
    sigc::signal<void(LibraryProperty)> willChange_;
    sigc::signal<void(LibraryProperty)> changed_;
};

}  // namespace glyphmere
