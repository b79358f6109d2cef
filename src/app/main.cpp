#include "app/GlyphmereApplication.hpp"

int main([[maybe_unused]] int argc, char* argv[]) {
    auto application = glyphmere::GlyphmereApplication::create();
    // The switches are the program's own; GTK is not handed them.
    return application->run(1, argv);
}
