#pragma once
#include <vector>

#include "spaces/export/DeveloperHandoff.hpp"

namespace glyphmere {

struct Family;

// The Library's families as the developer handoff reads them, in catalogue order.
std::vector<DeveloperHandoff::CatalogFamily> handoffCatalog(const std::vector<Family>& families);

}  // namespace glyphmere
