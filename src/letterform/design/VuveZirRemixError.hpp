#pragma once
#include <string>

#include "platform/Error.hpp"

namespace glyphmere::VuveZirRemixEngine {

// The remix engine's failures, each with a complete user sentence. Two errors are equal
// when their cases are, and for unavailableFont their names too.
class RemixError : public Error {
public:
    enum class Case {
        unavailableFont,
        invalidRecipe,
        invalidProjectName,
        invalidCharacters,
        noSupportedCharacters,
        incompatibleLetterforms
    };
    static constexpr const char* domain = "Glyphmere.VuveZir.Remix";

    explicit RemixError(Case kind, std::string name = {});
    static RemixError unavailableFont(std::string name) { return RemixError(Case::unavailableFont, name); }

    Case kind() const { return kind_; }
    // The face name of unavailableFont; empty otherwise.
    const std::string& name() const { return name_; }
    std::string errorDescription() const { return what(); }
    bool operator==(const RemixError& other) const;

private:
    Case kind_;
    std::string name_;
};

}  // namespace glyphmere::VuveZirRemixEngine
