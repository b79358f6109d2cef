#pragma once
// Counterexamples of the catalogue's check rows: every row fails on values altered as a fault
// would alter them, with its own check error. Each test file registers the counterexamples of
// its groups with GLYPHMERE_ROW_FAULTS; StudioChecksRows.EveryRowCanFail runs them all and
// fails for a row without one and for a row table nobody covers.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/Error.hpp"
#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::testsupport {

template <class Values>
using Counterexamples = std::map<int, std::function<void(Values&)>>;

// Every row holds on holdingFor(number) and fails, with its own error, on the counterexample.
template <class Values>
void expectEveryRowCanFail(const StudioChecks::Rows<Values>& rows,
                           const std::function<Values(int number)>& holdingFor,
                           const Counterexamples<Values>& faults, std::set<std::string>& covered) {
    using StudioChecks::Row;
    covered.insert(rows.group());
    for (const Row<Values>& row : rows.rows()) {
        SCOPED_TRACE(rows.group() + " check " + std::to_string(row.number));
        const Values holding = holdingFor(row.number);
        EXPECT_NO_THROW(rows.check(row.number, holding));
        auto fault = faults.find(row.number);
        if (fault == faults.end()) {
            ADD_FAILURE() << "no counterexample";
            continue;
        }
        Values broken = holding;
        fault->second(broken);
        try {
            rows.check(row.number, broken);
            ADD_FAILURE() << "the counterexample passed";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "QuillnestCheck");
            EXPECT_EQ(error.code(), row.number);
            std::string message = row.message + (row.detail ? row.detail(broken) : std::string());
            EXPECT_EQ(error.description(), message + " (StudioChecks:" + std::to_string(row.number) + ")");
        }
    }
    for (const auto& [number, fault] : faults) {
        std::vector<int> numbers = rows.numbers();
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), number), numbers.end())
            << rows.group() << " has no check " << number << " for its counterexample";
    }
}

// A test file's counterexamples: calls expectEveryRowCanFail for each of its tables.
using RowFaultSuite = void (*)(std::set<std::string>& covered);
std::map<std::string, RowFaultSuite>& rowFaultSuites();
bool registerRowFaults(const std::string& name, RowFaultSuite suite);

}  // namespace glyphmere::testsupport

// GLYPHMERE_ROW_FAULTS(Name) { expectEveryRowCanFail<...>(..., covered); ... }
#define GLYPHMERE_ROW_FAULTS(Name)                                                     \
    static void glyphmereRowFaults##Name(std::set<std::string>& covered);              \
    [[maybe_unused]] static const bool glyphmereRowFaultsRegistered##Name =            \
        ::glyphmere::testsupport::registerRowFaults(#Name, &glyphmereRowFaults##Name); \
    static void glyphmereRowFaults##Name(std::set<std::string>& covered)
