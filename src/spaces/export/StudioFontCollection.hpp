#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/CopyOnWriteVector.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {

// The PostScript names of the fonts canvases draw text with: exactly the fonts of their
// typography summaries.
namespace StudioFontCollection {

std::set<std::string> fontNames(const TypeDirection& direction);
std::set<std::string> fontNames(const TypeBoard& board);
std::set<std::string> fontNames(const std::vector<TypeBoard>& boards);
std::set<std::string> fontNames(const CopyOnWriteVector<TypeBoard>& boards);

}  // namespace StudioFontCollection
}  // namespace glyphmere
