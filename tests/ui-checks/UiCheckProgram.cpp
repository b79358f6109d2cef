// The main of the UI check program: the check named on the command line, of those its sources
// registered.
#include "ui-checks/UiCheckMain.hpp"

int main(int argc, char** argv) {
    return glyphmere::uicheck::runRegisteredCheck(argc, argv);
}
