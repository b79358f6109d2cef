// The main of a road program of several sources: the walk named on the command line, of those
// its sources registered.
#include "road/RoadMain.hpp"

int main(int argc, char** argv) {
    return glyphmere::road::runRegisteredWalk(argc, argv);
}
