#pragma once
#include <stdexcept>
#include <string>

namespace glyphmere {

// The one failure type: a domain ("Glyphmere.InputFile", …), a code within it and a
// complete user sentence as what().
class Error : public std::runtime_error {
public:
    Error(std::string domain, std::string sentence, int code = 0)
        : std::runtime_error(std::move(sentence)), domain_(std::move(domain)), code_(code) {}

    const std::string& domain() const noexcept { return domain_; }
    int code() const noexcept { return code_; }
    std::string description() const { return what(); }

    // The same error with a caller's short text (ending in ": ") in front.
    Error prefixed(const std::string& prefix) const { return Error(domain_, prefix + what(), code_); }

private:
    std::string domain_;
    int code_;
};

namespace ErrorDomain {
inline constexpr const char* inputFile = "Glyphmere.InputFile";
inline constexpr const char* file = "Glyphmere.File";
inline constexpr const char* json = "Glyphmere.JSON";
inline constexpr const char* defaults = "Glyphmere.Defaults";
inline constexpr const char* cancelled = "Glyphmere.Cancelled";
}  // namespace ErrorDomain

// The one error of cancelled work: thrown at a cancellation point of a cancellable task and
// recognised by its callers, which drop the result instead of showing the sentence.
class Cancelled : public Error {
public:
    Cancelled() : Error(ErrorDomain::cancelled, "The operation was cancelled.") {}
};

}  // namespace glyphmere
