// The window check suite under Xvfb: it passes on the real windows and payload reader, and
// its payload checks fail with a reader that takes a bare name for a font.
// Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "UiCheckMain.hpp"
#include "app/checks/WorkspaceWindowChecks.hpp"

namespace WindowCheckSuiteUiTests {

using namespace glyphmere;

namespace {

int failed(const std::string& what) {
    std::cerr << "FAIL: " << what << '\n';
    return 1;
}

}  // namespace

int runWindowCheckSuiteCheck(int, char**) {
    WorkspaceWindowChecks::Sources broken;
    broken.readPayload = [](const FontDragPayload::Pasteboard& pasteboard) {
        return pasteboard.fontPayload ? pasteboard.fontPayload : pasteboard.plainString;
    };
    std::ostringstream ignored;
    auto* previous = std::cout.rdbuf(ignored.rdbuf());
    const auto brokenFailure = WorkspaceWindowChecks::check(broken);
    std::cout.rdbuf(previous);
    if (brokenFailure != std::optional<std::string>("A bare name is not a font payload"))
        return failed("a reader that accepts a bare name fails the payload check, not: " +
                      brokenFailure.value_or("(passed)"));
    if (ignored.str().find("PASS") != std::string::npos) return failed("a failed run prints no PASS line");

    broken.readPayload = [](const FontDragPayload::Pasteboard& pasteboard) {
        return pasteboard.fontPayload ? std::optional<std::string>(pasteboard.fontPayload->substr(0, 9))
                                      : FontDragPayload::read(pasteboard);
    };
    if (WorkspaceWindowChecks::check(broken) !=
        std::optional<std::string>("An oversized font payload is refused"))
        return failed("a reader that accepts oversized data fails the payload check");

    if (auto failure = WorkspaceWindowChecks::check()) return failed("the suite passes: " + *failure);
    std::cout << "PASS: the window check suite passes and its payload checks can fail\n";
    return 0;
}

const uicheck::CheckSet registered{"WindowCheckSuite", runWindowCheckSuiteCheck};

}  // namespace WindowCheckSuiteUiTests
