#pragma once
#include <string>

#include "platform/Error.hpp"

namespace glyphmere {

namespace ErrorDomain {
inline constexpr const char* artwork = "Glyphmere.Artwork";
}

// Every artwork failure other than cancellation: what() is the user sentence.
class VuveZirArtworkError : public Error {
public:
    explicit VuveZirArtworkError(std::string sentence) : Error(ErrorDomain::artwork, std::move(sentence)) {}
};

}  // namespace glyphmere
