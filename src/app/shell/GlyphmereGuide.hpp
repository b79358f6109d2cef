#pragma once

namespace glyphmere {

// Which help sheet the main window presents.
enum class GlyphmereGuide { tour, about, shortcuts };

}  // namespace glyphmere
