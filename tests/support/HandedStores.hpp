#pragma once
#include <memory>
#include <utility>

#include "app/shell/WorkspaceStores.hpp"
#include "library/Library.hpp"

// The stores the composition root hands its Library, for a Library a test makes alone. Declared
// after the Library, so that they go before it.
class HandedStores {
public:
    explicit HandedStores(glyphmere::Library& library) : stores_(library) {
        library.setWorkspaceStores(stores_);
    }
    HandedStores(const HandedStores&) = delete;
    HandedStores& operator=(const HandedStores&) = delete;

private:
    glyphmere::WorkspaceStores stores_;
};

// A Library a test opens, closes and opens again, each time with its handed stores.
class LibraryAlone {
public:
    template <class... Arguments>
    void open(Arguments&&... arguments) {
        reset();
        library_ = std::make_unique<glyphmere::Library>(std::forward<Arguments>(arguments)...);
        stores_ = std::make_unique<HandedStores>(*library_);
    }
    void reset() {
        stores_.reset();
        library_.reset();
    }
    glyphmere::Library* get() const { return library_.get(); }
    glyphmere::Library* operator->() const { return library_.get(); }
    glyphmere::Library& operator*() const { return *library_; }
    explicit operator bool() const { return library_ != nullptr; }

private:
    std::unique_ptr<glyphmere::Library> library_;
    std::unique_ptr<HandedStores> stores_;
};
