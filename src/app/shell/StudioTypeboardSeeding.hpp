#pragma once
#include "platform/TypeboardSeeding.hpp"

namespace glyphmere {

class StudioStore;

// Typeboards seeded from the Library, made in the Spaces store.
class StudioTypeboardSeeding : public TypeboardSeeding {
public:
    explicit StudioTypeboardSeeding(StudioStore& store) : store_(store) {}

    bool readBlocked() const override;
    std::string error() const override;
    TypeboardSeedDraft draft(const std::vector<std::string>& fonts, std::string source,
                             std::optional<std::string> spaceID) const override;
    bool createBoard(const std::optional<std::string>& spaceID, const std::string& defaultSpaceName,
                     const std::vector<std::string>& fonts,
                     const std::map<std::string, std::string>& roles) override;

    // The display name of the space a seeded board goes to: the given space when it exists,
    // else the focused space, else the first space, else defaultSpaceName.
    static std::string destination(const StudioStore& store, const std::optional<std::string>& spaceID,
                                   const std::string& defaultSpaceName);

private:
    StudioStore& store_;
};

}  // namespace glyphmere
