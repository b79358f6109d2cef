#include <gtest/gtest.h>

#include <string>

#include "platform/Error.hpp"
#include "platform/SharedLibrary.hpp"

namespace SharedLibraryTests {

using namespace glyphmere;

namespace {

// The sentence of the error that require() throws, or "" when it throws none.
std::string requireFailure(SharedLibrary& library, const char* name) {
    try {
        library.require(name);
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

}  // namespace

TEST(SharedLibrary, AMissingLibraryOrFunctionIsAnErrorThatNamesIt) {
    SharedLibrary missing("libglyphmere-not-installed.so.0", "Reading test files");
    EXPECT_EQ(missing.find("zlibVersion"), nullptr);
    EXPECT_TRUE(
        requireFailure(missing, "zlibVersion")
            .starts_with("Reading test files needs the library libglyphmere-not-installed.so.0, which could "
                         "not be loaded"));
    // Asked again, it fails the same way: the failed open is remembered.
    EXPECT_TRUE(requireFailure(missing, "zlibVersion").starts_with("Reading test files needs the library"));

    SharedLibrary zlib("libz.so.1", "Compressing");
    EXPECT_NE(zlib.find("zlibVersion"), nullptr);
    EXPECT_EQ(requireFailure(zlib, "zlibVersion"), "");
    EXPECT_EQ(zlib.find("glyphmere_no_such_function"), nullptr);
    EXPECT_EQ(requireFailure(zlib, "glyphmere_no_such_function"),
              "Compressing needs the function glyphmere_no_such_function, which libz.so.1 does not have.");
}

}  // namespace SharedLibraryTests
