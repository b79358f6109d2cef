#pragma once
#include "letterform/views/VuveZirDesignView.hpp"

namespace glyphmere {

// The "Font design" sheet's surroundings: its number fields are the inspector's number
// controls.
VuveZirDesignView::Environment vuveZirDesignEnvironment();

// Fills the workspace's "design" slot unless it is filled already.
void installVuveZirDesignSheet();

}  // namespace glyphmere
