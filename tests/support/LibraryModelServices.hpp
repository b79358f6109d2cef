#pragma once
#include <sigc++/connection.h>

#include "library/Library.hpp"
#include "support/HandedStores.hpp"
#include "support/StandInServices.hpp"

namespace glyphmere {

// The stand-in services with a Library model behind them: its workspace is the model's.
class LibraryModelServices : public StandInServices {
public:
    LibraryModelServices() {
        connection_ = library_.signalChanged().connect([this](LibraryProperty property) {
            if (property == LibraryProperty::workspace) signalChanged().emit();
        });
    }
    ~LibraryModelServices() override { connection_.disconnect(); }
    Library* library() override { return &library_; }
    WorkspaceMode workspace() const override { return library_.workspace(); }
    void setWorkspace(WorkspaceMode mode) override { library_.setWorkspace(mode); }
    Library& model() { return library_; }

private:
    Library library_;
    // Built from library_, so it must be declared after it, which also destroys it first.
    HandedStores stores_{library_};
    sigc::connection connection_;
};

}  // namespace glyphmere
