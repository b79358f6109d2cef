#pragma once
#include <gtest/gtest.h>

#include "platform/Json.hpp"
#include "spaces/store/StudioState.hpp"

// Whether two Spaces documents are equal; when they are not, the failure shows the difference
// as the JSON patch that turns the first into the second.
inline testing::AssertionResult sameState(const glyphmere::StudioState& actual,
                                          const glyphmere::StudioState& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    const glyphmere::Json difference =
        glyphmere::Json::diff(glyphmere::Json(actual), glyphmere::Json(expected));
    if (difference.empty())
        return testing::AssertionFailure() << "the documents differ in what their JSON leaves out";
    return testing::AssertionFailure()
           << "the documents differ; from the first to the second: " << difference.dump(2);
}
