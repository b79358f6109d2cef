#include "letterform/export/truetype/VuveZirTrueTypeArtifact.hpp"

#include <algorithm>
#include <string_view>

#include "platform/AtomicFile.hpp"

namespace glyphmere {

std::size_t VuveZirTrueTypeArtifact::exportedArtworkCharacterCount() const {
    return static_cast<std::size_t>(std::count_if(mappedCharacters.begin(), mappedCharacters.end(),
                                                  [](const std::string& c) { return c != " "; }));
}

void VuveZirTrueTypeArtifact::write(const std::filesystem::path& path) const {
    AtomicFile::write(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

}  // namespace glyphmere
