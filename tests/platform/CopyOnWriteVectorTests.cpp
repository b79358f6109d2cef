/*
 * Checks when copies of a CopyOnWriteVector share their elements and when they part, by comparing
 * element addresses as well as values. A table of write operations runs against both sides of a
 * copy, and the untouched side must keep its contents. Addresses are read through const access,
 * because non-const access counts as a write and could itself separate the elements.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/CopyOnWriteVector.hpp"

namespace CopyOnWriteVectorTests {

using namespace glyphmere;

namespace {

using Strings = CopyOnWriteVector<std::string>;

// Taking a const reference selects the const iterators, so collecting the values does not disturb
// the sharing under test.
std::vector<std::string> values(const Strings& strings) {
    return std::vector<std::string>(strings.begin(), strings.end());
}

}  // namespace

// A copy shares every element until one side writes; each write, whatever its form, changes the
// writer alone and leaves the elements it did not touch shared.
TEST(CopyOnWriteVector, CopiesShareUntilWrittenAndAWriteNeverShowsInTheOtherCopy) {
    struct Case {
        const char* label;
        std::function<void(Strings&)> write;
        std::vector<std::string> written;
        // Left empty for erase and insert at the front, since these shift positions and an index
        // no longer names the same element on both sides. For push_back it lists the three old
        // elements only, as the other side has no fourth.
        std::vector<bool> stillShared;  // per element of the original, by position
    };
    const std::vector<Case> cases = {
        {"operator[]", [](Strings& s) { s[1] += "!"; }, {"a", "b!", "c"}, {true, false, true}},
        {"at", [](Strings& s) { s.at(0) = "z"; }, {"z", "b", "c"}, {false, true, true}},
        {"back", [](Strings& s) { s.back() = "z"; }, {"a", "b", "z"}, {true, true, false}},
        {"iterator", [](Strings& s) { *(s.begin() + 2) = "z"; }, {"a", "b", "z"}, {true, true, false}},
        {"replace", [](Strings& s) { s.replace(0, "z"); }, {"z", "b", "c"}, {false, true, true}},
        {"erase", [](Strings& s) { s.erase(s.begin()); }, {"b", "c"}, {}},
        {"insert", [](Strings& s) { s.insert(s.begin(), "z"); }, {"z", "a", "b", "c"}, {}},
        {"push_back", [](Strings& s) { s.push_back("z"); }, {"a", "b", "c", "z"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        // Writing through either side rules out a design in which one of them owns the elements
        // and may change them in place.
        for (bool writeTheCopy : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (writeTheCopy ? " on the copy" : " on the original"));
            Strings original = {"a", "b", "c"};
            const Strings copy = original;
            // Equal addresses prove that copying the vector made no new strings.
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(&std::as_const(original)[i], &copy[i]);

            // Together with original and copy, four vectors now hold each string, so the writer is
            // not a sole holder.
            Strings a = original, b = original;
            Strings& writer = writeTheCopy ? b : a;
            const Strings& other = writeTheCopy ? a : b;
            c.write(writer);
            EXPECT_EQ(values(writer), c.written);
            EXPECT_EQ(values(other), (std::vector<std::string>{"a", "b", "c"}));
            for (std::size_t i = 0; i < c.stillShared.size(); ++i)
                EXPECT_EQ(&std::as_const(writer)[i] == &other[i], c.stillShared[i]) << "element " << i;

            // Assigned over a copy of the original, the written vector is shared whole.
            Strings assigned = other;
            // Here assigned gives up the elements it shared with other; replacing them must not
            // change other.
            assigned = writer;
            EXPECT_EQ(values(assigned), c.written);
            for (std::size_t i = 0; i < c.written.size(); ++i)
                EXPECT_EQ(&std::as_const(assigned)[i], &std::as_const(writer)[i]) << "assigned element " << i;
            EXPECT_EQ(values(other), (std::vector<std::string>{"a", "b", "c"}));
        }
    }
}

// Const access never copies; a sole holder writes in place.
TEST(CopyOnWriteVector, ReadingNeverCopiesAndASoleHolderWritesInPlace) {
    Strings strings = {"a", "b"};
    // The address is kept to show that the next write reuses the same string, since no copy exists
    // yet.
    const std::string* first = &std::as_const(strings)[0];
    strings[0] = "z";
    EXPECT_EQ(&std::as_const(strings)[0], first);

    const Strings copy = strings;
    // Iterating a const vector must leave the sharing intact, which the address check after the
    // loop confirms.
    for (const std::string& value : copy) EXPECT_FALSE(value.empty());
    EXPECT_EQ(&std::as_const(strings)[0], &copy[0]);
    EXPECT_EQ(copy, strings);
}

}  // namespace CopyOnWriteVectorTests
