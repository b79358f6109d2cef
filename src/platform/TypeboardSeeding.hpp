#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/TypeboardSeedDraft.hpp"

namespace glyphmere {

// How the Library starts typeboards in Spaces without knowing its store; app/ hands the
// Library one over the Spaces store.
class TypeboardSeeding {
public:
    virtual ~TypeboardSeeding() = default;
    // Whether Spaces could not read its file (or is still reading it) and so takes no boards;
    // error() says why.
    virtual bool readBlocked() const = 0;
    virtual std::string error() const = 0;
    // A draft offering the fonts, with the font suggested for each type role.
    virtual TypeboardSeedDraft draft(const std::vector<std::string>& fonts, std::string source,
                                     std::optional<std::string> spaceID) const = 0;
    // Adds a board with the fonts and role fonts (type-role stored name -> PostScript name)
    // to the space when it still exists, else to the focused or first space, else to a new
    // space named defaultSpaceName. Answers false, with error() telling why, when it fails.
    virtual bool createBoard(const std::optional<std::string>& spaceID, const std::string& defaultSpaceName,
                             const std::vector<std::string>& fonts,
                             const std::map<std::string, std::string>& roles) = 0;
};

}  // namespace glyphmere
