#pragma once
// The UI checks are one program of many sources: each source registers its check under its
// name with a CheckSet at namespace scope, and UiCheckProgram.cpp's main runs the check its
// first argument names, with the arguments after the name, as if it were a program of its own.
#include <gtkmm/application.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui-checks/UiCheckSupport.hpp"

namespace glyphmere::uicheck {

// A check's main: the program's name, then the check's own arguments.
using Check = int (*)(int argc, char** argv);

inline std::map<std::string, Check>& registeredChecks() {
    static std::map<std::string, Check> checks;
    return checks;
}

// Registers a source's check: `const uicheck::CheckSet registered{"Name", runNameCheck};`.
struct CheckSet {
    CheckSet(const std::string& name, Check check) {
        if (!registeredChecks().emplace(name, check).second) fail("two checks named " + name);
    }
};

// The check the first argument names, given the program's name and the arguments after it.
inline int runRegisteredCheck(int argc, char** argv) {
    if (argc < 2) fail("usage: PROGRAM CHECK [ARGUMENT...]");
    const auto found = registeredChecks().find(argv[1]);
    if (found == registeredChecks().end()) fail(std::string("no check named ") + argv[1]);
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}

// Runs the check in a GTK application of its own (not unique: several checks run at once), held
// while the check runs; the application's status.
inline int runInApplication(char* program, const std::string& id, const std::function<void()>& check) {
    auto application = Gtk::Application::create(id, Gio::Application::Flags::NON_UNIQUE);
    application->signal_activate().connect([&] {
        application->hold();
        check();
        application->release();
    });
    char* arguments[] = {program, nullptr};
    return application->run(1, arguments);
}

}  // namespace glyphmere::uicheck
